/*
 * Opens the timing popup over song selection and checks the offset it shows and stores, the moving
 * line against the playback position, and the audio log for what is paused, stopped and restarted
 * around it. Time passes through wait() and frames(), and most tests first let START_DELAY go by,
 * because until then the buttons are locked and the metronome is silent. The last test opens no
 * popup and measures the metronome's sound file itself.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/GlobalVariables.h"
#include "library/AudioManager.h"
#include "library/CustomLabel.h"
#include "library/TouchUtil.h"
#include "platform/audio/AudioKit.h"
#include "platform/engine/nodes/Sprite.h"
#include "select/popups/TimingAdjustLayer.h"
#include "select/scene/PreviewManager.h"
#include "tests/select/PopupFixture.h"

using engine::AudioKitControl;
using engine::AudioLogEntry;
using murex::TimingAdjustLayer;

namespace {

const std::string PREVIEW = std::string(GAME_DATA_DIR) + "/SystemSound/Bgm/title.ogg";

class TimingAdjustLayerTest : public selecttest::PopupTest {
protected:
    // The song-selection sound as the scene leaves it: the select music, or a preview.
    void playSelectionSound(bool preview) {
        if (preview)
            vexelLib::PreviewManager::getInstance()->_play(PREVIEW);
        else
            vexelLib::AudioManager::getInstance()->playBgm(TimingAdjustLayer::MUSIC_SELECT_BGM,
                                                           true, false);
        // Two frames let the sound get going before the log is cleared, so that the log afterwards
        // holds what the popup causes.
        frames(2);
        AudioKitControl::clearLog();
    }
    TimingAdjustLayer* openTiming() {
        TimingAdjustLayer* timing = TimingAdjustLayer::create();
        // A failed create() is passed on as null, which the tests assert on before going further.
        if (timing) timing->open(true);
        return timing;
    }
    // The events of a file since the last clear, as "play", "pause", ...
    static std::vector<std::string> events(const std::string& file) {
        std::vector<std::string> out;
        for (const AudioLogEntry& e : AudioKitControl::log()) {
            // Names are matched by their ending, so "title.ogg" finds the full path of the
            // preview. The length test must come first: the sizes are unsigned, and for a shorter
            // name the difference would wrap to a huge start position.
            if (e.name.size() < file.size() ||
                e.name.compare(e.name.size() - file.size(), file.size(), file) != 0)
                continue;
            if (e.event == AudioLogEntry::Event::Volume) continue;
            out.push_back(AudioLogEntry::eventName(e.event));
        }
        return out;
    }
    static bool has(const std::vector<std::string>& list, const std::string& event) {
        for (const std::string& e : list)
            if (e == event) return true;
        return false;
    }
    void tapPlus() { tapAt(110, -200); }
    void tapMinus() { tapAt(-110, -200); }
    void tapClose() { tapAt(400, 210); }
};

TEST_F(TimingAdjustLayerTest, TheFirstSecondIsSilentAndLockedThenTheMetronomeLoops) {
    enterSongSelection();
    playSelectionSound(true);
    TimingAdjustLayer* timing = openTiming();
    ASSERT_NE(timing, nullptr);
    // The popup runs the director at 240 frames a second while it is open; closing it puts 60
    // back.
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 240.0);
    EXPECT_EQ(timing->getOffsetLabel()->getString(), "1");
    EXPECT_FLOAT_EQ(timing->getOffsetMarker()->getPositionX(), 9.6f);
    // The bars are stretched from the small white image of the pack.
    EXPECT_EQ(timing->getOffsetMarker()->getContentSize(), engine::Size(4, 4));
    EXPECT_EQ(events("title.ogg"), std::vector<std::string>{"pause"});

    wait(0.6);  // slid in, still locked
    // The position is noted while the popup is locked, to show below that the line stands still
    // until the music starts.
    const float lineX = timing->getMovingLine()->getPositionX();
    tapPlus();
    wait(0.3);
    EXPECT_EQ(timing->getOffset(), 10);
    EXPECT_FALSE(vexelLib::AudioManager::getInstance()->isPlayingBgm());
    EXPECT_FLOAT_EQ(timing->getMovingLine()->getPositionX(), lineX);

    // The waits add up to 0.6 + 0.3 + 0.15 = 1.05 s, just past the silent first second. At 0.9 s
    // the tap on plus had changed nothing; the same tap now takes the offset from 10 to 15.
    wait(0.15);
    EXPECT_EQ(vexelLib::TouchUtil::getTouchGuardCount(), 0);
    ASSERT_TRUE(vexelLib::AudioManager::getInstance()->isPlayingBgm());
    bool loopedPlay = false;
    for (const AudioLogEntry& e : AudioKitControl::log())
        if (e.event == AudioLogEntry::Event::Play && e.name == TimingAdjustLayer::TIMING_BGM)
            loopedPlay = e.loopCount == -1;
    EXPECT_TRUE(loopedPlay);
    tapPlus();
    EXPECT_EQ(timing->getOffset(), 15);
}

TEST_F(TimingAdjustLayerTest, TheLineCrossesTheCentreOnEveryWholeSecondOfTheTrack) {
    enterSongSelection();
    TimingAdjustLayer* timing = openTiming();
    ASSERT_NE(timing, nullptr);
    // The extra 0.01 s starts the measurement just after the music does, with the line still near
    // the centre.
    wait(TimingAdjustLayer::START_DELAY + 0.01);
    vexelLib::AudioManager* audio = vexelLib::AudioManager::getInstance();
    ASSERT_TRUE(audio->isPlayingBgm());

    // Three seconds of a two-second loop: the line wraps at 0.5, 1.5 and 0.5 again, and
    // sits in the centre at 1.0 and at 0.0 after the loop.
    int wraps = 0;
    int centred = 0;
    float previous = timing->getMovingLine()->getPositionX();
    // 720 frames at 240 a second make the three seconds.
    for (int frame = 0; frame < 720; ++frame) {
        frames(1);
        const float x = timing->getMovingLine()->getPositionX();
        const float position = audio->getPlayingPosition();
        EXPECT_GE(x, -480.0f);
        EXPECT_LT(x, 480.0f);
        // The line covers 960 units a second, about 4 in a frame, so a drop of more than 480 can
        // only be the jump from the right edge to the left.
        if (x < previous - 480) ++wraps;
        // Within 0.002 s of a whole second the line is at most 960 * 0.002 = 1.92 units from the
        // centre, inside the 4 allowed. This window is 0.004 s wide, slightly less than a frame of
        // 1/240 s, so a whole second can fall between two frames. That is why the count below is
        // only a minimum.
        if (std::fabs(position - std::round(position)) < 0.002f) {
            EXPECT_NEAR(x, 0.0f, 4.0f) << position;
            ++centred;
        }
        previous = x;
    }
    EXPECT_EQ(wraps, 3);
    EXPECT_GE(centred, 2);
}

TEST_F(TimingAdjustLayerTest, TheButtonsMoveTheOffsetByFiveWithoutBoundsAndTheCloseStoresIt) {
    // A tap moves the offset by 5, the label shows a tenth of it, and the marker stands at 0.96
    // units for each step of 1. From the stored 10, 22 taps on minus give 10 - 110 = -100, shown
    // as "-10" with the marker at -96.
    const struct {
        int plus, minus;
        int offset;
        const char* label;
        float markerX;
    } cases[] = {
        {0, 0, 10, "1", 9.6f},     {1, 0, 15, "1.5", 14.4f},     {0, 2, 0, "0", 0.0f},
        {0, 3, -5, "-0.5", -4.8f}, {0, 22, -100, "-10", -96.0f}, {3, 1, 20, "2", 19.2f},
    };
    enterSongSelection();
    for (const auto& c : cases) {
        // Each opening starts from what the last close stored.
        selecttest::runSql(playerPath(),
                           "UPDATE kvs SET value = 10 WHERE id = 'bgm_offset_time_ms'");
        // The row was changed behind the key-value store's back, so the store is reset to make the
        // popup read 10 and not a value kept from the previous case.
        murex::PrivateKVS::resetForTest();
        TimingAdjustLayer* timing = openTiming();
        ASSERT_NE(timing, nullptr);
        wait(TimingAdjustLayer::START_DELAY + 0.05);
        for (int i = 0; i < c.plus; ++i) tapPlus();
        for (int i = 0; i < c.minus; ++i) tapMinus();
        EXPECT_EQ(timing->getOffset(), c.offset);
        EXPECT_EQ(timing->getOffsetLabel()->getString(), c.label);
        EXPECT_FLOAT_EQ(timing->getOffsetMarker()->getPositionX(), c.markerX);
        tapClose();
        // The stored value and the frame rate are checked right after the tap: both are settled
        // when the close begins, not when the popup has slid out.
        EXPECT_EQ(stored("bgm_offset_time_ms"), std::to_string(c.offset));
        EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
        wait(TimingAdjustLayer::SLIDE_DURATION + 0.05);
        // Removed after sliding out.
        EXPECT_TRUE(selecttest::childrenOfType<TimingAdjustLayer>(scene).empty());
    }
}

TEST_F(TimingAdjustLayerTest, ClosingOverTheSongListResumesThePreview) {
    enterSongSelection();
    playSelectionSound(true);
    ASSERT_NE(openTiming(), nullptr);
    wait(TimingAdjustLayer::START_DELAY + 0.05);
    // Clearing here drops the pause logged at the opening, so the lists below hold only what the
    // close does.
    AudioKitControl::clearLog();
    tapClose();
    EXPECT_EQ(events("title.ogg"), std::vector<std::string>{"unpause"});
    EXPECT_TRUE(has(events("timing.ogg"), "stop"));
    EXPECT_TRUE(events("music_select.ogg").empty());
    EXPECT_FALSE(vexelLib::AudioManager::getInstance()->isPlayingBgm());
    EXPECT_TRUE(vexelLib::AudioManager::getInstance()->isPlayingPreview());
}

TEST_F(TimingAdjustLayerTest, ClosingOverTheCourseListRestartsTheSelectMusic) {
    // With a course selected before the scene is entered, it starts on the course list; the
    // assertion on isMusicMode() confirms it.
    murex::GlobalVariables::getInstance()->setSelectedCourseId(1);
    murex::MusicSelectScene* selection = enterSongSelection();
    ASSERT_FALSE(selection->isMusicMode());
    playSelectionSound(false);
    ASSERT_NE(openTiming(), nullptr);
    // The select music is stopped, not paused as a preview is, so the close has to log a new
    // "play" where the preview logs "unpause".
    EXPECT_TRUE(has(events("music_select.ogg"), "stop"));
    wait(TimingAdjustLayer::START_DELAY + 0.05);
    AudioKitControl::clearLog();
    tapClose();
    EXPECT_EQ(events("music_select.ogg"), std::vector<std::string>{"play"});
    EXPECT_EQ(vexelLib::AudioManager::getInstance()->getCurrentBgmName(),
              TimingAdjustLayer::MUSIC_SELECT_BGM);
    EXPECT_TRUE(vexelLib::AudioManager::getInstance()->isPlayingBgm());
}

TEST_F(TimingAdjustLayerTest, AClosedPopupNeverStartsTheMetronomeLater) {
    enterSongSelection();
    TimingAdjustLayer* timing = openTiming();
    ASSERT_NE(timing, nullptr);
    wait(0.6);
    timing->close(true);
    // Together with the 0.6 s before the close, this goes well past the moment when the metronome
    // would have started. The touch guard must be gone as well, although the popup was closed
    // before the locked second had run out.
    wait(TimingAdjustLayer::START_DELAY);
    EXPECT_EQ(vexelLib::TouchUtil::getTouchGuardCount(), 0);
    EXPECT_FALSE(has(events("timing.ogg"), "play"));
    EXPECT_FALSE(vexelLib::AudioManager::getInstance()->isPlayingBgm());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
}

}  // namespace

namespace {

// The sweep means something only when the track's ticks start on its whole seconds.
TEST(TimingMetronomeTest, ThePacksTrackTicksOnEveryWholeSecond) {
    const std::string path = std::string(GAME_DATA_DIR) + "/" + TimingAdjustLayer::TIMING_BGM;
    SF_INFO info = {};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr) << path;
    // Samples of all channels are interleaved, so the buffer needs frames times channels; sf_open
    // has filled in both numbers.
    std::vector<float> samples(static_cast<size_t>(info.frames * info.channels));
    sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    // Takes the peak of the first channel between two times in seconds, hence the index i *
    // channels. The test against info.frames keeps a window that reaches past the end of the track
    // inside the buffer.
    auto loudest = [&](double from, double to) {
        float peak = 0;
        for (long i = static_cast<long>(from * info.samplerate);
             i < static_cast<long>(to * info.samplerate) && i < info.frames; ++i)
            peak = std::max(peak, std::fabs(samples[static_cast<size_t>(i * info.channels)]));
        return peak;
    };
    // The integer division drops an unfinished last second, so each second checked below is
    // complete.
    const int seconds = static_cast<int>(info.frames / info.samplerate);
    ASSERT_GE(seconds, 2);
    for (int s = 0; s < seconds; ++s) {
        EXPECT_GT(loudest(s, s + 0.03), 0.1f) << s;
        // The stretch from 0.2 to 0.8 s must be almost silent, so a track that also ticked on the
        // half seconds would fail here.
        EXPECT_LT(loudest(s + 0.2, s + 0.8), 0.01f) << s;
    }
}

}  // namespace
