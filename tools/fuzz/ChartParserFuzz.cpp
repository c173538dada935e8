// Fuzz target of the chart parser: any bytes, both mirror settings and two hi-speeds. Beside
// "no crash, no leak" it checks what the play relies on and traps when that breaks.
//
// With clang (cmake --preset fuzz && cmake --build --preset fuzz --target chart-fuzz):
//   build/fuzz/chart-fuzz NEW_DIR tests/play/corpus tests/play/fixtures demo/charts
//       tests/play/json-test-suite/test_parsing -dict=tools/fuzz/chart.dict -max_len=4096
// An input that ever crashes goes into tests/play/corpus, which every CI run replays.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>

#include "play/notes/NoteInfo.h"
#include "tools/fuzz/FuzzRequire.h"

namespace {

void check(const murex::NoteInfo& info) {
    const auto& notes = info.getNotes();
    if (!info.isValid()) {
        require(notes.empty() && info.getTimeScaleDataList().empty() && !info.getError().empty());
        return;
    }
    require(notes.size() <= murex::NoteInfo::MAX_NOTES);
    const std::unordered_set<const murex::Note*> all(notes.begin(), notes.end());
    for (size_t i = 0; i < notes.size(); ++i) {
        const murex::Note* n = notes[i];
        require(std::isfinite(n->getTime()));
        require(n->getPosition() >= 0.0f && n->getPosition() <= 1.0f);
        if (i > 0) require(notes[i - 1]->getTime() <= n->getTime());
        if (n->getNextNote())
            require(all.count(n->getNextNote()) && n->getNextNote()->getPrevNote() == n);
        if (n->getPrevNote())
            require(all.count(n->getPrevNote()) && n->getPrevNote()->getNextNote() == n);
        if (n->getRightNote())
            require(all.count(n->getRightNote()) && n->getRightNote()->getLeftNote() == n);
        if (n->getLeftNote()) require(all.count(n->getLeftNote()));
    }
    // A speed change before measure 0 or past the end entry sorts outside (0, ..) and
    // (100000, 1), so those two are only known to be in the list, not at its ends.
    const auto& speeds = info.getTimeScaleDataList();
    require(speeds.size() >= 2);
    require(std::any_of(speeds.begin(), speeds.end(),
                        [](const murex::TimeScaleData& s) { return s.first == 0.0f; }));
    require(std::any_of(speeds.begin(), speeds.end(), [](const murex::TimeScaleData& s) {
        return s.first == 100000.0f && s.second == 1.0f;
    }));
    for (size_t i = 1; i < speeds.size(); ++i) require(speeds[i - 1].first <= speeds[i].first);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const struct {
        bool mirror;
        float hiSpeed;
    } settings[] = {{false, 4.0f}, {true, 10.0f}};
    for (const auto& s : settings) {
        murex::NoteInfo::Options options;
        options.mirror = s.mirror;
        options.hiSpeed = s.hiSpeed;
        murex::NoteInfo info(text, options);
        check(info);
        for (murex::Note* note : info.getNotes()) murex::Note::release(note);
    }
    return 0;
}
