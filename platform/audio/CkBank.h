#pragma once

#include <string>
#include <vector>

#include "platform/audio/Ck.h"

namespace engine {
class AudioKitState;
}

// A bank of named effects, read from a bank file of our own format (JSON, whatever the
// file's extension, e.g. "SystemSound/Se/system_se.ckb"):
//
//   { "sounds": [ { "name": "click", "file": "click.wav" },
//                 { "name": "note_se_01", "file": "note_se_01.ogg" } ] }
//
// "file" is relative to the bank file's folder (no absolute path, no ".." part) and is
// read with the bank's own path type; each must be a WAV or Ogg Vorbis file. An entry
// whose file is missing or not audio, a malformed entry, or a repeated name is left out
// of the bank (newBankSound then gives null for it) and reported on stderr and in the kit
// log as LoadFailed; the rest of the bank still loads, so one broken effect does not
// silence all the others.
//
// Banks are owned by the kit: free them with destroy (or CkShutdown). Sounds made from a
// bank keep what they need, so they stay valid when the bank is destroyed. Main thread only.
class CkBank {
public:
    // Null when the kit is not initialised, the file cannot be found or read, or is not
    // a bank (not JSON, no "sounds" list). Offset and length name a region inside a larger
    // file on the phone; only 0, 0 (the whole file) is supported, anything else gives null.
    static CkBank* newBank(const char* path, CkPathType pathType = kCkPathType_Default,
                           int offset = 0, int length = 0);

    // The path as given to newBank.
    const char* getPath() const { return _path.c_str(); }
    int getNumSounds() const { return static_cast<int>(_entries.size()); }
    // Null outside 0..getNumSounds()-1.
    const char* getSoundName(int index) const;

    void destroy();

private:
    friend class engine::AudioKitState;
    friend class CkSound;
    struct Entry {
        std::string name;
        double lengthMs;
    };
    CkBank() = default;
    ~CkBank() = default;
    CkBank(const CkBank&) = delete;
    CkBank& operator=(const CkBank&) = delete;

    const Entry* _find(const char* name) const;

    std::string _path;
    std::vector<Entry> _entries;
};
