/*
 * Turns a JSON bank file into a CkBank that holds effect names and lengths, with no audio data.
 * newBank gives up on the whole bank when the file cannot be read or has the wrong shape, but
 * skips single bad entries and carries on, logging the reason in both cases. The finished bank is
 * handed to AudioKitState, and destroy goes back through it because the destructor is private.
 */
#include "platform/audio/CkBank.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/audio/AudioKitState.h"
#include "platform/json/JsonReader.h"

using engine::AudioKitState;

namespace {

// A bank lists a few dozen effects; anything far larger is not one of ours.
constexpr std::streamoff MAX_BANK_BYTES = 1 << 20;

// Checks the size before reading, so a file over the limit is refused without being loaded into
// memory.
bool readSmallFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size < 0 || size > MAX_BANK_BYTES) return false;
    in.seekg(0, std::ios::beg);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

CkBank* CkBank::newBank(const char* path, CkPathType pathType, int offset, int length) {
    AudioKitState* state = AudioKitState::instance();
    if (!state || !path) return nullptr;
    const std::string bankPath = path;
    if (offset != 0 || length != 0) {
        AudioKitState::logLoadFailed(bankPath, "a region inside a file is not supported");
        return nullptr;
    }
    const std::string fullPath = AudioKitState::resolve(bankPath, pathType);
    std::string text;
    if (fullPath.empty() || !readSmallFile(fullPath, text)) {
        AudioKitState::logLoadFailed(bankPath, "bank file not found or unreadable");
        return nullptr;
    }
    picojson::value root;
    if (!json::parse(text, root).ok() || !root.is<picojson::object>() || !root.contains("sounds") ||
        !root.get("sounds").is<picojson::array>()) {
        AudioKitState::logLoadFailed(bankPath, "not a bank (expected {\"sounds\": [...]})");
        return nullptr;
    }

    // Effect files are placed relative to the path as given, not the resolved one, so each goes
    // through resolve itself. "Se/a.ckb" gives "Se/"; a path without a slash gives an empty
    // folder.
    const size_t slash = bankPath.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : bankPath.substr(0, slash + 1);
    CkBank* bank = new CkBank();
    bank->_path = bankPath;
    const picojson::array& sounds = root.get("sounds").get<picojson::array>();
    for (size_t i = 0; i < sounds.size(); ++i) {
        const picojson::value& item = sounds[i];
        const std::string where = "entry " + std::to_string(i);
        // picojson's get yields a null value for a missing key, so absent and non-text fields both
        // fail here. The object test must come first because get needs an object.
        if (!item.is<picojson::object>() || !item.get("name").is<std::string>() ||
            !item.get("file").is<std::string>()) {
            AudioKitState::logLoadFailed(bankPath, where + ": needs text \"name\" and \"file\"");
            continue;
        }
        const std::string& name = item.get("name").get<std::string>();
        const std::string& file = item.get("file").get<std::string>();
        // The first entry that loads keeps the name. One skipped for a bad file was never stored,
        // so a later entry may still use its name.
        if (bank->_find(name.c_str())) {
            AudioKitState::logLoadFailed(bankPath, where + ": repeated name '" + name + "'");
            continue;
        }
        if (!AudioKitState::isConfinedRelative(file)) {
            AudioKitState::logLoadFailed(bankPath,
                                         where + ": file '" + file + "' leaves the bank's folder");
            continue;
        }
        double lengthMs = 0.0;
        std::string why;
        if (!AudioKitState::readLengthMs(AudioKitState::resolve(folder + file, pathType), lengthMs,
                                         why)) {
            AudioKitState::logLoadFailed(bankPath,
                                         "effect '" + name + "': file '" + file + "' " + why);
            continue;
        }
        bank->_entries.push_back(Entry{name, lengthMs});
    }
    // Reached even when no entry was usable, so a bank with no sounds is a valid result.
    state->addBank(bank);
    return bank;
}

const char* CkBank::getSoundName(int index) const {
    if (index < 0 || index >= getNumSounds()) return nullptr;
    return _entries[static_cast<size_t>(index)].name.c_str();
}

const CkBank::Entry* CkBank::_find(const char* name) const {
    for (const Entry& entry : _entries) {
        if (std::strcmp(entry.name.c_str(), name) == 0) return &entry;
    }
    return nullptr;
}

void CkBank::destroy() {
    if (AudioKitState* state = AudioKitState::instance()) state->destroyBank(this);
}
