/*
 * Runs auto plays of two charts of one song and checks what they leave behind: the score and
 * judgements, the tap sounds in the audio log and the note layer's view pools. The first test
 * plays to the end and compares the pools with their sizes before play; the second watches the
 * node count through a dense stretch. Both select the chart and write its music before
 * startPlay().
 */
#include <map>

#include "platform/engine/nodes/Node.h"
#include "play/notes/Note.h"
#include "tests/play/PlayTestSupport.h"

namespace playtest {
namespace {

using murex::JudgeType;
using murex::Note;
using murex::NoteType;

class AutoPlayTest : public PlayTest {};

// Tap sounds per frame, from the audio kit's log (by the virtual time of each start).
std::map<double, int> tapSoundsByFrame() {
    // Sounds started in one frame carry the same virtual time, so the exact double works as the
    // key and the value counts that frame's sounds.
    std::map<double, int> taps;
    for (const engine::AudioLogEntry& e : engine::AudioKitControl::log()) {
        if (e.event == engine::AudioLogEntry::Event::Play && e.name == "note_se_01") ++taps[e.time];
    }
    return taps;
}

TEST_F(AutoPlayTest, ShowcaseIsAllPerfectWithOneTapSoundAtMostPerFrameAndEveryViewBack) {
    select(1000, 1001, true);
    writeMusic(1000, 1001, 20000);
    startPlay();
    // Taken before the first note is played, as the baseline for the pool checks at the end.
    const size_t tapPool = noteLayer->getPoolSize(NoteType::Normal);
    const size_t chainPool = noteLayer->getPoolSize(NoteType::ChainPoint);
    const size_t middlePool = noteLayer->getPoolSize(NoteType::ChainMiddle);
    ASSERT_EQ(manager->getState(), murex::MusicPlayManager::Prepared);
    ASSERT_GT(manager->getNoteCount(), 40);

    ASSERT_TRUE(runUntilState(murex::MusicPlayManager::Leaving, 40.0));
    // Auto play leaves without a result.
    EXPECT_EQ(resultsShown, 0);
    EXPECT_EQ(leaves, 1);

    EXPECT_EQ(manager->getPerfectCount(), manager->getNoteCount());
    EXPECT_EQ(manager->getGreatCount() + manager->getGoodCount(), 0);
    EXPECT_EQ(manager->getBadCount() + manager->getMissCount(), 0);
    EXPECT_EQ(manager->getScore(), 1000000.0f);
    EXPECT_EQ(manager->getMaxCombo(), manager->getNoteCount());
    EXPECT_EQ(manager->getClearType(), murex::NoteClearType::AllPerfect);
    const murex::ResultData r = manager->getResult();
    EXPECT_EQ(r.score, 1000000);
    EXPECT_EQ(r.rank, 6);
    EXPECT_EQ(r.achievement, 100.0f);
    EXPECT_EQ(r.gauge, 1.0f);
    for (const Note* note : manager->getEndNotes()) {
        const NoteType type = note->getType();
        if (type == NoteType::Normal || type == NoteType::Wide || note->isChain(false) ||
            type == NoteType::ChargeEnd || type == NoteType::ChargeMiddle ||
            type == NoteType::WideChargeEnd || type == NoteType::ChargeBegin ||
            type == NoteType::WideChargeBegin) {
            EXPECT_EQ(note->getJudge(), JudgeType::Perfect) << static_cast<int>(type);
        }
    }
    EXPECT_TRUE(manager->getActiveNotes().empty());
    EXPECT_TRUE(manager->getWaitNotes().empty());

    const std::map<double, int> taps = tapSoundsByFrame();
    // Guards the loop below, which would pass on an empty log.
    EXPECT_GT(taps.size(), 20u);
    for (const auto& frame : taps) EXPECT_EQ(frame.second, 1) << "at " << frame.first;

    // The last effects end within 0.3 s; then every view is idle again.
    director->runFrames(30);
    EXPECT_EQ(noteLayer->getActiveViewCount(), 0u);
    // Pools may grow during play, so the earlier sizes are a lower bound; a smaller pool would
    // mean that views were not given back.
    EXPECT_GE(noteLayer->getPoolSize(NoteType::Normal), tapPool);
    EXPECT_GE(noteLayer->getPoolSize(NoteType::ChainPoint), chainPool);
    EXPECT_GE(noteLayer->getPoolSize(NoteType::ChainMiddle), middlePool);
}

// Once the pools are warm, a dense play frame makes no node at all.
TEST_F(AutoPlayTest, DensePlayMakesNoNodeAfterItsFirstSecond) {
    select(1000, 1002, true);
    writeMusic(1000, 1002, 200000);
    startPlay();
    ASSERT_TRUE(runUntilState(murex::MusicPlayManager::Playing, 5.0));
    runUntilTime(manager->getTime() + 1.0f);
    const uint64_t before = engine::Node::getConstructedCount();
    const size_t frames = static_cast<size_t>(host->frames);
    runUntilTime(manager->getTime() + 20.0f);
    // At 60 frames a second, 20 s make about 1200 frames. Together with the perfect count this
    // shows that the unchanged node count covers real play, not a stalled clock.
    EXPECT_GT(static_cast<size_t>(host->frames), frames + 1000);
    EXPECT_GT(manager->getPerfectCount(), 200);
    EXPECT_EQ(engine::Node::getConstructedCount(), before);
}

}  // namespace
}  // namespace playtest
