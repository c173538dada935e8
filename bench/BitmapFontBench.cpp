// Reading the demo pack's bitmap fonts, as the launch reads them: every ".fnt" descriptor of
// Font/ (35 files, most of about 90 KB and a thousand characters) parsed into its glyphs.
// The page pictures stay in the texture cache after the first pass, so an iteration is the
// descriptors' text alone. The font cache is emptied between passes (a run parses each
// file once).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/DemoData.h"
#include "platform/engine/text/BMFontConfiguration.h"

namespace {

void BM_ParseEveryDemoFont(benchmark::State& state) {
    demodata::require({"Font/Small_Orange-export.fnt"});
    std::vector<std::string> paths;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(GAME_DATA_DIR) + "/Font"))
        if (entry.path().extension() == ".fnt") paths.push_back(entry.path().string());
    std::sort(paths.begin(), paths.end());
    size_t glyphs = 0;
    for (auto _ : state) {
        glyphs = 0;
        for (const std::string& path : paths) {
            engine::BMFontConfiguration* font = engine::BMFontConfiguration::create(path);
            if (font == nullptr) {
                state.SkipWithError(("font not loaded: " + path).c_str());
                return;
            }
            glyphs += font->getGlyphCount();
        }
        engine::BMFontConfiguration::purgeCachedData();
    }
    state.counters["fonts"] = static_cast<double>(paths.size());
    state.counters["glyphs"] = static_cast<double>(glyphs);
}
BENCHMARK(BM_ParseEveryDemoFont)->Unit(benchmark::kMillisecond);

}  // namespace
