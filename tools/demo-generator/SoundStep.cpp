// Step "sounds": the sounds of the demo data pack, from demo/sounds.txt.
//
// Each "sound" line becomes a WAV (16-bit PCM) or Ogg Vorbis file of that length holding
// a soft tone (or, with a beat interval, short ticks of it starting at every multiple of
// the interval); "bank" lines are gathered per bank into the audio kit's JSON bank file.
// Files are written through a temporary name and a rename. Any fault fails the step with
// a message, so a broken pack fails the build.
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "DemoStep.h"

namespace fs = std::filesystem;

namespace {

constexpr int SAMPLE_RATE = 22050;
constexpr double PI = 3.14159265358979323846;

struct BankEntry {
    std::string name;
    std::string file;
};

bool fail(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return false;
}

// Only plain relative paths inside the pack.
bool isConfined(const std::string& path) {
    fs::path p(path);
    if (path.empty() || p.is_absolute()) return false;
    for (const fs::path& part : p)
        if (part == "..") return false;
    return true;
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool replaceWith(const fs::path& temp, const fs::path& target) {
    std::error_code error;
    fs::rename(temp, target, error);
    return !error || fail("cannot move " + temp.string() + " into place: " + error.message());
}

constexpr double TICK_SECONDS = 0.06;
constexpr double FADE_SECONDS = 0.005;

// The Ogg writer picks a random stream serial number; a fixed one makes every build of the
// pack byte-identical, so the digests in master.db stay the same from build to build. Each
// page carries the serial at byte 14 and a CRC of the page at byte 22.
bool fixOggSerial(const fs::path& path) {
    std::string bytes;
    if (!readTextFile(path.string(), bytes)) return fail(path.string() + ": cannot read back");
    static const std::vector<uint32_t> table = [] {
        std::vector<uint32_t> t(256);
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) r = r & 0x80000000u ? (r << 1) ^ 0x04c11db7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    constexpr uint32_t SERIAL = 0x54455353u;
    size_t at = 0;
    while (at + 27 <= bytes.size() && bytes.compare(at, 4, "OggS") == 0) {
        const size_t segments = static_cast<unsigned char>(bytes[at + 26]);
        if (at + 27 + segments > bytes.size()) break;
        size_t length = 27 + segments;
        for (size_t i = 0; i < segments; ++i)
            length += static_cast<unsigned char>(bytes[at + 27 + i]);
        if (at + length > bytes.size()) break;
        for (int i = 0; i < 4; ++i) {
            bytes[at + 14 + i] = static_cast<char>((SERIAL >> (8 * i)) & 0xff);
            bytes[at + 22 + i] = 0;
        }
        uint32_t crc = 0;
        for (size_t i = 0; i < length; ++i)
            crc = (crc << 8) ^
                  table[((crc >> 24) ^ static_cast<unsigned char>(bytes[at + i])) & 0xff];
        for (int i = 0; i < 4; ++i) bytes[at + 22 + i] = static_cast<char>((crc >> (8 * i)) & 0xff);
        at += length;
    }
    if (at != bytes.size()) return fail(path.string() + ": not a whole Ogg stream");
    return writeFileAtomically(path.string(), bytes) || fail(path.string() + ": cannot write");
}

}  // namespace

bool writeToneFile(const std::string& path, int milliseconds, double hz, int beatMilliseconds) {
    const fs::path target = path;
    SF_INFO info = {};
    info.samplerate = SAMPLE_RATE;
    info.channels = 1;
    const std::string name = target.string();
    if (endsWith(name, ".wav")) {
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    } else if (endsWith(name, ".ogg")) {
        info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    } else {
        return fail(name + ": only .wav and .ogg are written");
    }
    const fs::path temp = target.string() + ".tmp";
    SNDFILE* file = sf_open(temp.c_str(), SFM_WRITE, &info);
    if (!file) return fail(name + ": " + sf_strerror(nullptr));
    const long frames = static_cast<long>(milliseconds) * SAMPLE_RATE / 1000;
    std::vector<float> samples(static_cast<size_t>(frames));
    for (long i = 0; i < frames; ++i) {
        // A quiet tone with short fades, so nothing clicks.
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        double fade = std::min(1.0, std::min(i, frames - 1 - i) / (SAMPLE_RATE * FADE_SECONDS));
        if (beatMilliseconds > 0) {
            // Each tick starts at full level, so its onset is the beat, and fades at its end.
            const double intoBeat = std::fmod(t, beatMilliseconds / 1000.0);
            fade = intoBeat >= TICK_SECONDS
                       ? 0.0
                       : std::min(1.0, (TICK_SECONDS - intoBeat) / FADE_SECONDS);
        }
        samples[static_cast<size_t>(i)] =
            static_cast<float>(0.2 * fade * std::sin(2 * PI * hz * t));
    }
    // In blocks: the Vorbis encoder takes a long file at once on the stack.
    constexpr long BLOCK = 4096;
    sf_count_t written = 0;
    for (long at = 0; at < frames; at += BLOCK)
        written += sf_write_float(file, samples.data() + at, std::min(BLOCK, frames - at));
    sf_close(file);
    if (written != frames) return fail(name + ": short write");
    if (info.format == (SF_FORMAT_OGG | SF_FORMAT_VORBIS) && !fixOggSerial(temp)) return false;
    return replaceWith(temp, target);
}

namespace {

std::string jsonText(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

bool writeBank(const fs::path& target, const std::vector<BankEntry>& entries) {
    std::string json = "{\"sounds\": [\n";
    for (size_t i = 0; i < entries.size(); ++i) {
        json += "  {\"name\": " + jsonText(entries[i].name) +
                ", \"file\": " + jsonText(entries[i].file) + "}" +
                (i + 1 < entries.size() ? ",\n" : "\n");
    }
    json += "]}\n";
    return writeFileAtomically(target.string(), json) || fail(target.string() + ": cannot write");
}

bool writeSounds(const DemoContext& context) {
    const std::string listPath = context.sourceDir + "sounds.txt";
    const fs::path output = context.outputDir;
    std::string list;
    if (!readTextFile(listPath, list)) return fail("cannot read " + listPath);
    std::istringstream in(list);
    std::map<std::string, std::vector<BankEntry>> banks;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::istringstream fields(line);
        std::string kind;
        if (!(fields >> kind) || kind[0] == '#') continue;
        const std::string where = listPath + ":" + std::to_string(number) + ": ";
        std::string path;
        if (kind == "sound") {
            int milliseconds = 0;
            double hz = 0;
            if (!(fields >> path >> milliseconds >> hz) || milliseconds <= 0 || hz <= 0)
                return fail(where + "expected: sound <path> <milliseconds> <Hz> [<beat ms>]");
            int beatMilliseconds = 0;
            if (!(fields >> beatMilliseconds)) {
                beatMilliseconds = 0;
            } else if (beatMilliseconds <= 0) {
                return fail(where + "a beat interval must be positive");
            }
            if (!isConfined(path)) return fail(where + "path outside the pack: " + path);
            std::error_code error;
            fs::create_directories((output / path).parent_path(), error);
            if (error) return fail(where + "cannot create the folder of " + path);
            if (!writeToneFile((output / path).string(), milliseconds, hz, beatMilliseconds))
                return false;
        } else if (kind == "bank") {
            BankEntry entry;
            if (!(fields >> path >> entry.name >> entry.file))
                return fail(where + "expected: bank <path> <effect name> <file>");
            if (!isConfined(path) || !isConfined(entry.file))
                return fail(where + "path outside the pack");
            banks[path].push_back(entry);
        } else {
            return fail(where + "unknown line kind " + kind);
        }
    }
    for (const auto& [path, entries] : banks) {
        for (const BankEntry& entry : entries) {
            const fs::path file = (output / path).parent_path() / entry.file;
            std::error_code error;
            if (!fs::is_regular_file(file, error))
                return fail(path + ": effect " + entry.name + " names a missing file");
        }
        if (!writeBank(output / path, entries)) return false;
    }
    return true;
}

const DemoStepRegistrar registrar("sounds", 40, writeSounds);

}  // namespace
