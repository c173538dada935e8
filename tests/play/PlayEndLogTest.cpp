// The end of every play is told in one line of the phone's log, auto play included, so a
// person reading the desktop host's summary sees how the play went.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/base/SystemLog.h"
#include "tests/play/PlaySceneTestSupport.h"

namespace playscenetest {
namespace {

constexpr int SONG = 1000;
constexpr int SHOWCASE = 1001;

class PlayEndLogTest : public PlaySceneTest {
public:
    std::string playLines() {
        std::string out;
        for (const engine::SystemLog::Entry& entry : engine::SystemLog::take())
            if (entry.tag == "MusicPlay") out += entry.toString() + "\n";
        return out;
    }
    void expectLoggedEnd(bool autoPlay) {
        select(SONG, SHOWCASE, autoPlay);
        writeMusic(SONG, SHOWCASE, 20000);
        murex::PrivateKVS::getInstance()->finishTutorial();
        ChartNotes chart = fingersFor(SHOWCASE, 0);
        startPlay();
        engine::SystemLog::clear();
        ASSERT_TRUE(runUntilState(
            autoPlay ? murex::MusicPlayManager::Leaving : murex::MusicPlayManager::Finished, 40,
            autoPlay ? nullptr : &chart.fingers));
        const std::string n = std::to_string(chart.counted);
        EXPECT_EQ(playLines(), "I/MusicPlay: play of chart 1001 ended" +
                                   std::string(autoPlay ? " (auto play, not saved)" : "") +
                                   ": score 1000000, all perfect, perfect " + n +
                                   ", great 0, good 0, miss 0, max combo " + n + "\n");
    }
};

TEST_F(PlayEndLogTest, APlayedChartLogsItsResult) { expectLoggedEnd(false); }

TEST_F(PlayEndLogTest, AnAutoPlayedChartLogsItsResultAsNotSaved) { expectLoggedEnd(true); }

}  // namespace
}  // namespace playscenetest
