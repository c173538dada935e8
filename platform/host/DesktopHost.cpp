/*
 * Runs the game as one launch, a series of frame slots and a teardown, in the order run() calls
 * them: start(), runSlot() until it returns false, shutdown(). A gate shared with the Java thread
 * splits the time: closed while the game runs, open between slots so that pending answers arrive
 * at a fixed point. Each slot feeds due lifecycle requests and script events to the engine, runs
 * the director and then collects what the other layers logged. Log text passes through _gather()
 * and _note() to _line(), which stamps it with the virtual clock. The engine objects are
 * process-wide, so shutdown() takes back the callbacks and settings that refer to this host.
 */
#include "platform/host/DesktopHost.h"

#include <cxxabi.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <typeinfo>

#include "platform/audio/AudioKit.h"
#include "platform/engine/base/Application.h"
#include "platform/engine/base/ApplicationStartup.h"
#include "platform/engine/base/Device.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/base/MainThreadQueue.h"
#include "platform/engine/base/Random.h"
#include "platform/engine/base/SystemLog.h"
#include "platform/engine/base/VirtualClock.h"
#include "platform/engine/controls/EditBox.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/GLView.h"
#include "platform/engine/files/Downloader.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/files/RegularFile.h"
#include "platform/engine/nodes/Scene.h"
#include "platform/engine/rendering/GLProgram.h"
#include "platform/engine/rendering/GLProgramCache.h"
#include "platform/engine/rendering/ScreenCapture.h"
#include "platform/engine/text/GlyphRasterizer.h"
#include "platform/host/AssetServer.h"
#include "platform/jni/DefaultJavaSide.h"
#include "platform/jni/JavaSide.h"
#include "platform/jni/JavaValue.h"

// The game's entry points, linked weakly: each is null until the game defines it.
namespace engine {
// A weak symbol that no linked object defines has the address null, so the program still links
// without the game; linked() relies on that. The address has to be tested before a call.
void applicationStartupHook(JNIEnv* env) __attribute__((weak));
}
extern "C" {
void Java_jp_vexel_tessaroll_AppActivity_initCricket(JNIEnv*, jclass, jobject)
    __attribute__((weak));
void Java_jp_vexel_tessaroll_AppActivity_twitterPostCallback(JNIEnv*, jclass, jboolean)
    __attribute__((weak));
void Java_jp_vexel_tessaroll_AppActivity_onFirebaseAuthComplete(JNIEnv*, jclass, jboolean)
    __attribute__((weak));
void Java_jp_vexel_tessaroll_AppActivity_onUploadFileComplete(JNIEnv*, jclass, jint, jstring)
    __attribute__((weak));
void Java_jp_vexel_tessaroll_AppActivity_onDownloadFileComplete(JNIEnv*, jclass, jint, jstring)
    __attribute__((weak));
}

namespace fs = std::filesystem;

namespace engine {

namespace {

// Folder paths are joined to file names by plain appending, so each needs its final slash: "/data"
// becomes "/data/", "/data/" stays as it is, and an empty path becomes "/".
std::string _withSlash(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

// Relative paths are taken from the current directory, and "." and ".." are folded by text alone,
// without following links: in /home/u, "a/../b" gives "/home/u/b". If the current directory cannot
// be found, the path comes back unchanged.
std::string _absolute(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::absolute(path, ec);
    if (ec) return path;
    return p.lexically_normal().string();
}

// The pointer is dereferenced inside typeid so that the object's real class is named, not Node; a
// null pointer would make typeid throw, so callers check first. "N6engine5SceneE" comes out as
// "engine::Scene"; a name that cannot be demangled is returned raw.
std::string _typeName(const Node* scene) {
    const char* mangled = typeid(*scene).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    // The demangler allocates its result with malloc and the caller owns it; the text has been
    // copied into name by now. Freeing null is allowed, which covers a failed demangling.
    std::free(demangled);
    return name;
}

const char* _answerName(const HostAnswer& answer) {
    switch (answer.mode) {
        case HostAnswer::Mode::NORMAL:
            return "ok";
        case HostAnswer::Mode::FAIL:
            return "fail";
        case HostAnswer::Mode::NEVER:
            return "never";
    }
    // Reached only by a value outside the enum, since each listed mode returns above.
    return "?";
}

// The code is added only to a failing answer and only on request: FAIL with code 5 gives "fail:5"
// with withCode and "fail" without, while the other modes show their bare name.
std::string _describe(const HostAnswer& answer, bool withCode) {
    std::string text = _answerName(answer);
    if (withCode && answer.mode == HostAnswer::Mode::FAIL)
        text += ":" + std::to_string(answer.code);
    return text;
}

// What the run's phone is, in one line of the log.
std::string _phoneLine(const HostOptions& o) {
    return "phone: language " + o.language + ", version " + o.versionName + " (" +
           std::to_string(o.versionCode) + "), start time " + std::to_string(o.startTime) +
           ", random seed " + std::to_string(o.randomSeed) + ", X " +
           (o.xInstalled ? "installed" : "not installed") + ", ad " +
           (o.adLoads ? "loads" : "fails") + ", sign-in " + _describe(o.signIn, false) +
           ", upload " + _describe(o.upload, true) + ", download " + _describe(o.download, true);
}

// The format must take exactly one double. Results longer than 63 characters are cut to fit the
// buffer.
std::string _format(const char* format, double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

}  // namespace

// The start-up hook is tested first, so that hooks.startup stays empty when the symbol is missing.
// The native entry points are copied without a test: a missing one simply arrives as null.
HostHooks HostHooks::linked() {
    HostHooks hooks;
    if (&applicationStartupHook) hooks.startup = &applicationStartupHook;
    hooks.natives.initCricket = &Java_jp_vexel_tessaroll_AppActivity_initCricket;
    hooks.natives.twitterPostCallback = &Java_jp_vexel_tessaroll_AppActivity_twitterPostCallback;
    hooks.natives.onFirebaseAuthComplete =
        &Java_jp_vexel_tessaroll_AppActivity_onFirebaseAuthComplete;
    hooks.natives.onUploadFileComplete = &Java_jp_vexel_tessaroll_AppActivity_onUploadFileComplete;
    hooks.natives.onDownloadFileComplete =
        &Java_jp_vexel_tessaroll_AppActivity_onDownloadFileComplete;
    return hooks;
}

// Holds the Java thread while a frame runs: a task queued on it that waits until opened.
class DesktopHost::JavaGate {
public:
    // Affects only waits that begin or are checked after it. A waiter that open() has just
    // released may still find the gate shut again, so the Java thread has to become idle between
    // an open() and the next close().
    void close() {
        std::lock_guard<std::mutex> lock(_mutex);
        _open = false;
    }
    void open() {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _open = true;
        }
        // Notified after the lock is released, so a woken waiter can take the mutex at once.
        _changed.notify_all();
    }
    void wait() {
        std::unique_lock<std::mutex> lock(_mutex);
        // The condition is tested before sleeping and after each wake-up, so an open() that came
        // before the wait is not missed and a spurious wake-up does not let the task through.
        _changed.wait(lock, [this] { return _open; });
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    // Starts open: nothing is held until the first _closeGate(), which needs the Java side to
    // exist.
    bool _open = true;
};

DesktopHost::DesktopHost(HostOptions options, HostHooks hooks)
    : _options(std::move(options)), _hooks(std::move(hooks)), _gate(std::make_shared<JavaGate>()) {
    _lifecycle = _options.lifecycle;
    // A stable sort keeps requests with the same time in the order they were given, so background
    // and foreground both at 2.0 s are applied in that order. runSlot() walks the list with one
    // index and depends on the sorting.
    std::stable_sort(_lifecycle.begin(), _lifecycle.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
}

DesktopHost::~DesktopHost() {
    // Does nothing if the run did not get as far as _started or was already shut down.
    shutdown();
    // Also after a start that failed once the font was set.
    if (!GlyphRasterizer::fontFile().empty()) GlyphRasterizer::setFontFile("");
    // Still open only when start() failed after opening the log but before _started was set;
    // shutdown() closes the file otherwise and sets the pointer to null, so it is not closed
    // twice.
    if (_log) std::fclose(_log);
}

// Returns false in each case, so start() can report an error and leave in one statement.
bool DesktopHost::_fail(std::string& error, int code, std::string message) {
    error = std::move(message);
    _exitCode = code;
    return false;
}

// The point where _started is set divides the method. An error before it leaves shutdown() with
// nothing to do; an error after it, a failed launch, needs shutdown() to take the engine down
// again.
bool DesktopHost::start(std::string& error) {
    if (_started) return _fail(error, HostOptions::EXIT_FAILED, "the host has already started");
    const int BAD = HostOptions::EXIT_BAD_INPUT;

    // Everything from outside is checked before anything is touched; the folders and
    // the log are made last.
    if (!_options.touchScriptPath.empty()) {
        std::string scriptError;
        if (!TouchScript::load(_options.touchScriptPath, _touches, scriptError))
            return _fail(error, BAD, scriptError);
    }

    std::error_code ec;
    std::vector<std::string> resources = _options.resourcePaths;
    // A missing folder is an error when the user named it, but only a note when it is the built-in
    // default, so the host also runs before the data pack exists.
    const bool defaultResources = resources.empty();
    if (defaultResources) resources.push_back(GAME_DATA_DIR);
    std::vector<std::string> resourcePaths;
    for (const std::string& folder : resources) {
        const std::string path = _withSlash(_absolute(folder));
        if (!fs::is_directory(path, ec)) {
            if (!defaultResources)
                return _fail(error, BAD, "--resources " + folder + ": no such folder");
            _notes.push_back("the demo data pack is not built yet (" + path +
                             "); resources are empty");
        }
        // The missing default folder is kept too, so the list holds at least one entry and the
        // front() calls further down are valid.
        resourcePaths.push_back(path);
    }

    std::string writable =
        _options.writablePath.empty() ? HostOptions::defaultWritablePath() : _options.writablePath;
    if (writable.empty())
        return _fail(error, BAD,
                     "no user data directory is known (HOME is not set); give --writable DIR");
    writable = _withSlash(_absolute(writable));
    // The error code is not looked at here, because the test that follows decides. Creating files
    // in a directory takes both write and search permission, hence W_OK and X_OK.
    fs::create_directories(writable, ec);
    if (!fs::is_directory(writable, ec) || ::access(writable.c_str(), W_OK | X_OK) != 0)
        return _fail(error, BAD, "cannot use " + writable + " as the writable directory");
    _writablePath = writable;
    _resourcePaths = std::move(resourcePaths);

    // The default is derived from the writable path, so that path has to be final and absolute by
    // now.
    _cloudPath = _options.cloudPath.empty() ? HostOptions::defaultCloudPath(_writablePath)
                                            : _withSlash(_absolute(_options.cloudPath));

    if (!_options.screenshotsPath.empty()) {
        const std::string shots = _withSlash(_absolute(_options.screenshotsPath));
        fs::create_directories(shots, ec);
        if (!fs::is_directory(shots, ec) || ::access(shots.c_str(), W_OK | X_OK) != 0)
            return _fail(error, BAD, "cannot write screenshots into " + shots);
        _screenshotsPath = shots;
    }
    // Every capture of the run draws text with it, the game's own (a shared result) too.
    if (!GlyphRasterizer::setFontFile(_options.fontPath) && !_screenshotsPath.empty())
        _notes.push_back("cannot read the font " + _options.fontPath +
                         ": screenshots draw text with the built-in ASCII font");

    if (!_options.logPath.empty()) {
        std::string why;
        const int fd =
            RegularFile::openForWriting(_options.logPath, RegularFile::Write::TRUNCATE, why);
        if (fd >= 0) {
            // On success the stream owns the descriptor, and closing _log closes both. On failure
            // the descriptor still belongs to this code and has to be closed by hand.
            _log = ::fdopen(fd, "w");
            if (!_log) {
                why = "cannot open it";
                ::close(fd);
            }
        }
        if (!_log)
            return _fail(error, BAD, "cannot write the log " + _options.logPath + ": " + why);
    }

    if (!_options.assetServer.empty()) {
        // The game's asset addresses lead to the demo's server (or to the one given).
        _assetServer = std::make_unique<AssetServer>();
        const std::string folder = _resourcePaths.front() + AssetServer::FOLDER;
        std::string why;
        const bool local = _options.assetServer == "local";
        // Both branches are negated, so the body runs when the chosen call fails. "local" serves
        // the folder; other text is taken as the address of an outside server.
        if (local ? !_assetServer->start(folder, why)
                  : !_assetServer->mapTo(folder, _options.assetServer, why)) {
            _assetServer.reset();
            return _fail(error, BAD, "--asset-server: " + why);
        }
    }

    _started = true;
    // _gather() compares the thread of each JNI call with this one to tell main-thread calls from
    // the Java thread's, so start() must run on the thread that will run the slots.
    _mainThread = std::this_thread::get_id();
    if (_options.keepSummary) _summary.begin(_writablePath);
    // The callback holds this host's address, so shutdown() has to replace it with an empty one.
    Downloader::setTransferWatcher(
        [this](const Downloader::TransferEnd& end) { _summary.transferEnded(end); });
    Director* director = Director::getInstance();
    // The audio log is process-wide and may hold lines from before this run; counting from its
    // present size leaves them out.
    _audioLogSeen = AudioKitControl::log().size();

    // Files: the package first, in the order given.
    FileUtils* files = FileUtils::getInstance();
    files->setWritablePath(_writablePath);
    files->setResourceRootPath(_resourcePaths.front());
    files->setSearchPaths(_resourcePaths);
    // The file is looked up at each request, so the search paths in force at that moment apply.
    AudioKitControl::setAssetResolver([](const std::string& asset) {
        return FileUtils::getInstance()->fullPathForFilename(asset);
    });

    std::string head = "start: writable " + _writablePath + ", resources";
    for (const std::string& path : _resourcePaths) head += " " + path;
    head += ", cloud " + _cloudPath;
    // A mapped outside server serves nothing here and its url() is empty, so the address from the
    // options is shown instead.
    if (_assetServer)
        head += ", asset server " +
                (_assetServer->url().empty() ? _options.assetServer : _assetServer->url()) +
                " for " + _assetServer->packageUrl();
    _note(head);

    // The phone the game starts on.
    Device::setLanguageCode(_options.language);
    Device::setStartTime(_options.startTime);
    Random::seed(_options.randomSeed);
    _note(_phoneLine(_options));

    // The host activity: the Java side, then the audio kit through initCricket.
    HostSettings settings;
    settings.writablePath = _writablePath;
    settings.cloudPath = _cloudPath;
    settings.natives = _hooks.natives;
    settings.versionName = _options.versionName;
    settings.versionCode = _options.versionCode;
    settings.twitterInstalled = _options.xInstalled;
    settings.interstitialLoads = _options.adLoads;
    settings.signIn = _options.signIn;
    settings.upload = _options.upload;
    settings.download = _options.download;
    // The view is looked up at each call because the game may create it later than this; a request
    // made before there is a view has no effect.
    settings.setMultiTouchEnable = [](bool enabled) {
        if (GLView* view = Director::getInstance()->getOpenGLView())
            view->setMultipleTouchEnabled(enabled);
    };
    _java = registerDefaultJavaSide(settings);
    // Held from the start: what the launch asks the Java thread is answered before frame 1.
    _closeGate();
    // False means that no native took the call, and the audio kit is then initialised here. Either
    // way this precedes the start-up hook, so the application finds the kit set up.
    if (!_java->initCricket()) {
        CkConfig config(JavaSide::getInstance().getEnv(), nullptr);
        config.streamBufferMs = 2000;
        config.maxAudioTasks = 2000;
        CkInit(config);
        _note("initCricket: the game defines no native; the host initialised the audio kit");
    }

    // Only sets the quit flag. The frame in progress runs to its end, and the next _isOver() ends
    // the run.
    director->getEventDispatcher()->addCustomEventListener(EVENT_QUIT,
                                                           [this](EventCustom*) { requestQuit(); });

    // The engine's start-up: the hook creates the application, which then launches.
    if (_hooks.startup && !_options.emptyScene) _hooks.startup(JavaSide::getInstance().getEnv());
    if (Application* app = Application::getInstance()) {
        _note("application launch");
        // A nonzero result is a failed launch. _started is already set, so a later shutdown() or
        // the destructor still tears down what was brought up.
        if (app->run() != 0) {
            _note("application launch failed");
            return _fail(error, HostOptions::EXIT_FAILED,
                         "the application reported that launching failed");
        }
    } else {
        _note("no application: an empty scene");
        director->runWithScene(Scene::create());
    }
    // The phone's view exists whether or not the game made one.
    if (GLView* view = director->getOpenGLView()) {
        _note("view \"" + view->getViewName() + "\"");
    } else {
        director->setOpenGLView(new GLView());
        _note("no view from the game: the host made an untitled one");
    }

    // Baselines for framesRun(), virtualSeconds() and the real-time pacing. Taken after the
    // launch, so its duration does not count towards the run.
    _startFrames = director->getTotalFrames();
    _startClock = VirtualClock::now();
    _wallStart = std::chrono::steady_clock::now();
    _gather();
    return true;
}

bool DesktopHost::_isOver() const {
    if (_quit.load()) return true;
    switch (_options.length) {
        case HostOptions::Length::SECONDS:
            // _hostTime is a sum of intervals and may land a hair below the limit. With 1 second
            // asked for and 60 slots of 1/60 s, a sum of 0.9999999999 counts as 1, so no 61st slot
            // runs.
            return _hostTime + TIME_EPSILON >= _options.seconds;
        case HostOptions::Length::FRAMES:
            return _slots >= _options.frames;
        case HostOptions::Length::UNTIL_QUIT:
            return false;
    }
    // A length outside the enum ends the run at once instead of letting it go on without limit.
    return true;
}

void DesktopHost::_openGate() { _gate->open(); }

// Queues one task that blocks the Java thread, so work queued behind it waits as well. _java must
// exist, and _openGate() has to come before the next waitUntilIdle(), which otherwise would wait
// for a task that cannot finish. The task shares ownership of the gate, so the gate lives as long
// as the task does.
void DesktopHost::_closeGate() {
    _gate->close();
    std::shared_ptr<JavaGate> gate = _gate;
    _java->runOnJavaThread([gate] { gate->wait(); });
}

bool DesktopHost::runSlot() {
    if (!_started || _shutDown) return false;
    // What the Java thread was asked during the last frame is answered now, in full, and
    // the transfers it started have ended.
    _openGate();
    _java->waitUntilIdle();
    // The timeout is only noted, and the run goes on; the late transfer's end then arrives in
    // whatever later frame it falls into.
    if (!Downloader::waitForTransfersInFlight(TRANSFER_WAIT_SECONDS))
        _note("transfers still running after " + _format("%.0f", TRANSFER_WAIT_SECONDS) + " s");
    _gather();
    // Tested after the answers have been given and logged, so those to the last frame are not
    // lost. The gate stays open on this return; shutdown() may open it again without harm.
    if (_isOver()) return false;
    _closeGate();

    Director* director = Director::getInstance();
    // The interval is read anew for each slot, since the game can change it. With 1/60 s the first
    // slot ends at 0.0167: an event at 0.016 goes into it, one at 0.020 into the second, which
    // ends at 0.0333.
    const double slotEnd = _hostTime + director->getAnimationInterval();
    // Lifecycle requests go in before touches, so a touch due in the same slot finds the
    // application already switched.
    while (_nextLifecycle < _lifecycle.size() &&
           _lifecycle[_nextLifecycle].time <= slotEnd + TIME_EPSILON) {
        _applyLifecycle(_lifecycle[_nextLifecycle++].kind);
    }
    const auto& touches = _touches.events();
    while (_nextTouch < touches.size() && touches[_nextTouch].time <= slotEnd + TIME_EPSILON) {
        _injectTouch(touches[_nextTouch++]);
    }

    director->runFrame();
    // Takes the end computed before the frame, so an interval changed during the frame counts from
    // the next slot on. Host time moves on even when the director ran no frame.
    _hostTime = slotEnd;
    ++_slots;
    _gather();
    _checkScene();

    if (_options.realtime) {
        // The deadline is counted from the start of the run, not from the last frame, so errors do
        // not add up: after a slow frame the next sleeps are shorter, and a deadline already past
        // returns at once.
        std::this_thread::sleep_until(
            _wallStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                             std::chrono::duration<double>(_hostTime)));
    }
    return true;
}

void DesktopHost::_applyLifecycle(HostOptions::Lifecycle kind) {
    if (kind == HostOptions::Lifecycle::RENDERER_RECREATED) {
        GLProgramCache* programs = GLProgramCache::getInstance();
        const std::vector<std::string> names = programs->getNames();
        for (const std::string& name : names) programs->getGLProgram(name)->reset();
        _note("renderer recreated; cached programs lost: " + std::to_string(names.size()));
        Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            EVENT_RENDERER_RECREATED);
        _gather();
        return;
    }
    const bool background = kind == HostOptions::Lifecycle::BACKGROUND;
    // Requests have to alternate for the application to see matched pairs. After two background
    // requests in a row, only the first reaches it, and the next foreground request still works.
    if (background == _inBackground) {
        _note(background ? "background ignored: already in the background"
                         : "foreground ignored: already in the foreground");
        return;
    }
    _inBackground = background;
    _note(background ? "background" : "foreground");
    Application* app = Application::getInstance();
    if (app) {
        if (background) {
            app->didEnterBackground();
        } else {
            app->willEnterForeground();
        }
    } else {
        Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            background ? engine::EVENT_COME_TO_BACKGROUND : engine::EVENT_COME_TO_FOREGROUND);
    }
    _gather();
}

// Runs from the main-thread queue, so the text box is looked up when the text is delivered, not
// when the script event is read.
void DesktopHost::_typeText(const std::string& text) {
    const std::string shown = "text \"" + escapeJavaText(text) + "\"";
    if (!EditBox::getKeyboardTarget()) {
        _note(shown + " dropped: no text box");
        return;
    }
    _note(shown);
    EditBox::typeOnKeyboard(text);
}

void DesktopHost::_injectTouch(const TouchScript::Event& touch) {
    if (touch.phase == TouchScript::Phase::TEXT) {
        // The text is copied into the task because the task runs later. It also holds this host's
        // address; shutdown() clears the queue, so no such task outlasts the run.
        MainThreadQueue::getInstance().post([this, text = touch.text] { _typeText(text); });
        return;
    }
    if (touch.phase == TouchScript::Phase::SCREENSHOT) {
        _captureMoment(touch.text);
        return;
    }
    char text[96];
    std::snprintf(text, sizeof text, "touch %s %d %.2f %.2f", TouchScript::phaseName(touch.phase),
                  touch.id, touch.x, touch.y);
    GLView* view = Director::getInstance()->getOpenGLView();
    if (!view) {
        _note(std::string(text) + " dropped: no view");
        return;
    }
    _note(text);
    switch (touch.phase) {
        case TouchScript::Phase::BEGAN:
            view->touchBegan(touch.id, touch.x, touch.y);
            break;
        case TouchScript::Phase::MOVED:
            view->touchMoved(touch.id, touch.x, touch.y);
            break;
        case TouchScript::Phase::ENDED:
            view->touchEnded(touch.id, touch.x, touch.y);
            break;
        case TouchScript::Phase::CANCELLED:
            view->touchCancelled(touch.id, touch.x, touch.y);
            break;
        // Both phases have returned above; they are listed so that the switch names each phase.
        case TouchScript::Phase::TEXT:
        case TouchScript::Phase::SCREENSHOT:
            break;
    }
}

// Two scenes that follow each other are alive together at the swap, so a new running
// scene always has a new address.
void DesktopHost::_checkScene() {
    const Scene* scene = Director::getInstance()->getRunningScene();
    // Only a change is reported, so a scene that stays gives one line however many slots it lasts.
    if (scene == _lastScene) return;
    _lastScene = scene;
    if (!scene) {
        _note("no running scene");
        return;
    }
    std::string text = "scene entered: " + _typeName(scene);
    if (!scene->getName().empty()) text += " \"" + scene->getName() + "\"";
    _note(text);
    // Transitions appear in the log above but not in the summary, which lists the screens
    // themselves.
    if (!scene->isTransitionScene()) {
        std::string name = scene->getName();
        // Cuts after the last colon: in "game::TitleScene" it is at index 5, so the name starts at
        // 6, "TitleScene". Without a colon, rfind gives npos, and adding 1 wraps it to 0, which
        // keeps the whole name.
        if (name.empty()) name = _typeName(scene).substr(_typeName(scene).rfind(':') + 1);
        _summary.sceneEntered(VirtualClock::now(), name);
    }
    if (!_screenshotsPath.empty() && !scene->isTransitionScene()) _captureScene(scene);
}

void DesktopHost::_captureScene(const Scene* scene) {
    auto shortName = [](const std::string& type) {
        const size_t colon = type.rfind("::");
        return colon == std::string::npos ? type : type.substr(colon + 2);
    };
    std::string name = shortName(_typeName(scene));
    if (_typeName(scene) == "engine::Scene") {
        for (const Node* child : scene->getChildren()) {
            const std::string type = _typeName(child);
            // The prefix "engine::" is 8 characters long; the first child whose class lies outside
            // that namespace gives the picture its name. If there is none, the name stays "Scene".
            if (type.compare(0, 8, "engine::") != 0) {
                name = shortName(type);
                break;
            }
        }
    }
    char file[256];
    // The number is used up when the picture is asked for, so a skipped or failed one leaves a
    // gap. The third request for TitleScene gives "003-TitleScene.png".
    std::snprintf(file, sizeof file, "%03d-%s.png", ++_screenshotsAsked, name.c_str());
    const std::string shown = file;
    ScreenCapture::captureScreen(
        [this, scene, shown](bool ok, const std::string& path) {
            std::error_code ec;
            // By the time the capture is done another scene may be running, and the picture would
            // then show the wrong one, so it is deleted. The captured pointer is only compared,
            // not dereferenced, because its scene may be gone. The error code keeps a missing file
            // from throwing.
            if (Director::getInstance()->getRunningScene() != scene) {
                fs::remove(path, ec);
                _note("screenshot " + shown + " skipped: the scene was left");
            } else if (!ok) {
                _note("screenshot " + shown + " failed");
            } else {
                ++_screenshotsWritten;
                _note("screenshot " + shown);
            }
        },
        _screenshotsPath + file);
}

// Shares its counter with _captureScene(), so file numbers follow the order of all requests. The
// result is kept even if the scene changes, since the picture belongs to a moment and not to a
// scene. A request without a folder uses no number.
void DesktopHost::_captureMoment(const std::string& name) {
    if (_screenshotsPath.empty()) {
        _note("screenshot " + name + " skipped: no --screenshots folder");
        return;
    }
    char file[256];
    std::snprintf(file, sizeof file, "%03d-%s.png", ++_screenshotsAsked, name.c_str());
    const std::string shown = file;
    ScreenCapture::captureScreen(
        [this, shown](bool ok, const std::string&) {
            if (!ok) {
                _note("screenshot " + shown + " failed");
                return;
            }
            ++_screenshotsWritten;
            _note("screenshot " + shown);
        },
        _screenshotsPath + file);
}

// Lines get the clock time of this call, not of the event, and are grouped by source within one
// call. Calling it often, above all before and after each frame, is what keeps times and order
// close to what happened. The audio log and the Java events are read on from a saved index; the
// other two logs are taken out.
void DesktopHost::_gather() {
    const std::vector<AudioLogEntry>& audio = AudioKitControl::log();
    if (audio.size() < _audioLogSeen) _audioLogSeen = 0;  // someone cleared it
    for (; _audioLogSeen < audio.size(); ++_audioLogSeen)
        _line("audio " + audio[_audioLogSeen].toString());

    // Taken even without a log, so neither log grows for the whole run.
    const size_t dropped = SystemLog::dropped();
    for (const SystemLog::Entry& entry : SystemLog::take()) {
        _line("syslog " + entry.toString());
        // The summary gets these lines even when there is no log file, where _line() does nothing.
        if (entry.priority >= SystemLog::PRIORITY_INFO)
            _summary.reported(_shutDown ? _endClock : VirtualClock::now(), entry.toString());
    }
    if (dropped > 0) _line("syslog: " + std::to_string(dropped) + " earlier lines dropped");
    for (const JniCall& call : JavaSide::getInstance().takeCallLog()) {
        // A call from a thread other than the one that ran start() is marked as the Java thread's.
        _line(std::string(call.thread == _mainThread ? "jni " : "jni [java thread] ") +
              call.describe());
    }
    if (_java) {
        const std::vector<std::string> events = _java->events();
        for (; _javaEventsSeen < events.size(); ++_javaEventsSeen)
            _line("java " + events[_javaEventsSeen]);
    }
}

void DesktopHost::_note(const std::string& text) {
    // Pending lines are written first, so a note stands after what led up to it. _gather() itself
    // must use _line(), because calling _note() from there would recurse without end.
    _gather();
    _line("host " + text);
}

void DesktopHost::_line(const std::string& text) {
    if (!_log) return;
    // The stamp has three decimals: at 1.5 s, "host background" is written as "1.500 host
    // background". After shutdown has set its flag, the saved end time is used, whatever the clock
    // does during the teardown.
    const double now = _shutDown ? _endClock : VirtualClock::now();
    const std::string line = _format("%.3f ", now) + text + "\n";
    std::fwrite(line.data(), 1, line.size(), _log);
}

void DesktopHost::shutdown() {
    // Makes a second call harmless, so run(), a test and the destructor may each call it.
    if (!_started || _shutDown) return;
    Director* director = Director::getInstance();
    // The last slot may have left the gate closed, and waiting for an idle Java thread behind a
    // closed gate would not end.
    _openGate();
    _java->waitUntilIdle();
    // Saved before the director is reset, because framesRun() and virtualSeconds() are still asked
    // for afterwards and answer from these copies.
    _endFrames = director->getTotalFrames();
    _endClock = VirtualClock::now();
    char text[96];
    std::snprintf(text, sizeof text, "end: %llu frames, %.3f s of virtual time",
                  static_cast<unsigned long long>(_endFrames - _startFrames),
                  _endClock - _startClock);
    _note(text);
    _shutDown = true;  // from here on the log keeps the end time

    // The teardown's calls are answered after it, as those of a frame are.
    _closeGate();
    endApplication();
    _gather();
    // Ends the running scene and drops what is still queued; the pool is drained.
    director->_reset();
    if (AudioKitControl::isInitialised()) CkShutdown();
    _gather();
    _openGate();
    _java->waitUntilIdle();
    _gather();
    // Comes after the last reading of its events; from here on _gather() finds _java null and
    // skips them.
    _java.reset();
    // Answers that came after the director ended have nobody left to run them.
    MainThreadQueue::getInstance().clear();
    JavaSide& side = JavaSide::getInstance();
    for (const std::string& fault : side.faults()) _line("jni fault: " + fault);
    side.clearFaults();
    _gather();
    AudioKitControl::setAssetResolver({});
    _assetServer.reset();
    // Removes the callback that holds this host's address, which would otherwise dangle once the
    // host is destroyed.
    Downloader::setTransferWatcher({});
    if (_options.keepSummary) _summary.end();
    GlyphRasterizer::setFontFile("");
    // Closed after the last line has been written. The null pointer turns later _line() calls into
    // no-ops and tells the destructor that the file is closed.
    if (_log) std::fclose(_log);
    _log = nullptr;
}

// The director's count covers the whole process, so the value at start is subtracted: 1000 at
// start and 1060 now give 60. This can be lower than slotsRun(), since slots can pass without a
// frame.
std::uint64_t DesktopHost::framesRun() const {
    if (!_started) return 0;
    const std::uint64_t now = _shutDown ? _endFrames : Director::getInstance()->getTotalFrames();
    return now - _startFrames;
}

// Zero before start; after shutdown the saved end time keeps the result fixed even if the clock
// moves on.
double DesktopHost::virtualSeconds() const {
    if (!_started) return 0.0;
    return (_shutDown ? _endClock : VirtualClock::now()) - _startClock;
}

int DesktopHost::run(std::ostream& out, std::ostream& err) {
    std::string error;
    const bool started = start(error);
    // Printed before the result of start() is looked at, so notes gathered ahead of an error are
    // shown too.
    for (const std::string& note : _notes) err << "game-host: note: " << note << '\n';
    if (!started) {
        err << "game-host: " << error << '\n';
        // Needed for a launch that failed after engine state was set; for bad input found earlier
        // it does nothing.
        shutdown();
        return _exitCode;
    }
    while (runSlot()) {
    }
    // Has to come before the printing: it fixes the frame count and the virtual time, closes the
    // log and completes the summary.
    shutdown();
    char line[128];
    std::snprintf(line, sizeof line, "game-host: ran %llu frames, %.3f s of virtual time\n",
                  static_cast<unsigned long long>(framesRun()), virtualSeconds());
    out << line;
    _summary.print(out);
    out << "game-host: player data in " << _writablePath << '\n';
    if (!_options.logPath.empty()) out << "game-host: log in " << _options.logPath << '\n';
    if (!_screenshotsPath.empty())
        out << "game-host: " << _screenshotsWritten << " screenshots in " << _screenshotsPath
            << '\n';
    return HostOptions::EXIT_OK;
}

}  // namespace engine
