#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/HostOptions.h"
#include "platform/host/RunSummary.h"
#include "platform/host/TouchScript.h"
#include "platform/jni/HostActivity.h"

namespace engine {

class AssetServer;
class DefaultJavaSide;
class Scene;

// What the host starts the game with.
struct HostHooks {
    // The native start-up hook (see platform/engine/ApplicationStartup.h); it creates the
    // application object. Empty, or a hook that creates none: the host runs an empty scene.
    std::function<void(JNIEnv*)> startup;
    // The game's native entry points, handed to the Java side.
    HostNatives natives;

    // What the linked game defines; each is missing (empty / null) until the game has it.
    static HostHooks linked();
};

// The desktop host: plays the phone's part for one run of the game. It points the file
// utilities at the writable directory and the resource folders, registers the default
// Java side, has the host activity initialise the audio kit (initCricket), starts the
// application through the start-up hook, runs frames on the virtual clock while feeding
// the touch script and the background / foreground requests, logs what happened, and
// shuts everything down again.
//
// It sets the engine's process-wide state, so one host at a time per process. Owned by
// its creator; main thread only, except requestQuit.
//
// Decisions:
// - Until the game defines the native initCricket, the host calls CkInit itself with the
//   configuration the game's native would use (stream buffer 2000 ms, 2000 audio tasks).
// - Time runs in frame slots of the current animation interval. Touches and lifecycle
//   requests at time T go in before the first slot whose end is at or after T. While the
//   app is in the background with its animation stopped, slots pass without frames and
//   the virtual clock stands still; --frames counts slots, --seconds host time.
// - Answers the Java side gives on its own thread are held back while the launch, a frame
//   or the teardown runs and are given between them (the host waits for them before the
//   next frame), so every run with the same options does the same thing and writes the
//   same log. A test host's runOnJavaThread work waits the same way.
// - A second background request while in the background (or foreground while in front)
//   is ignored and logged. Without an application the host sends only the custom events.
// - The run also ends when the custom event EVENT_QUIT is dispatched, or on requestQuit.
// - The phone's facts come from the options before the start-up hook runs: the device
//   language, the clock's start time, the engine's random seed, and the Java side's
//   version, X app, advertisement and account answers.
// - A renderer-recreated request loses the link of every cached program first, as a lost
//   GL context does, then sends "event_renderer_recreated" (the game relinks its programs
//   in its listener).
// - Typed text goes through the main-thread queue, so it arrives in the frame of its slot
//   after that frame's touches: a tap that opens a text box and words at the same time
//   reach the box in that order. It goes to the text box of the running scene whose
//   keyboard is open, else to the frontmost visible, enabled one; then return is pressed.
// - The log file (--log) is opened as the crash log is: a link or a special file under
//   its name is refused (exit code 2), so a FIFO never blocks the run.
// - Screenshots (--screenshots DIR): when a scene other than a transition becomes the
//   running scene, the next frame (its first whole frame of its own, the transition
//   finished) is captured to DIR/NNN-NAME.png, NNN counting from 001 in order of entry and
//   NAME the scene's class without its namespace; for a plain engine scene, that of its
//   first child of the game's own (the layer a createScene wraps). The frame size is the
//   view's. A scene left before that frame, or entered in the run's last slot, gets none.
//   A touch script's "TIME screenshot NAME" captures the frame of its slot (after that
//   slot's touches) to DIR/NNN-NAME.png, counted with the scenes' pictures; without
//   --screenshots it is logged and skipped.
// - Captures draw text with the font of --font (GlyphRasterizer) from the start until the
//   shutdown; a font that cannot be read is a note when screenshots are asked for.
// - Between frames the host also waits (up to TRANSFER_WAIT_SECONDS of wall time) until no
//   download is in flight, so a transfer's end arrives in the frame after it started
//   however fast the network is, and runs with the same options stay the same.
// - At the end run() prints a summary of the run (see RunSummary): the screens entered
//   (transitions left out; a scene by its name, else by its class without namespace), the
//   game's system-log lines of priority info and above, the rows written to the writable
//   folder's databases and the downloader's transfers.
// - Shutdown order: the application object is deleted first (its teardown still finds
//   the director, the dispatcher and the running scene), then the director ends the
//   scenes and drains the queue and the pool, then the audio kit is shut down if it still
//   runs, then the Java side is joined.
class DesktopHost {
public:
    static constexpr const char* EVENT_QUIT = "event_host_quit";
    static constexpr double TRANSFER_WAIT_SECONDS = 60.0;

    DesktopHost(HostOptions options, HostHooks hooks);
    // Shuts down when the run was started and not shut down yet.
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // The whole run: start, slots until the end, shutdown. Prints the summary ("game-host:
    // ran N frames, X.XXX s of virtual time" and where the player data went) to out and
    // errors and notes to err, each line starting "game-host: ". Returns the exit code.
    int run(std::ostream& out, std::ostream& err);

    // The steps of run(), for tests.
    // False with a one-line error on bad input (exitCode() 2: nothing has been touched)
    // or when the application reports that launching failed (exitCode() 1).
    bool start(std::string& error);
    // One frame slot; false (doing nothing) once the run is over.
    bool runSlot();
    void shutdown();
    // Any thread, also from a signal handler: the run ends before the next slot.
    void requestQuit() { _quit.store(true); }

    int exitCode() const { return _exitCode; }
    // Notes from start() (for example a default resource folder that is not built yet).
    const std::vector<std::string>& notes() const { return _notes; }
    std::uint64_t framesRun() const;
    std::uint64_t slotsRun() const { return _slots; }
    // Virtual seconds run so far; fixed at shutdown.
    double virtualSeconds() const;
    double hostSeconds() const { return _hostTime; }
    bool isInBackground() const { return _inBackground; }
    // Absolute, ending with "/"; known after start().
    const std::string& writablePath() const { return _writablePath; }
    const std::string& cloudPath() const { return _cloudPath; }
    // Screenshots written so far (see --screenshots).
    int screenshotsWritten() const { return _screenshotsWritten; }
    const std::vector<std::string>& resourcePaths() const { return _resourcePaths; }
    // While started; null before and after.
    DefaultJavaSide* javaSide() const { return _java.get(); }
    AssetServer* assetServer() const { return _assetServer.get(); }
    // Complete after shutdown().
    const RunSummary& summary() const { return _summary; }

private:
    class JavaGate;
    static constexpr double TIME_EPSILON = 1e-9;

    bool _fail(std::string& error, int code, std::string message);
    bool _isOver() const;
    void _openGate();
    void _closeGate();
    void _applyLifecycle(HostOptions::Lifecycle kind);
    void _injectTouch(const TouchScript::Event& touch);
    void _typeText(const std::string& text);
    void _checkScene();
    void _captureScene(const Scene* scene);
    // A touch script's "screenshot NAME": the frame of this slot, whatever screen it shows.
    void _captureMoment(const std::string& name);
    // Moves what the audio kit, the JNI layer and the Java side logged into the host log.
    void _gather();
    void _note(const std::string& text);
    void _line(const std::string& text);

    HostOptions _options;
    HostHooks _hooks;
    TouchScript _touches;
    std::vector<HostOptions::LifecycleEvent> _lifecycle;  // sorted by time
    size_t _nextTouch = 0;
    size_t _nextLifecycle = 0;

    std::string _writablePath;
    std::string _cloudPath;
    std::string _screenshotsPath;  // absolute, ending with "/"; empty: none
    int _screenshotsAsked = 0;
    int _screenshotsWritten = 0;
    std::vector<std::string> _resourcePaths;
    std::vector<std::string> _notes;

    std::unique_ptr<DefaultJavaSide> _java;
    // --asset-server: "local" serves the pack's AssetServer/ folder; an address is mapped to.
    std::unique_ptr<AssetServer> _assetServer;
    RunSummary _summary;
    std::shared_ptr<JavaGate> _gate;
    std::FILE* _log = nullptr;
    size_t _audioLogSeen = 0;
    size_t _javaEventsSeen = 0;
    std::thread::id _mainThread;
    const Scene* _lastScene = nullptr;

    bool _started = false;
    bool _shutDown = false;
    bool _inBackground = false;
    std::atomic<bool> _quit{false};
    int _exitCode = HostOptions::EXIT_OK;
    std::uint64_t _slots = 0;
    std::uint64_t _startFrames = 0;
    std::uint64_t _endFrames = 0;
    double _startClock = 0.0;
    double _endClock = 0.0;
    double _hostTime = 0.0;
    std::chrono::steady_clock::time_point _wallStart;
};

}  // namespace engine
