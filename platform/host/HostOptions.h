#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/base/Device.h"
#include "platform/engine/base/Random.h"
#include "platform/engine/text/GlyphRasterizer.h"
#include "platform/jni/HostSettings.h"

namespace engine {

// What game-host was asked to do, from its command line. A plain value; parse() never
// touches the file system (paths are checked when the host starts).
struct HostOptions {
    enum class Length { SECONDS, FRAMES, UNTIL_QUIT };
    // RENDERER_RECREATED: the GL context was lost and made again.
    enum class Lifecycle { BACKGROUND, FOREGROUND, RENDERER_RECREATED };
    struct LifecycleEvent {
        double time;  // host seconds since start
        Lifecycle kind;
    };

    // Exit codes of the program.
    static constexpr int EXIT_OK = 0;
    static constexpr int EXIT_FAILED = 1;     // the run itself failed (launch reported failure)
    static constexpr int EXIT_BAD_INPUT = 2;  // bad options, touch script or folders

    static constexpr double DEFAULT_SECONDS = 3.0;

    // Empty: defaultWritablePath(). Always ends with "/" once the host has started.
    std::string writablePath;
    // In search order; empty: the built demo data pack (GAME_DATA_DIR).
    std::vector<std::string> resourcePaths;
    // Empty: the folder beside the writable directory named after it plus "-cloud".
    std::string cloudPath;
    // Recorded and logged; checked to be an http(s) address.
    std::string assetServer;
    bool realtime = false;
    // The engine alone on an empty scene: the game's start-up hook is not called.
    bool emptyScene = false;
    Length length = Length::SECONDS;
    double seconds = DEFAULT_SECONDS;
    std::uint64_t frames = 0;
    std::string touchScriptPath;
    std::string logPath;
    // Not empty: one PNG of each screen entered goes into this folder (see DesktopHost).
    std::string screenshotsPath;
    static constexpr const char* DEFAULT_FONT = GlyphRasterizer::SYSTEM_FONT;
    // The font screenshots draw TrueType and system-font text with; when it cannot be read
    // they use the built-in ASCII font, and the host says so.
    std::string fontPath = DEFAULT_FONT;
    // Off (no command-line option; a benchmark's launch): the host reads no database for
    // the run summary, whose "saved" part is then empty, as a phone pays nothing for it.
    bool keepSummary = true;
    // In the order given; the host sends them in time order (ties: as given).
    std::vector<LifecycleEvent> lifecycle;

    // What the phone reports, and how its host activity answers. Every default is fixed,
    // so two runs with the same options do the same thing.
    std::string language = "en";  // the device language: "en" or "ja"
    std::int32_t versionCode = 1;
    std::string versionName = "1.0.0";
    bool xInstalled = true;  // the X app, for sharing a result
    bool adLoads = true;     // whether an interstitial advertisement loads
    HostAnswer signIn;       // NORMAL: signs in; FAIL: refused; NEVER: no answer
    HostAnswer upload;       // NORMAL: copies to the cloud folder; FAIL: that code; NEVER
    HostAnswer download;
    // The phone's clock at the start (Unix seconds); it then moves with the virtual clock.
    std::int64_t startTime = Device::DEFAULT_START_TIME;
    std::uint32_t randomSeed = Random::DEFAULT_SEED;  // the engine's random generator

    struct Parsed;
    // argv[0] is the program name. Accepts "--name VALUE" and "--name=VALUE".
    static Parsed parse(int argc, const char* const* argv);
    static Parsed parse(const std::vector<std::string>& args);
    static std::string usage();

    // $XDG_DATA_HOME/tessaroll/ when that is an absolute path, else $HOME/.local/share/
    // tessaroll/; "" when neither is known. Arguments may be null.
    static std::string defaultWritablePath(const char* xdgDataHome, const char* home);
    // The same from the process environment (and the password database for the home).
    static std::string defaultWritablePath();
    // The default cloud folder for a writable directory: "/a/b/" gives "/a/b-cloud/".
    static std::string defaultCloudPath(const std::string& writablePath);
};

struct HostOptions::Parsed {
    HostOptions options;
    bool ok = false;
    bool help = false;  // --help: print usage() and exit 0
    std::string error;  // when !ok: one line, without the program name
};

}  // namespace engine
