#pragma once

#include <cstddef>
#include <string>

#include "play/notes/Note.h"
#include "tests/play/ChartTestUtil.h"
#include "tests/play/PlayTestSupport.h"

namespace playtest {

// A chart played by timed fingers on the running scene, without music (the clock moves by
// the frame step). Near a wanted moment the frames shrink to 0.5 ms, so a touch lands
// within half a millisecond after it.
class JudgementFixture : public PlayTest {
public:
    void play(const std::string& notes) {
        useChart(chart(notes));
        startPlay();
        ASSERT_TRUE(runUntilState(murex::MusicPlayManager::Playing, 5.0));
    }
    void advanceTo(float target) {
        for (int i = 0; i < 200000; ++i) {
            const float gap = target - manager->getTime();
            const double step = gap > 0.05f ? FRAME_60 : 0.0005;
            director->setAnimationInterval(step);
            if (manager->getTime() + static_cast<float>(step) >= target) break;
            director->runFrame();
        }
        director->setAnimationInterval(0.0005);
    }
    // The frame at the moment: the touches injected before it arrive in it.
    void down(int id, float lane) { view->touchBegan(id, laneX(lane), 100.0f); }
    void up(int id, float lane) { view->touchEnded(id, laneX(lane), 100.0f); }
    void moveTo(int id, float lane) { view->touchMoved(id, laneX(lane), 100.0f); }
    void frame() { director->runFrame(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Frames until every note is done (at most 2 s).
    void finish() {
        director->setAnimationInterval(FRAME_60);
        for (int i = 0; i < 120 && !manager->getActiveNotes().empty(); ++i) frame();
        frame();
    }

    // "P G g B M f s": the counts in one line.
    std::string counts() const {
        return std::to_string(manager->getPerfectCount()) + " " +
               std::to_string(manager->getGreatCount()) + " " +
               std::to_string(manager->getGoodCount()) + " " +
               std::to_string(manager->getBadCount()) + " " +
               std::to_string(manager->getMissCount()) + " " +
               std::to_string(manager->getFastCount()) + " " +
               std::to_string(manager->getSlowCount());
    }
    // The notes of the kind still on the field.
    size_t active(murex::NoteType type) const {
        size_t n = 0;
        for (const murex::Note* note : manager->getActiveNotes())
            n += note->getType() == type && note->getState() != murex::Note::State::Remove ? 1 : 0;
        return n;
    }
};

}  // namespace playtest
