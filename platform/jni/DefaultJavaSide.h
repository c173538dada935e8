#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/jni/HostSettings.h"

namespace engine {

// The phone's Java side as the desktop host plays it: the host activity
// (HOST_ACTIVITY_CLASS_PATH), SystemUtility, EncryptionUtility and Logger with the
// methods and signatures the game calls, and the game's native entry points from
// the settings. Owned by the host and made on the main thread; while it lives its
// methods are registered with JavaSide (a test host may replace any of them there).
// Destruction on the main thread unregisters everything it registered, drops answers
// not yet started and joins its Java thread.
//
// Answers the phone gives later on another thread (sign-in, upload, download, the
// post's completion) come from this object's one Java thread, in request order,
// through the natives; everything else answers at once on the calling thread. The
// settings may script the sign-in, upload and download answers (HostAnswer): a scripted
// failure of a transfer answers its code with the account id and moves no file; "never"
// records the request and answers nothing.
// Interstitials load at once (or fail, by the settings) and close right after showing.
// Fixed answers: hasExternalStoragePermission is true; EncryptionUtility.getMD5, which
// takes nothing, gives the digest of the empty text.
class DefaultJavaSide {
public:
    // Appended one line per call, in the writable directory. Control characters and
    // backslashes in texts are escaped so that each call stays on one line. A link or a
    // special file under either name is refused (recorded in events), never written
    // through or waited on.
    static constexpr const char CRASH_LOG_FILE[] = "crashlytics.log";  // the text
    // "select_content\tcontent_type=...\titem_id=..." and
    // "post_score\tlevel=...\tclear_type=...\tscore=...".
    static constexpr const char ANALYTICS_LOG_FILE[] = "analytics.log";

    // Codes of the upload and download answers; the message of a failure says why.
    enum TransferCode : int {
        TRANSFER_OK = 0,             // message: settings.accountId
        TRANSFER_NOT_SIGNED_IN = 1,  // no sign-in yet
        TRANSFER_NO_SUCH_FILE = 2,   // the source file is missing
        TRANSFER_WRITE_FAILED = 3,
        TRANSFER_REFUSED =
            4,  // local path outside the writable directory, or a remote name with a folder
    };

    explicit DefaultJavaSide(HostSettings settings);
    ~DefaultJavaSide();
    DefaultJavaSide(const DefaultJavaSide&) = delete;
    DefaultJavaSide& operator=(const DefaultJavaSide&) = delete;

    // The activity's start: calls the native initCricket with the activity, on the
    // calling thread. False when the game's native is not registered.
    bool initCricket();
    // Blocks until every answer handed to the Java thread has been delivered. A host
    // that wants deterministic frames calls it before each frame.
    void waitUntilIdle();
    // Runs fn on the Java thread after the answers already queued (a test host's
    // scripted answers). Dropped once destruction has begun.
    void runOnJavaThread(std::function<void()> fn);
    std::thread::id javaThreadId() const { return _thread.get_id(); }

    // What the Java side did that leaves no file (store page, review, consent,
    // interstitials, posts, sign-in, transfers, refusals), in order. Thread-safe.
    std::vector<std::string> events() const;
    bool isSignedIn() const;
    bool isInterstitialLoaded() const;

    // Lower-case hex MD5 of the file's bytes; the empty text when it is not a readable
    // regular file. Thread-safe.
    static std::string fileMd5(const std::string& path);
    // The absolute path with symlinks and ".." resolved in every folder of it (the
    // last component itself is kept, so a link is the link), when that lies strictly
    // inside root (itself resolved); the empty text otherwise.
    static std::string confinedPath(const std::string& path, const std::string& root);

private:
    struct State;
    void _runJavaThread();

    struct Registration {
        std::string classPath, name, signature;
    };

    std::shared_ptr<State> _state;
    std::vector<Registration> _methods;
    std::vector<Registration> _natives;
    std::thread _thread;
};

// The host's one call: registers the default Java side (and the game's natives in the
// settings) and returns it; keep it alive for the run.
std::unique_ptr<DefaultJavaSide> registerDefaultJavaSide(const HostSettings& settings);

}  // namespace engine
