// A coin unlock with exactly the price: the popup opens, the chart unlocks, no coin is left.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/tables/PrivateKVS.h"
#include "select/popups/MusicSelectUnlockPopup.h"
#include "select/widgets/MusicListCoin.h"
#include "tests/select/SceneFixture.h"

namespace {

class PanelCoinUnlockTest : public selecttest::SongSelectTest {
protected:
    // Looks in the running scene at each call; of several popups the last child is taken, and null
    // means that none is open.
    murex::MusicSelectUnlockPopup* unlockPopup() {
        auto found =
            selecttest::childrenOfType<murex::MusicSelectUnlockPopup>(director->getRunningScene());
        return found.empty() ? nullptr : found.back();
    }
};

TEST_F(PanelCoinUnlockTest, ExactlyThePriceUnlocksAndLeavesNoCoin) {
    useMaster();
    writePlayer("INSERT INTO kvs VALUES('coin',150);");
    enterSongSelection();
    wait(2.0);
    previousSong();  // 白い坂道: HARD costs 150
    ASSERT_EQ(selectedSong(), 1070);
    // The first tap on HARD only selects it and shows its price; the second, on the selected
    // locked chart, opens the unlock popup.
    tapLevel(2);
    ASSERT_EQ(selection()->getDecideButton()->getPrice(), 150);
    // Empties the record of sounds, so that the next call returns only those of the second tap.
    sounds();
    tapLevel(2);
    EXPECT_EQ(sounds(), std::vector<std::string>{"click"}) << "no buzzer";
    wait(0.6);
    ASSERT_NE(unlockPopup(), nullptr);
    tap(480 - 125, 270 - 70);  // YES
    EXPECT_EQ(stored("coin"), "0");
    EXPECT_EQ(cell(playerPath(), "SELECT unlocked FROM score WHERE note_id = 1072"), "1");
    wait(2.0);
    EXPECT_EQ(selection()->getCoinCounter()->getShownCoins(), 0);
    // Song 1070 plus difficulty 2 is chart 1072, now playable.
    tapDecide();
    EXPECT_EQ(murex::GlobalVariables::getInstance()->getSelectedNoteId(), 1072);
}

}  // namespace
