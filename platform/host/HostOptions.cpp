/*
 * Turns the command line of the host program into a HostOptions value, one argument at a time, and
 * supplies the help text and the default folders. The small parsers at the top each check one kind
 * of value and answer true or false; parse() stores what they accept and stops at the first
 * argument it refuses, so the error names a single problem. An option that is not given keeps the
 * default from its member initializer. Of the functions here only defaultWritablePath() without
 * arguments looks at the environment and the password database.
 */
#include "platform/host/HostOptions.h"

#include <pwd.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

// The whole text must be consumed: "2.5" passes, while "2.5s" stops at the "s" and is refused, as
// are leading spaces. std::from_chars also understands "inf" and "nan", so the finite check is
// what keeps a run or an event from getting an endless time. out can already be overwritten when
// the answer is false, as with "-1", so callers must look at the result first.
bool _parseSeconds(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty() && std::isfinite(out) && out >= 0.0;
}

// With an unsigned target std::from_chars takes no minus sign, so "-1" is refused rather than
// wrapped to a huge count. A number above 64 bits comes back as an out-of-range error and is
// refused too.
bool _parseCount(const std::string& text, std::uint64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Plain http(s) addresses only: no spaces or control characters that could end up in a
// request line or a log.
bool _isServerAddress(const std::string& url) {
    // At most one of the two flags can be true, because the fifth character is ":" in one prefix
    // and "s" in the other.
    const bool http = url.rfind("http://", 0) == 0;
    const bool https = url.rfind("https://", 0) == 0;
    if (!http && !https) return false;
    if (url.size() == (http ? 7u : 8u)) return false;
    // Read as unsigned, so bytes of 0x80 and above, as in UTF-8 text, do not count as negative and
    // slip under the 0x20 limit.
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return false;
    }
    return true;
}

// The range comes from T: 4294967295 fits a std::uint32_t, but for a std::int32_t anything above
// 2147483647 is refused. Signed types accept a minus sign, so callers that want no negative
// numbers test for that themselves.
template <class T>
bool _parseWhole(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// The match is exact and case-sensitive, and out is left as it was when neither word fits.
bool _parseYesNo(const std::string& text, const char* yes, const char* no, bool& out) {
    if (text == yes) {
        out = true;
    } else if (text == no) {
        out = false;
    } else {
        return false;
    }
    return true;
}

// "ok", "never", and for transfers "fail:CODE" (CODE a whole number, not 0); sign-in
// takes a plain "fail".
bool _parseAnswer(const std::string& text, bool withCode, HostAnswer& out) {
    // The two callers differ only in withCode: a plain "fail" is refused for a transfer, and
    // "fail:3" is refused for the sign-in. out is assigned only when the text is accepted.
    if (text == "ok") {
        out = {HostAnswer::Mode::NORMAL, 0};
    } else if (text == "never") {
        out = {HostAnswer::Mode::NEVER, 0};
    } else if (!withCode && text == "fail") {
        out = {HostAnswer::Mode::FAIL, 0};
    } else if (withCode && text.rfind("fail:", 0) == 0) {
        std::int32_t code = 0;
        // substr(5) skips "fail:". "fail:7" gives FAIL with 7 and "fail:-7" gives FAIL with -7,
        // while "fail:" and "fail:x" hold no number and are refused. 0 is also the code stored
        // with the other answers, so it cannot stand for a failure.
        if (!_parseWhole(text.substr(5), code) || code == 0) return false;
        out = {HostAnswer::Mode::FAIL, code};
    } else {
        return false;
    }
    return true;
}

// Shown by the game on its title screen: printable, one line, not too long.
bool _isVersionName(const std::string& name) {
    // The limit counts bytes, not characters: a name in Japanese, at three UTF-8 bytes for most
    // characters, reaches 64 after about 21 of them.
    if (name.empty() || name.size() > 64) return false;
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f) return false;
    }
    return true;
}

// An empty path stays empty; adding a slash to it would turn "not known" into the root directory.
std::string _withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

}  // namespace

// Starts at 1 to skip the program name. A null entry becomes an empty string, which the other
// overload then refuses as an unknown option.
HostOptions::Parsed HostOptions::parse(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
    return parse(args);
}

// Arguments are handled from left to right. When a single-valued option is repeated the last one
// wins, except for the run length, which may be given once; --resources and the lifecycle options
// collect their values instead.
HostOptions::Parsed HostOptions::parse(const std::vector<std::string>& args) {
    Parsed result;
    HostOptions& o = result.options;
    // o.length already holds SECONDS by default, so it cannot tell whether the user chose a
    // length; this flag can.
    bool lengthGiven = false;

    // Returns a copy of result, so a branch can write "return fail(...)". The options read so far
    // are still in that copy, but they mean nothing while ok is false.
    auto fail = [&](std::string message) {
        result.ok = false;
        result.error = std::move(message);
        return result;
    };

    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool hasValue = false;
        // Only the first "=" splits, so "--log=a=b" gives the name "--log" and the value "a=b".
        // Arguments that do not begin with "--" are left whole, so a file name with "=" in it,
        // passed as a separate value, is not cut.
        const size_t eq = name.find('=');
        if (name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            hasValue = true;
        }
        // Takes the option's value from "=VALUE" or the next argument.
        auto takeValue = [&]() -> bool {
            // An empty value after "=" still counts as given here; each branch decides whether it
            // accepts one. Otherwise the next argument is taken as it stands, dashes included, and
            // i moves past it so the loop does not read it again as an option.
            if (hasValue) return true;
            if (i + 1 >= args.size()) return false;
            value = args[++i];
            return true;
        };
        // Refuses a second length option of any kind, so "--seconds 1 --seconds 2" fails just like
        // "--seconds 1 --frames 60".
        auto setLength = [&](Length length) -> bool {
            if (lengthGiven) return false;
            lengthGiven = true;
            o.length = length;
            return true;
        };
        // Built after the split, so the message shows the bare option name.
        const std::string missing = name + " needs a value";

        // Ends parsing at once with ok set: whatever follows --help is not checked, but a bad
        // option before it has already returned an error.
        if (name == "--help" || name == "-h") {
            if (hasValue) return fail(name + " takes no value");
            result.help = true;
            result.ok = true;
            return result;
        } else if (name == "--realtime" || name == "--until-quit" || name == "--empty-scene") {
            if (hasValue) return fail(name + " takes no value");
            if (name == "--empty-scene") {
                o.emptyScene = true;
            } else if (name == "--realtime") {
                o.realtime = true;
            } else if (!setLength(Length::UNTIL_QUIT)) {
                return fail("give only one of --seconds, --frames and --until-quit");
            }
        } else if (name == "--writable" || name == "--cloud" || name == "--touches" ||
                   name == "--log" || name == "--resources" || name == "--asset-server" ||
                   name == "--screenshots" || name == "--font") {
            if (!takeValue()) return fail(missing);
            // In these fields an empty string, or an empty list for --resources, means "not
            // given", so "--log=" is refused rather than quietly behaving as if the option were
            // absent.
            if (value.empty()) return fail(name + " needs a non-empty value");
            if (name == "--writable") {
                o.writablePath = value;
            } else if (name == "--cloud") {
                o.cloudPath = value;
            } else if (name == "--touches") {
                o.touchScriptPath = value;
            } else if (name == "--log") {
                o.logPath = value;
            } else if (name == "--screenshots") {
                o.screenshotsPath = value;
            } else if (name == "--font") {
                o.fontPath = value;
            } else if (name == "--resources") {
                // Appended, because the order on the command line is the search order.
                o.resourcePaths.push_back(value);
            } else {
                // The word "local" is stored as it is and is the one value that skips the address
                // check.
                if (value != "local" && !_isServerAddress(value))
                    return fail("--asset-server wants an http:// or https:// address, not \"" +
                                value + "\"");
                o.assetServer = value;
            }
        } else if (name == "--seconds") {
            if (!takeValue()) return fail(missing);
            if (!_parseSeconds(value, o.seconds))
                return fail("--seconds wants a number of seconds >= 0, not \"" + value + "\"");
            // The value is parsed before the length is claimed, so a malformed number is reported
            // as such even when another length option came first.
            if (!setLength(Length::SECONDS))
                return fail("give only one of --seconds, --frames and --until-quit");
        } else if (name == "--frames") {
            if (!takeValue()) return fail(missing);
            if (!_parseCount(value, o.frames))
                return fail("--frames wants a whole number >= 0, not \"" + value + "\"");
            if (!setLength(Length::FRAMES))
                return fail("give only one of --seconds, --frames and --until-quit");
        } else if (name == "--background-at" || name == "--foreground-at" ||
                   name == "--renderer-recreated-at") {
            if (!takeValue()) return fail(missing);
            double at = 0.0;
            if (!_parseSeconds(value, at))
                return fail(name + " wants a number of seconds >= 0, not \"" + value + "\"");
            // The branch lets in just three names, so whatever is neither of the first two must be
            // --renderer-recreated-at.
            const Lifecycle kind = name == "--background-at"   ? Lifecycle::BACKGROUND
                                   : name == "--foreground-at" ? Lifecycle::FOREGROUND
                                                               : Lifecycle::RENDERER_RECREATED;
            // Kept in command-line order, not sorted: "--foreground-at 5 --background-at 2" stores
            // 5 first and 2 second. Nothing here checks that the events make sense as a sequence.
            o.lifecycle.push_back({at, kind});
        } else if (name == "--language") {
            if (!takeValue()) return fail(missing);
            if (value != "en" && value != "ja")
                return fail("--language wants en or ja, not \"" + value + "\"");
            o.language = value;
        } else if (name == "--version-code") {
            if (!takeValue()) return fail(missing);
            // The parser already limits the number to 32 bits but lets a minus sign through, hence
            // the second test.
            if (!_parseWhole(value, o.versionCode) || o.versionCode < 0)
                return fail("--version-code wants a whole number >= 0, not \"" + value + "\"");
        } else if (name == "--version-name") {
            if (!takeValue()) return fail(missing);
            if (!_isVersionName(value))
                return fail("--version-name wants 1 to 64 printable characters");
            o.versionName = value;
        } else if (name == "--x-installed") {
            if (!takeValue()) return fail(missing);
            if (!_parseYesNo(value, "yes", "no", o.xInstalled))
                return fail("--x-installed wants yes or no, not \"" + value + "\"");
        } else if (name == "--ad") {
            if (!takeValue()) return fail(missing);
            if (!_parseYesNo(value, "loads", "fails", o.adLoads))
                return fail("--ad wants loads or fails, not \"" + value + "\"");
        } else if (name == "--sign-in") {
            if (!takeValue()) return fail(missing);
            if (!_parseAnswer(value, false, o.signIn))
                return fail("--sign-in wants ok, fail or never, not \"" + value + "\"");
        } else if (name == "--upload" || name == "--download") {
            if (!takeValue()) return fail(missing);
            // The conditional yields the chosen field itself, not a copy, so the parser writes
            // straight into o.upload or o.download.
            if (!_parseAnswer(value, true, name == "--upload" ? o.upload : o.download))
                return fail(name + " wants ok, fail:CODE (a whole number, not 0) or never, not \"" +
                            value + "\"");
        } else if (name == "--start-time") {
            if (!takeValue()) return fail(missing);
            if (!_parseWhole(value, o.startTime) || o.startTime < 0)
                return fail("--start-time wants Unix seconds >= 0, not \"" + value + "\"");
        } else if (name == "--random-seed") {
            if (!takeValue()) return fail(missing);
            // Needs no test for negative numbers, because randomSeed is unsigned and the parser
            // refuses a minus sign for it.
            if (!_parseWhole(value, o.randomSeed))
                return fail("--random-seed wants a whole number from 0 to 4294967295, not \"" +
                            value + "\"");
        } else {
            // Quotes the argument as typed, with any "=VALUE" part. args[i] is still the option
            // itself, since this branch takes no value.
            return fail("unknown option \"" + args[i] + "\" (see --help)");
        }
    }
    // Reached only when every argument was accepted; an empty list gets here too and yields the
    // defaults.
    result.ok = true;
    return result;
}

// The font path is joined in from DEFAULT_FONT, so that default follows the constant. The other
// defaults are written out in the text, for instance the 3 seconds of DEFAULT_SECONDS, and must be
// changed here by hand along with the header. A new option needs both a branch in parse() and an
// entry here.
std::string HostOptions::usage() {
    return "usage: game-host [options]\n"
           "Runs the game headless on the virtual clock, as the phone's host activity would.\n"
           "\n"
           "  --writable DIR       the player's data (default: $XDG_DATA_HOME/tessaroll/ or\n"
           "                       ~/.local/share/tessaroll/)\n"
           "  --resources DIR      a resource folder; repeat for more, searched in order\n"
           "                       (default: the built demo data pack)\n"
           "  --cloud DIR          the player's cloud account (default: DIR-cloud beside the\n"
           "                       writable directory)\n"
           "  --asset-server URL   where the game's asset downloads go (http:// or https://);\n"
           "                       local: a server on a free 127.0.0.1 port serving the\n"
           "                       pack's AssetServer/ folder\n"
           "  --empty-scene        run the engine on an empty scene, without the game\n"
           "  --realtime           pace frames to the wall clock (default: as fast as possible)\n"
           "  --seconds S          run S seconds (default: 3)\n"
           "  --frames N           run N frame slots\n"
           "  --until-quit         run until the app asks to quit or the host is interrupted\n"
           "  --touches FILE       a touch script: lines \"TIME PHASE ID X Y\", e.g.\n"
           "                       \"0.500 began 1 480 270\"; PHASE is began, moved, ended or\n"
           "                       cancelled; X, Y in design units (960 x 540, origin bottom\n"
           "                       left); # starts a comment. A line TIME text \"WORDS\"\n"
           "                       types WORDS into the text box being edited (else the\n"
           "                       frontmost one) and presses return; \\\" and \\\\ in the\n"
           "                       quotes stand for \" and \\. A line TIME screenshot NAME\n"
           "                       takes a picture then (with --screenshots): NNN-NAME.png\n"
           "  --log FILE           write what happened: scenes entered, sounds, JNI calls,\n"
           "                       the system log\n"
           "  --screenshots DIR    write a PNG of each screen entered into DIR (made when\n"
           "                       missing), named in order: 001-SplashScene.png,\n"
           "                       002-TopScene.png, ...\n"
           "  --font FILE          the TrueType font screenshots draw text with (default:\n"
           "                       " +
           std::string(DEFAULT_FONT) +
           "; missing: a\n"
           "                       built-in ASCII font)\n"
           "  --background-at S    send the app to the background at S seconds (repeatable)\n"
           "  --foreground-at S    bring it back at S seconds (repeatable)\n"
           "  --renderer-recreated-at S\n"
           "                       lose and recreate the GL context at S seconds (repeatable)\n"
           "\n"
           "The phone (each default is fixed, so runs repeat exactly):\n"
           "  --language en|ja     the device language (default: en)\n"
           "  --version-code N     the app's version code (default: 1)\n"
           "  --version-name TEXT  the app's version name (default: 1.0.0)\n"
           "  --x-installed yes|no whether the X app is installed (default: yes)\n"
           "  --ad loads|fails     whether an interstitial advertisement loads (default: loads)\n"
           "  --sign-in ok|fail|never\n"
           "                       how the sign-in screen answers (default: ok)\n"
           "  --upload ok|fail:CODE|never\n"
           "  --download ok|fail:CODE|never\n"
           "                       how cloud transfers answer: for real, failing with CODE, or\n"
           "                       not at all (default: ok)\n"
           "  --start-time T       the phone's clock at the start, in Unix seconds (default:\n"
           "                       1704067200, 2024-01-01 00:00:00 UTC); it then runs with the\n"
           "                       virtual clock\n"
           "  --random-seed N      the seed of the engine's random generator (default: 5489)\n"
           "  --help               this text\n"
           "\n"
           "Times are host seconds from the start. One frame slot passes per animation\n"
           "interval; while the app is in the background and has stopped its animation, a\n"
           "slot runs no frame and the virtual clock stands still.\n"
           "Exit codes: 0 done, 1 the run failed, 2 bad options or input.\n";
}

// A relative path counts as not set, since the data folder would otherwise depend on the directory
// the program was started from. With "/data" as the first argument the result is
// "/data/tessaroll/", whether or not that ends in a slash.
std::string HostOptions::defaultWritablePath(const char* xdgDataHome, const char* home) {
    if (xdgDataHome && xdgDataHome[0] == '/') return _withSlash(xdgDataHome) + "tessaroll/";
    if (home && home[0] == '/') return _withSlash(home) + ".local/share/tessaroll/";
    return "";
}

std::string HostOptions::defaultWritablePath() {
    const char* home = std::getenv("HOME");
    // Declared outside the block because home may point into its buffer until the call at the end.
    // Copying the directory also frees it from the static storage that getpwuid() returns.
    std::string fromPasswd;
    if (!home || home[0] != '/') {
        if (const passwd* entry = ::getpwuid(::getuid())) {
            if (entry->pw_dir) fromPasswd = entry->pw_dir;
        }
        // Without a usable entry this is an empty string, which the overload above treats as no
        // home at all.
        home = fromPasswd.c_str();
    }
    return defaultWritablePath(std::getenv("XDG_DATA_HOME"), home);
}

std::string HostOptions::defaultCloudPath(const std::string& writablePath) {
    // Trailing slashes must go first: "/a/b/" plus "-cloud" would otherwise name a folder inside
    // the writable directory instead of one beside it. The loop leaves a lone "/" standing.
    std::string base = writablePath;
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    // The root has no name to extend and nothing beside it, so it gets a fixed folder, as does an
    // empty path.
    if (base.empty() || base == "/") return "/tessaroll-cloud/";
    return base + "-cloud/";
}

}  // namespace engine
