// The chart parser on the dense demo chart, beside picojson alone on the same text: the
// parser's whole time (JSON, checks, sorting, links, notes made and released) should be at
// most picojson's. Both count the page faults of an iteration: memory given back to the
// system and faulted in again on the next parse is what the parser once lost its time to.
#include <benchmark/benchmark.h>
#include <picojson.h>
#include <sys/resource.h>

#include <fstream>
#include <sstream>
#include <string>

#include "play/notes/NoteInfo.h"

namespace {

const std::string& denseChart() {
    static const std::string text = [] {
        std::ifstream in(std::string(GAME_SOURCE_DIR) + "/demo/charts/dense.json");
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }();
    return text;
}

long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

void countFaults(benchmark::State& state, long before) {
    state.counters["faults"] = benchmark::Counter(static_cast<double>(minorFaults() - before),
                                                  benchmark::Counter::kAvgIterations);
}

void BM_PicojsonAlone(benchmark::State& state) {
    const std::string& text = denseChart();
    const long faults = minorFaults();
    for (auto _ : state) {
        picojson::value root;
        const std::string error = picojson::parse(root, text);
        benchmark::DoNotOptimize(root);
        if (!error.empty()) state.SkipWithError(error.c_str());
    }
    countFaults(state, faults);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PicojsonAlone)->Unit(benchmark::kMicrosecond);

void BM_ChartParser(benchmark::State& state) {
    const std::string& text = denseChart();
    murex::NoteInfo::Options options;
    options.hiSpeed = 4.0f;
    size_t notes = 0;
    const long faults = minorFaults();
    for (auto _ : state) {
        murex::NoteInfo info(text, options);
        if (!info.isValid()) state.SkipWithError(info.getError().c_str());
        notes = info.getNotes().size();
        for (murex::Note* note : info.getNotes()) murex::Note::release(note);
    }
    countFaults(state, faults);
    state.counters["notes"] = static_cast<double>(notes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ChartParser)->Unit(benchmark::kMicrosecond);

}  // namespace
