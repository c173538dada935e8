// The rules' answers over the unlock benchmark's generated catalogue: the score table
// remembers the charts it found no row for, and nothing of what isUnlocked answers may
// change with that, nor may a score written afterwards go unseen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bench/UnlockCatalogue.h"
#include "data/UnlockManager.h"
#include "data/WriteThrough.h"
#include "data/tables/PrivateScore.h"
#include "tests/data/PlayerTestSupport.h"

using namespace murex;
using catalogfixture::CHARTS_PER_SONG;
using catalogfixture::songId;
using catalogfixture::songs;

namespace {

class UnlockCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        unlockcatalogue::buildCatalogue(device.files.packagePath());
        device.start();
    }

    // isUnlocked of every chart, in catalogue order. forgetMisses: every chart without a
    // score row is read from the database again, as the table did before it remembered.
    std::vector<bool> askEveryChart(bool forgetMisses) {
        UnlockManager* unlocks = UnlockManager::getInstance();
        std::vector<bool> answers;
        for (int s = 0; s < songs(); ++s) {
            for (int c = 0; c < CHARTS_PER_SONG; ++c) {
                if (forgetMisses) PrivateScore::getInstance()->forgetMissingKeysForTest();
                answers.push_back(unlocks->isUnlocked(songId(s) + c));
            }
        }
        return answers;
    }

    // Made before any connection, so that it sees every statement.
    datatest::StatementLog log;
    playertest::PlayerDevice device;
};

TEST_F(UnlockCatalogueTest, RememberedMissesChangeNoAnswerAndALaterVisitReadsNothing) {
    UnlockManager* unlocks = UnlockManager::getInstance();
    // The first visit of a run: the score table, read whole, asks nothing of the charts it
    // lacks.
    log.clear();
    unlocks->clearSatisfiedCache();
    const std::vector<bool> firstVisit = askEveryChart(false);
    for (const std::string& statement : log.statements()) {
        EXPECT_EQ(statement.find("FROM score WHERE"), std::string::npos) << statement;
        EXPECT_EQ(statement.find("FROM course_score WHERE"), std::string::npos) << statement;
    }
    ASSERT_TRUE(PrivateScore::getInstance()->isReadWhole());

    unlocks->clearSatisfiedCache();
    log.clear();
    const std::vector<bool> reread = askEveryChart(true);
    ASSERT_GT(log.statements().size(), 20000u) << "the oracle pass reads every miss";
    const std::vector<int> invisibleReread = [&] {
        std::vector<int> ids;
        for (int s = 0; s < songs(); ++s)
            for (int c = 0; c < CHARTS_PER_SONG; ++c)
                if (unlocks->isInvisibleNote(songId(s) + c)) ids.push_back(songId(s) + c);
        return ids;
    }();

    // Misses remembered one by one, the table no longer taken as whole.
    unlocks->clearSatisfiedCache();
    const std::vector<bool> remembered = askEveryChart(false);
    unlocks->clearSatisfiedCache();
    log.clear();
    const std::vector<bool> laterVisit = askEveryChart(false);
    EXPECT_TRUE(log.statements().empty())
        << log.statements().size() << " statements, first " << log.statements().front();

    ASSERT_EQ(reread.size(), static_cast<size_t>(songs() * CHARTS_PER_SONG));
    EXPECT_EQ(firstVisit, reread);
    EXPECT_EQ(remembered, reread);
    EXPECT_EQ(laterVisit, reread);
    std::vector<int> invisibleLater;
    for (int s = 0; s < songs(); ++s)
        for (int c = 0; c < CHARTS_PER_SONG; ++c)
            if (unlocks->isInvisibleNote(songId(s) + c)) invisibleLater.push_back(songId(s) + c);
    EXPECT_EQ(invisibleLater, invisibleReread);
    // The fixture's player meets no rule: the 950 charts with rules are the locked ones.
    int locked = 0;
    for (bool unlocked : reread) locked += !unlocked;
    EXPECT_EQ(locked, 950);
    EXPECT_TRUE(unlocks->getNewUnlockedNoteIdList().empty());
}

TEST_F(UnlockCatalogueTest, AScoreWrittenAfterAMissIsSeenAtOnce) {
    UnlockManager* unlocks = UnlockManager::getInstance();
    PrivateScore* scores = PrivateScore::getInstance();
    // Song 900's fifth chart: one chart of the whole catalogue with a combo of 9,999.
    const int target = songId(900) + 4;
    const int neverPlayed = songId(songs() - 1);  // the rule counts first charts only
    unlocks->clearSatisfiedCache();
    askEveryChart(false);
    ASSERT_FALSE(unlocks->isUnlocked(target));
    EXPECT_EQ(scores->get(neverPlayed).max_combo, 0);

    ScoreData played = scores->get(neverPlayed);
    played.note_id = neverPlayed;
    played.score = 990000;
    played.max_combo = 10000;
    played.state = 4;
    ASSERT_TRUE(writeThrough(*scores, played));
    EXPECT_EQ(scores->get(neverPlayed).max_combo, 10000);

    unlocks->clearSatisfiedCache();
    EXPECT_TRUE(unlocks->isUnlocked(target));
    EXPECT_EQ(unlocks->getNewUnlockedNoteIdList(), std::vector<int>{target});
    EXPECT_EQ(playertest::cell(device.playerPath(), "SELECT unlocked FROM score WHERE note_id = " +
                                                        std::to_string(target)),
              "1");
}

}  // namespace
