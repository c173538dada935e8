// Fuzz target of the audio kit's bank reader: any bytes as a bank file in a package folder
// that holds one real effect, "click.wav". Beside "no crash, no leak" it checks that a bank
// holds only named effects, each name once.
//
// With clang (see ChartParserFuzz.cpp for the build; -close_fd_mask=2 hides the kit's
// messages about broken entries):
//   build/fuzz/audio-bank-fuzz NEW_DIR tests/platform/corpus/audio-bank -max_len=4096
// An input that ever crashes goes into tests/platform/corpus/audio-bank, which every CI run
// replays.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/audio/AudioKit.h"
#include "tools/fuzz/FuzzRequire.h"

namespace {

void put16(std::string& out, uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}
void put32(std::string& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xFFFF));
    put16(out, static_cast<uint16_t>(v >> 16));
}

// 16-bit mono PCM at 1000 Hz, 80 frames of silence.
std::string clickWav() {
    const uint32_t frames = 80;
    std::string out = "RIFF";
    put32(out, 36 + frames * 2);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, 1000);
    put32(out, 2000);
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, frames * 2);
    out.append(frames * 2, '\0');
    return out;
}

std::string* folder = nullptr;

void removeFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(*folder, ignored);
}

const std::string& packageFolder() {
    if (folder == nullptr) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "bank-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) __builtin_trap();
        folder = new std::string(pattern);
        std::ofstream(*folder + "/click.wav", std::ios::binary) << clickWav();
        std::atexit(removeFolder);
        engine::AudioKitControl::setPackageRoot(*folder);
        require(CkInit(nullptr));
    }
    return *folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& dir = packageFolder();
    {
        std::ofstream out(dir + "/bank.ckb", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    CkBank* bank = CkBank::newBank("bank.ckb");
    if (bank != nullptr) {
        std::set<std::string> names;
        for (int i = 0; i < bank->getNumSounds(); ++i) {
            const char* name = bank->getSoundName(i);
            require(name != nullptr && names.insert(name).second);
            CkSound* sound = CkSound::newBankSound(bank, name);
            require(sound != nullptr);
            sound->destroy();
        }
        require(bank->getSoundName(bank->getNumSounds()) == nullptr);
        bank->destroy();
    }
    engine::AudioKitControl::clearLog();
    return 0;
}
