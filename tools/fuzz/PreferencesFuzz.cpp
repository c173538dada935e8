// Fuzz target of the preference store's file reader: any bytes as "preferences.json". Beside
// "no crash, no leak" it checks that a refused text gives no value, and that what was read
// writes out and reads back the same (the store rewrites the whole file on every set).
//
// With clang (cmake --preset fuzz && cmake --build --preset fuzz; tools/run-fuzz.sh runs them all):
//   build/fuzz/preferences-fuzz NEW_DIR tests/platform/corpus/preferences -max_len=4096
// An input that ever crashes goes into tests/platform/corpus/preferences, which every CI run
// replays.
#include <picojson.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/engine/files/UserDefault.h"
#include "tools/fuzz/FuzzRequire.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    picojson::object values;
    if (!engine::UserDefault::readStore(text, values)) {
        require(values.empty());
        return 0;
    }
    const picojson::value read(values);
    picojson::object again;
    require(engine::UserDefault::readStore(read.serialize(), again));
    require(picojson::value(again) == read);
    return 0;
}
