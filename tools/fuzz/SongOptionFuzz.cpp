// Fuzz target of the song record's "option" column: any bytes as the cell of one row of the
// master table "music", then every reader of the record asked about what it holds.
//
// With clang (cmake --preset fuzz && cmake --build --preset fuzz; tools/run-fuzz.sh runs them all):
//   build/fuzz/song-option-fuzz NEW_DIR tests/data/corpus/song-option -max_len=4096
// An input that ever crashes goes into tests/data/corpus/song-option, which every CI run
// replays.
#include <picojson.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/records/MusicData.h"
#include "tools/fuzz/FuzzRequire.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const murex::MusicData music(vexelLib::DataRow{{"id", "10"}, {"option", text}});
    picojson::value option;
    const bool read = murex::MusicData::readOption(text, option);
    require(read || music.option.is<picojson::null>());
    if (!music.option.is<picojson::object>()) {
        require(!music.hasOption("ArtistTextScale"));
        return 0;
    }
    for (const auto& member : music.option.get<picojson::object>()) {
        require(music.hasOption(member.first));
        for (int index = -1; index < 4; ++index) {
            music.getValue<int>(member.first, index);
            const float f = music.getValue<float>(member.first, index);
            require(!std::isnan(f));
        }
    }
    return 0;
}
