/*
 * Stands in for the Java half of the game on the desktop: it registers handlers for Java methods
 * and binds the game's natives that take the answers. A handler does its work on the caller's
 * thread; where the answer is to come later, it posts a task, and one worker thread runs the tasks
 * in order and calls the native. Settings, queue, flags and the event log live in one State that
 * handlers and worker share. The constructor registers first and starts the thread last; the
 * destructor unregisters, drops the queued tasks and joins the thread.
 */
#include "platform/jni/DefaultJavaSide.h"

#include <openssl/evp.h>

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <mutex>

#include "platform/engine/files/FileUtils.h"
#include "platform/engine/files/RegularFile.h"
#include "platform/jni/JavaSide.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

constexpr const char STRING_TO_VOID[] = "(Ljava/lang/String;)V";
constexpr const char TWO_STRINGS_TO_VOID[] = "(Ljava/lang/String;Ljava/lang/String;)V";

// A cloud file name: one plain component.
bool _isPlainName(const std::string& name) {
    // The name is later joined to the cloud folder with fs::path's slash operator, which drops the
    // left side when the right side is absolute; refusing every slash rules that out along with
    // "../x". A NUL would cut the path short in system calls.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

// lexically_normal keeps a trailing slash as an empty last component, so "/a/b/" would have one
// component more than "/a/b" when the two are compared. The root "/" has no file name either and
// is left as it is.
fs::path _withoutTrailingSlash(fs::path p) {
    p = p.lexically_normal();
    if (!p.has_filename() && p.has_parent_path() && p != p.root_path()) p = p.parent_path();
    return p;
}

// The file utilities' atomic write: a reader never sees half a file and a failed copy
// leaves the old file alone.
bool _copyAtomically(const fs::path& from, const fs::path& to) {
    // The whole file passes through memory, and a failed read returns before the target is
    // touched.
    FileUtils* files = FileUtils::getInstance();
    std::string bytes;
    return files->readFileContents(from.string(), bytes) &&
           files->writeStringToFile(bytes, to.string());
}

}  // namespace

// Held by shared_ptr: each handler that needs it owns a share, so the State lives as long as a
// handler does. Queued tasks hold a plain pointer instead, because a State whose own queue owned a
// share of it could not be freed while that task waited.
struct DefaultJavaSide::State {
    explicit State(HostSettings s) : settings(std::move(s)), signedIn(settings.signedIn) {}

    // Const, so any thread reads it without the lock. It must stay declared before signedIn, whose
    // initial value is read from it, as members are initialised in order of declaration.
    const HostSettings settings;

    mutable std::mutex mutex;  // guards everything below
    // Signalled when a task is queued or the object stops; the worker waits on it.
    std::condition_variable wake;
    // Signalled when the queue has run dry or the object stops; waitUntilIdle waits on it.
    std::condition_variable idle;
    std::deque<std::function<void()>> tasks;
    // True while a task that has already left the queue is still being run; without it an empty
    // queue would pass for idle too early.
    bool running = false;
    bool stopping = false;
    bool signedIn;
    bool interstitialLoaded = false;
    std::vector<std::string> events;

    // Keeps the lines of the log files whole when two threads append. appendLine may call record
    // while holding it, so the order is fileMutex, then mutex; taking them the other way round
    // could deadlock.
    std::mutex fileMutex;

    // Locks the mutex, which is not recursive: code that already holds it must push to events
    // directly, as the interstitial handlers do.
    void record(std::string event) {
        std::lock_guard<std::mutex> lock(mutex);
        events.push_back(std::move(event));
    }

    // Queues a task for the worker. Once stopping is set the task is dropped without a trace, so
    // nothing is added behind the destructor's back.
    void post(std::function<void()> task) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (stopping) return;
            tasks.push_back(std::move(task));
        }
        // Notified after the lock is released, so the woken worker does not run straight into a
        // held mutex.
        wake.notify_one();
    }

    void appendLine(const char* fileName, const std::string& line) {
        if (settings.writablePath.empty()) {
            record(std::string("no writable directory for ") + fileName);
            return;
        }
        std::lock_guard<std::mutex> lock(fileMutex);
        std::error_code ec;
        // The result is not looked at: if the folder could not be made, the append below fails and
        // records why.
        fs::create_directories(settings.writablePath, ec);
        const fs::path path = fs::path(settings.writablePath) / fileName;
        // A link or a FIFO put in the writable folder is refused, never written through
        // or waited on.
        std::string error;
        if (!RegularFile::append(path.string(), line + "\n", error))
            record("could not append to " + path.string() + ": " + error);
    }

    // Answers through one of the game's natives; a missing native drops the answer.
    void answer(const HostNativeMethod& native, const JavaArgs& args) {
        // Must be called without the mutex held: the native is the game's code and may call back
        // into a handler, such as isAuthorized, that locks it.
        if (!JavaSide::getInstance().callNative(HOST_ACTIVITY_CLASS_PATH, native.name,
                                                native.signature, args))
            record(std::string("no native ") + native.name + native.signature + " for the answer " +
                   describeJavaArgs(args));
    }

    // Runs on the worker and returns the code and message for the game's native. The checks go
    // from account to names to files, and the first that fails decides the code; on success the
    // message is the account id.
    std::pair<int, std::string> upload(const std::string& localPath,
                                       const std::string& remoteName) {
        if (!isSignedIn()) return {TRANSFER_NOT_SIGNED_IN, "not signed in"};
        if (!_isPlainName(remoteName))
            return {TRANSFER_REFUSED, "remote name refused: " + remoteName};
        // The result keeps its last name unresolved, which is what lets the link test below see a
        // link at all.
        const std::string local = confinedPath(localPath, settings.writablePath);
        if (local.empty()) return {TRANSFER_REFUSED, "local path refused: " + localPath};
        std::error_code ec;
        // A link inside the writable folder could point anywhere: only the folder's own
        // files go to the player's account.
        if (fs::is_symlink(local, ec))
            return {TRANSFER_REFUSED, "local path refused: " + localPath};
        // is_regular_file follows links, so it has to come after the link test. A folder is
        // reported as no such file too.
        if (!fs::is_regular_file(local, ec))
            return {TRANSFER_NO_SUCH_FILE, "no such file: " + localPath};
        if (settings.cloudPath.empty()) return {TRANSFER_WRITE_FAILED, "no cloud folder"};
        fs::create_directories(settings.cloudPath, ec);
        if (!_copyAtomically(local, fs::path(settings.cloudPath) / remoteName))
            return {TRANSFER_WRITE_FAILED, "could not write " + remoteName + " to the cloud"};
        return {TRANSFER_OK, settings.accountId};
    }

    // The mirror of upload, with the same order of checks: the remote name and the local path are
    // judged before any file is opened.
    std::pair<int, std::string> download(const std::string& localPath,
                                         const std::string& remoteName) {
        if (!isSignedIn()) return {TRANSFER_NOT_SIGNED_IN, "not signed in"};
        if (!_isPlainName(remoteName))
            return {TRANSFER_REFUSED, "remote name refused: " + remoteName};
        const std::string local = confinedPath(localPath, settings.writablePath);
        if (local.empty()) return {TRANSFER_REFUSED, "local path refused: " + localPath};
        std::error_code ec;
        const fs::path remote = fs::path(settings.cloudPath) / remoteName;
        // With no cloud folder set, the path above is just the bare remote name, relative to the
        // current directory; testing for the empty setting first keeps it from being looked up.
        // Such a cloud counts as having no files, where upload reports a failed write.
        if (settings.cloudPath.empty() || !fs::is_regular_file(remote, ec))
            return {TRANSFER_NO_SUCH_FILE, "no such file in the cloud: " + remoteName};
        // The target's folders may not exist yet. An error here shows up as a failed write in the
        // next step.
        fs::create_directories(fs::path(local).parent_path(), ec);
        if (!_copyAtomically(remote, local))
            return {TRANSFER_WRITE_FAILED, "could not write " + localPath};
        return {TRANSFER_OK, settings.accountId};
    }

    void removeDirectory(const std::string& path) {
        // confinedPath also gives an empty result for the writable folder itself, so that folder
        // can be emptied piece by piece but not removed as a whole.
        const std::string target = confinedPath(path, settings.writablePath);
        if (target.empty()) {
            record("removeDirectory refused: " + path + " (outside the writable directory)");
            return;
        }
        std::error_code ec;
        // symlink_status does not follow a link, so a link whose target is gone still counts as
        // present and is removed. A path that does not exist returns without an event.
        if (!fs::exists(fs::symlink_status(target, ec))) return;
        // remove_all does not follow links inside the tree: a link is removed, not its target.
        fs::remove_all(target, ec);
        record(ec ? "removeDirectory failed: " + path + ": " + ec.message()
                  : "removeDirectory: " + path);
    }

    bool isSignedIn() const {
        std::lock_guard<std::mutex> lock(mutex);
        return signedIn;
    }
};

// The MD5 of a file as 32 lower-case hex digits, or an empty string on any failure. An empty file
// is no failure: it has a digest like any other.
std::string DefaultJavaSide::fileMd5(const std::string& path) {
    std::error_code ec;
    // Also keeps fopen from waiting on a FIFO that has no writer.
    if (path.empty() || !fs::is_regular_file(path, ec)) return {};
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return {};
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    // A failure from here on just clears ok, so the file is closed and the context freed on one
    // path; EVP_MD_CTX_free accepts null.
    bool ok = ctx && EVP_DigestInit_ex(ctx, EVP_md5(), nullptr) == 1;
    unsigned char buf[64 * 1024];
    size_t n;
    while (ok && (n = std::fread(buf, 1, sizeof buf, f)) > 0)
        ok = EVP_DigestUpdate(ctx, buf, n) == 1;
    // fread returns 0 at the end of the file and on a read error alike; without this test a
    // half-read file would get a digest that looks valid.
    ok = ok && !std::ferror(f);
    std::fclose(f);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    ok = ok && EVP_DigestFinal_ex(ctx, digest, &length) == 1;
    EVP_MD_CTX_free(ctx);
    if (!ok) return {};
    static const char HEX[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: the byte 0xd4 becomes "d4".
        out += HEX[digest[i] >> 4];
        out += HEX[digest[i] & 0xf];
    }
    return out;
}

// Resolves path and returns it when it lies below root, else an empty string. With root
// "/data/app", "/data/app/x/../save.db" gives "/data/app/save.db", while "/data/app2/f" gives
// nothing: whole components are compared, and "app2" is not "app", though as plain text it starts
// with it.
std::string DefaultJavaSide::confinedPath(const std::string& path, const std::string& root) {
    if (path.empty() || root.empty() || path.find('\0') != std::string::npos) return {};
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    if (ec) return {};
    const fs::path name = absolute.filename();
    fs::path resolved;
    // Without a real last name there is nothing to keep apart, and a ".." left unresolved would
    // step out of the folder after the comparison; so the whole path is resolved.
    if (name.empty() || name == "." || name == "..") {
        resolved = fs::weakly_canonical(absolute, ec);
    } else {
        // Links in the parent folders are resolved, so a linked folder that leads outside root
        // fails the comparison. The last name is put back as written: callers then act on a link
        // itself, not on its target.
        resolved = fs::weakly_canonical(absolute.parent_path(), ec) / name;
    }
    if (ec) return {};
    resolved = _withoutTrailingSlash(resolved);
    // Root is resolved the same way, or a root that is reached through a link would match none of
    // its own files.
    const fs::path base = _withoutTrailingSlash(fs::weakly_canonical(fs::absolute(root, ec), ec));
    if (ec) return {};
    auto r = resolved.begin();
    for (auto b = base.begin(); b != base.end(); ++b, ++r) {
        if (b->empty()) continue;
        // The path ran out before root did, or a component differs.
        if (r == resolved.end() || *r != *b) return {};
    }
    if (r == resolved.end()) return {};  // the root itself
    return resolved.string();
}

DefaultJavaSide::DefaultJavaSide(HostSettings settings)
    : _state(std::make_shared<State>(std::move(settings))) {
    JavaSide& side = JavaSide::getInstance();
    const std::shared_ptr<State> st = _state;
    State* s = _state.get();  // for answers on the Java thread, which this object joins
    // Notes every registration, so the destructor can take back exactly what was added here.
    auto add = [&](const char* cls, const char* name, const char* sig, JavaMethod fn) {
        side.registerMethod(cls, name, sig, std::move(fn));
        _methods.push_back({cls, name, sig});
    };
    const char* ACTIVITY = HOST_ACTIVITY_CLASS_PATH;

    // Advertising and consent.
    add(ACTIVITY, "loadInterstitialAd", "()V", [st](const JavaArgs&) -> JavaValue {
        // Flag and event change under one lock, so another thread cannot see the one without the
        // other; record would lock a second time.
        std::lock_guard<std::mutex> lock(st->mutex);
        st->interstitialLoaded = st->settings.interstitialLoads;
        st->events.push_back(st->interstitialLoaded ? "interstitial loaded"
                                                    : "interstitial failed to load");
        return {};
    });
    add(ACTIVITY, "showInterstitialAd", "()V", [st](const JavaArgs&) -> JavaValue {
        std::lock_guard<std::mutex> lock(st->mutex);
        st->events.push_back(st->interstitialLoaded ? "interstitial shown and closed"
                                                    : "interstitial not loaded");
        // Showing uses the ad up. One load and two shows record "interstitial loaded",
        // "interstitial shown and closed", "interstitial not loaded".
        st->interstitialLoaded = false;
        return {};
    });
    add(ACTIVITY, "isLoadedInterstitialAd", "()Z", [st](const JavaArgs&) -> JavaValue {
        std::lock_guard<std::mutex> lock(st->mutex);
        return st->interstitialLoaded;
    });
    add(ACTIVITY, "requestConsentForm", "()V", [st](const JavaArgs&) -> JavaValue {
        st->record("consent form");
        return {};
    });
    add(ACTIVITY, "resetConsentStatus", "()V", [st](const JavaArgs&) -> JavaValue {
        st->record("consent reset");
        return {};
    });

    // Posting to X: the completion comes later from the Java thread.
    add(ACTIVITY, "postToTwitter", TWO_STRINGS_TO_VOID, [st, s](const JavaArgs& a) -> JavaValue {
        // Copied into the task, which may run after this call has returned and its arguments are
        // gone.
        const std::string image = javaString(a[1]);
        st->record("post " + describeJavaArgs(a));
        st->post([s, image] {
            std::error_code ec;
            // A post without an image needs only the setting; one that names a missing file fails
            // even when postSucceeds is true.
            const bool ok =
                s->settings.postSucceeds && (image.empty() || fs::is_regular_file(image, ec));
            s->answer(NATIVE_TWITTER_POST_CALLBACK, {ok});
        });
        return {};
    });
    add(ACTIVITY, "isInstalledTwitter", "()Z",
        [st](const JavaArgs&) -> JavaValue { return st->settings.twitterInstalled; });

    // The view, the crash log, the store's review and analytics.
    add(ACTIVITY, "setMultiTouchEnable", "(Z)V", [st](const JavaArgs& a) -> JavaValue {
        // The hook is optional and runs on the caller's thread.
        if (st->settings.setMultiTouchEnable) st->settings.setMultiTouchEnable(javaBool(a[0]));
        return {};
    });
    add(ACTIVITY, "crashlyticsLog", STRING_TO_VOID, [st](const JavaArgs& a) -> JavaValue {
        // Goes to the log file alone; the event list hears of it only when the line cannot be
        // written.
        st->appendLine(CRASH_LOG_FILE, escapeJavaText(javaString(a[0])));
        return {};
    });
    add(ACTIVITY, "requestReview", "()V", [st](const JavaArgs&) -> JavaValue {
        st->record("review requested");
        return {};
    });
    add(ACTIVITY, "sendEventSelectContent", TWO_STRINGS_TO_VOID,
        [st](const JavaArgs& a) -> JavaValue {
            st->appendLine(ANALYTICS_LOG_FILE,
                           "select_content\tcontent_type=" + escapeJavaText(javaString(a[0])) +
                               "\titem_id=" + escapeJavaText(javaString(a[1])));
            return {};
        });
    add(ACTIVITY, "sendEventPostScore", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
        [st](const JavaArgs& a) -> JavaValue {
            st->appendLine(ANALYTICS_LOG_FILE,
                           "post_score\tlevel=" + escapeJavaText(javaString(a[0])) +
                               "\tclear_type=" + escapeJavaText(javaString(a[1])) +
                               "\tscore=" + escapeJavaText(javaString(a[2])));
            return {};
        });

    // The player's account and cloud files; every answer from the Java thread.
    add(ACTIVITY, "showAuthUI", "()V", [st, s](const JavaArgs&) -> JavaValue {
        st->record("sign-in screen");
        const HostAnswer::Mode mode = st->settings.signIn.mode;
        if (mode == HostAnswer::Mode::NEVER) {
            st->record("sign-in: no answer");
            return {};
        }
        // The flag changes when the task runs, not when the screen is asked for. As tasks run in
        // order, an upload requested right after a normal sign-in already finds the player signed
        // in.
        st->post([s, mode] {
            bool signedIn;
            {
                std::lock_guard<std::mutex> lock(s->mutex);
                // A refused sign-in leaves an earlier one in place, as the account stays.
                s->signedIn = s->signedIn || mode == HostAnswer::Mode::NORMAL;
                // Copied out so that the lock is gone before answer calls the game. With an
                // earlier sign-in in place, a refusal still answers true.
                signedIn = s->signedIn;
            }
            s->answer(NATIVE_ON_FIREBASE_AUTH_COMPLETE, {signedIn});
        });
        return {};
    });
    add(ACTIVITY, "isAuthorized", "()Z",
        [st](const JavaArgs&) -> JavaValue { return st->isSignedIn(); });
    using Transfer = std::pair<int, std::string> (State::*)(const std::string&, const std::string&);
    // Builds the handlers of both transfers, which differ in the State method that does the work
    // and the native that gets the answer. done is kept as a pointer into the task, so it must
    // point to something that outlives the queue, as the two constants passed below do.
    auto addTransfer = [&](const char* name, const char* verb, Transfer run,
                           const HostNativeMethod* done, const HostAnswer& how) {
        add(ACTIVITY, name, TWO_STRINGS_TO_VOID,
            [st, s, verb, run, done, how](const JavaArgs& a) -> JavaValue {
                const std::string local = javaString(a[0]);
                const std::string remote = javaString(a[1]);
                const std::string what =
                    std::string(verb) + " " + describeJavaArgs({local, remote});
                if (how.mode == HostAnswer::Mode::NEVER) {
                    st->record(what + " -> no answer");
                    return {};
                }
                st->post([s, what, run, done, local, remote, how] {
                    // In FAIL mode no file is touched: the configured code goes out with the
                    // account id as its message. Otherwise run does the transfer, here on the
                    // worker, so one transfer ends before the next begins.
                    const auto [code, message] =
                        how.mode == HostAnswer::Mode::FAIL
                            ? std::pair<int, std::string>(how.code, s->settings.accountId)
                            : (s->*run)(local, remote);
                    // Recorded before the native is called, so the result is already in events
                    // when the game reacts to it.
                    s->record(what + " -> " + std::to_string(code));
                    s->answer(*done, {code, message});
                });
                return {};
            });
    };
    addTransfer("uploadFile", "upload", &State::upload, &NATIVE_ON_UPLOAD_FILE_COMPLETE,
                _state->settings.upload);
    addTransfer("downloadFile", "download", &State::download, &NATIVE_ON_DOWNLOAD_FILE_COMPLETE,
                _state->settings.download);

    // SystemUtility.
    add(SYSTEM_UTILITY_CLASS_PATH, "getVersionName", "()Ljava/lang/String;",
        [st](const JavaArgs&) -> JavaValue { return st->settings.versionName; });
    add(SYSTEM_UTILITY_CLASS_PATH, "getVersionCode", "()I",
        [st](const JavaArgs&) -> JavaValue { return st->settings.versionCode; });
    add(SYSTEM_UTILITY_CLASS_PATH, "openPlayStore", "()V", [st](const JavaArgs&) -> JavaValue {
        st->record("store page");
        return {};
    });
    add(SYSTEM_UTILITY_CLASS_PATH, "getMD5", "(Ljava/lang/String;)Ljava/lang/String;",
        [](const JavaArgs& a) -> JavaValue { return fileMd5(javaString(a[0])); });
    add(SYSTEM_UTILITY_CLASS_PATH, "removeDirectory", STRING_TO_VOID,
        [st](const JavaArgs& a) -> JavaValue {
            st->removeDirectory(javaString(a[0]));
            return {};
        });
    add(SYSTEM_UTILITY_CLASS_PATH, "hasExternalStoragePermission", "()Z",
        [](const JavaArgs&) -> JavaValue { return true; });

    // Logger and EncryptionUtility (nothing calls them; the digest is of the empty text).
    add(LOGGER_CLASS_PATH, "log", STRING_TO_VOID, [st](const JavaArgs& a) -> JavaValue {
        st->record("log " + javaString(a[0]));
        return {};
    });
    add(ENCRYPTION_UTILITY_CLASS_PATH, "getMD5", "()Ljava/lang/String;",
        [](const JavaArgs&) -> JavaValue {
            return std::string("d41d8cd98f00b204e9800998ecf8427e");
        });

    const HostNatives& n = _state->settings.natives;
    // A null function is skipped, and an answer meant for it ends up as a "no native" event. Only
    // what registerNative accepted is noted, so the destructor does not unregister a native that
    // this object did not bind.
    auto bind = [&](const HostNativeMethod& m, void* fn) {
        if (fn && side.registerNative(ACTIVITY, m.name, m.signature, fn))
            _natives.push_back({ACTIVITY, m.name, m.signature});
    };
    bind(NATIVE_INIT_CRICKET, reinterpret_cast<void*>(n.initCricket));
    bind(NATIVE_TWITTER_POST_CALLBACK, reinterpret_cast<void*>(n.twitterPostCallback));
    bind(NATIVE_ON_FIREBASE_AUTH_COMPLETE, reinterpret_cast<void*>(n.onFirebaseAuthComplete));
    bind(NATIVE_ON_UPLOAD_FILE_COMPLETE, reinterpret_cast<void*>(n.onUploadFileComplete));
    bind(NATIVE_ON_DOWNLOAD_FILE_COMPLETE, reinterpret_cast<void*>(n.onDownloadFileComplete));

    // Started last, when both lists are complete. A task posted before this point waits in the
    // queue, and the worker finds it on its first check.
    _thread = std::thread(&DefaultJavaSide::_runJavaThread, this);
}

// Unregisters first, so JavaSide no longer leads to these handlers, then stops the worker. A task
// already running is finished, queued ones are dropped. It must not run on the worker itself,
// since a thread cannot join itself.
DefaultJavaSide::~DefaultJavaSide() {
    JavaSide& side = JavaSide::getInstance();
    for (const auto& m : _methods) side.unregisterMethod(m.classPath, m.name, m.signature);
    for (const auto& m : _natives) side.unregisterNative(m.classPath, m.name, m.signature);
    // Declared outside the locked block so that the dropped tasks, and whatever they captured, are
    // destroyed without the mutex held.
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(_state->mutex);
        _state->stopping = true;
        dropped.swap(_state->tasks);
    }
    _state->wake.notify_all();
    // Releases a caller of waitUntilIdle, whose condition accepts stopping as well.
    _state->idle.notify_all();
    if (_thread.joinable()) _thread.join();
}

// The worker: takes one task at a time and holds the mutex only around the queue and the flags. A
// task must not throw, as an exception leaving this function ends the program.
void DefaultJavaSide::_runJavaThread() {
    State& s = *_state;
    std::unique_lock<std::mutex> lock(s.mutex);
    for (;;) {
        s.wake.wait(lock, [&] { return s.stopping || !s.tasks.empty(); });
        // Stopping wins over tasks that are still queued.
        if (s.stopping) break;
        std::function<void()> task = std::move(s.tasks.front());
        s.tasks.pop_front();
        s.running = true;
        // Tasks call record, answer and the game's natives, which may lock the mutex or post
        // again.
        lock.unlock();
        task();
        // Destroys what the task captured while unlocked and before idle is signalled, so
        // waitUntilIdle does not return while those objects still exist.
        task = nullptr;
        lock.lock();
        s.running = false;
        if (s.tasks.empty()) s.idle.notify_all();
    }
}

// Calls the native directly on the caller's thread, not through the queue, with a single argument
// that holds no value.
bool DefaultJavaSide::initCricket() {
    return JavaSide::getInstance().callNative(HOST_ACTIVITY_CLASS_PATH, NATIVE_INIT_CRICKET.name,
                                              NATIVE_INIT_CRICKET.signature, {std::monostate{}});
}

// Also covers tasks posted by a running task, since those are queued before running turns false.
// Not to be called from the worker: the calling task would wait for its own end.
void DefaultJavaSide::waitUntilIdle() {
    std::unique_lock<std::mutex> lock(_state->mutex);
    _state->idle.wait(
        lock, [&] { return _state->stopping || (_state->tasks.empty() && !_state->running); });
}

void DefaultJavaSide::runOnJavaThread(std::function<void()> fn) {
    // An empty function is ignored here, because calling it on the worker would throw.
    if (fn) _state->post(std::move(fn));
}

// Returns a copy made under the lock; a reference would be read while the worker appends.
std::vector<std::string> DefaultJavaSide::events() const {
    std::lock_guard<std::mutex> lock(_state->mutex);
    return _state->events;
}

bool DefaultJavaSide::isSignedIn() const { return _state->isSignedIn(); }

bool DefaultJavaSide::isInterstitialLoaded() const {
    std::lock_guard<std::mutex> lock(_state->mutex);
    return _state->interstitialLoaded;
}

// The handlers stay registered for as long as the returned object lives, so the caller has to keep
// it; destroying it takes them all back.
std::unique_ptr<DefaultJavaSide> registerDefaultJavaSide(const HostSettings& settings) {
    return std::make_unique<DefaultJavaSide>(settings);
}

}  // namespace engine
