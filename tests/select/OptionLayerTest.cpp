/*
 * Drives the option popup by touch on a running song-selection scene and checks its widgets, the
 * player database and the audio volumes. A test that needs stored rows writes them first, then
 * enters the scene, then opens the popup, as the widgets take their values from the database.
 * Moving a slider or switch changes only the widget; the tap on the close button writes the
 * settings and applies the volumes. Sliders are stored in thousandths, so a hi-speed of 2.5 is
 * 2500 in the kvs table. Database checks right after that tap need no wait, while checks on hiding
 * and fading wait out the animation.
 */
#include <gtest/gtest.h>

#include "library/AudioManager.h"
#include "library/Button.h"
#include "library/Slider.h"
#include "library/Switch.h"
#include "platform/engine/nodes/Sprite.h"
#include "select/popups/OptionLayer.h"
#include "select/popups/ProfilePopup.h"
#include "select/popups/TimingAdjustLayer.h"
#include "tests/select/PopupFixture.h"

using murex::OptionLayer;

namespace {

// Widget places relative to the screen's centre. Sliders are 500 wide: the hi-speed one
// reads 0 at x -200 and 10 at x 300, the volumes 0 and 1 there.
constexpr float SLIDER_LEFT = -200;
constexpr float HI_SPEED_Y = 155;
constexpr float SE_Y = -25;
constexpr float BGM_Y = -100;
constexpr float SWITCH_Y = 55;
// A switch's knob rests 30 left of its centre when on, 30 right when off.
constexpr float MIRROR_X = -300, HARD_X = -100, FAST_SLOW_X = 100, AUTO_X = 300;

class OptionLayerTest : public selecttest::PopupTest {
protected:
    // Returns null when create() fails, hence the ASSERT_NE in each caller. The wait outlasts the
    // slide-in, so that later taps meet the widgets at their resting places.
    OptionLayer* openOptions() {
        OptionLayer* options = OptionLayer::create();
        if (options) {
            options->open(true);
            wait(OptionLayer::SLIDE_DURATION + 0.1);
        }
        return options;
    }
    // Here on is the state before the tap, as it tells which side the knob is on: mirror at -300
    // is tapped at x -330 when on and at -270 when off. The wait lets the knob come to rest before
    // the next step.
    void tapKnob(float switchX, bool on) {
        tapAt(on ? switchX - 30 : switchX + 30, SWITCH_Y);
        wait(vexelLib::Switch::SLIDE_DURATION + 0.05);
    }
    // Takes the slider's thumb at the centre and drags it to x.
    void slide(float y, float x) { dragAt(50, y, x, y); }
    void tapClose() { tapAt(410, 210); }
};

TEST_F(OptionLayerTest, TheWidgetsShowTheStoredSettings) {
    writePlayer(
        "INSERT INTO kvs VALUES('hi_speed',2500),('se_volume',300),('bgm_volume',800),"
        "('mirror',1),('hard',0),('fast_slow',1),('auto',1);");
    enterSongSelection();
    OptionLayer* options = openOptions();
    ASSERT_NE(options, nullptr);
    EXPECT_FLOAT_EQ(options->getHiSpeedSlider()->getValue(), 2.5f);
    EXPECT_FLOAT_EQ(options->getSeSlider()->getValue(), 0.3f);
    EXPECT_FLOAT_EQ(options->getBgmSlider()->getValue(), 0.8f);
    EXPECT_TRUE(options->getMirrorSwitch()->getIsOn());
    EXPECT_FALSE(options->getHardSwitch()->getIsOn());
    EXPECT_TRUE(options->getFastSlowSwitch()->getIsOn());
    EXPECT_TRUE(options->getAutoSwitch()->getIsOn());
    // Built without animation: every knob already rests.
    EXPECT_FALSE(options->getMirrorSwitch()->getIsMoving());
}

TEST_F(OptionLayerTest, ANewPlayerSeesTheDefaults) {
    enterSongSelection();
    OptionLayer* options = openOptions();
    ASSERT_NE(options, nullptr);
    EXPECT_FLOAT_EQ(options->getHiSpeedSlider()->getValue(), 4.0f);
    EXPECT_FLOAT_EQ(options->getSeSlider()->getValue(), 0.7f);
    EXPECT_FLOAT_EQ(options->getBgmSlider()->getValue(), 1.0f);
    for (vexelLib::Switch* control : {options->getMirrorSwitch(), options->getHardSwitch(),
                                      options->getFastSlowSwitch(), options->getAutoSwitch()})
        EXPECT_FALSE(control->getIsOn());
}

TEST_F(OptionLayerTest, TheCloseButtonSavesEverySettingAndAppliesTheVolumes) {
    writePlayer(
        "INSERT INTO kvs VALUES('hi_speed',2500),('se_volume',300),('bgm_volume',800),"
        "('mirror',1),('hard',0),('fast_slow',1),('auto',0);");
    enterSongSelection();
    OptionLayer* options = openOptions();
    ASSERT_NE(options, nullptr);
    vexelLib::AudioManager* audio = vexelLib::AudioManager::getInstance();
    // Brings the audio manager to the stored 0.3 and 0.8 first; the checks before the close would
    // otherwise compare against whatever volumes it held earlier.
    audio->updateVolume();

    slide(HI_SPEED_Y, SLIDER_LEFT + 375);  // 7.5
    slide(SE_Y, SLIDER_LEFT - 80);         // beyond the left end: exactly 0
    slide(BGM_Y, SLIDER_LEFT + 600);       // beyond the right end: exactly 1
    // The flags repeat the row written above; a wrong one would tap beside the knob. Each tap
    // turns its switch over, so 1, 0, 1, 0 is stored as 0, 1, 0, 1.
    tapKnob(MIRROR_X, true);
    tapKnob(HARD_X, false);
    tapKnob(FAST_SLOW_X, true);
    tapKnob(AUTO_X, false);

    // Nothing is stored or heard before the close button.
    EXPECT_EQ(stored("hi_speed"), "2500");
    EXPECT_EQ(stored("se_volume"), "300");
    EXPECT_EQ(stored("mirror"), "1");
    EXPECT_FLOAT_EQ(audio->getSeVolume(), 0.3f);
    EXPECT_FLOAT_EQ(audio->getBgmVolume(), 0.8f);

    tapClose();
    EXPECT_EQ(stored("hi_speed"), "7500");
    EXPECT_EQ(stored("se_volume"), "0");
    EXPECT_EQ(stored("bgm_volume"), "1000");
    EXPECT_EQ(stored("mirror"), "0");
    EXPECT_EQ(stored("hard"), "1");
    EXPECT_EQ(stored("fast_slow"), "0");
    EXPECT_EQ(stored("auto"), "1");
    EXPECT_FLOAT_EQ(audio->getSeVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio->getBgmVolume(), 1.0f);

    // It slides out and stays behind, hidden; the next one reads the new settings.
    wait(OptionLayer::SLIDE_DURATION + 0.1);
    EXPECT_FALSE(options->isVisible());
    EXPECT_EQ(options->getParent(), scene);
    OptionLayer* next = openOptions();
    ASSERT_NE(next, nullptr);
    EXPECT_FLOAT_EQ(next->getHiSpeedSlider()->getValue(), 7.5f);
    EXPECT_TRUE(next->getHardSwitch()->getIsOn());
}

TEST_F(OptionLayerTest, TheHiSpeedStaysWithinAPointOneAndTen) {
    const struct {
        float x;
        const char* stored;
    } cases[] = {
        {SLIDER_LEFT - 60, "100"},        // beyond the scale's start
        {SLIDER_LEFT, "100"},             // the scale's 0
        {SLIDER_LEFT + 125, "2500"},      // 2.5
        {SLIDER_LEFT + 199.98f, "3999"},  // 3.9996: thousandths are truncated
        {SLIDER_LEFT + 500, "10000"},
        {SLIDER_LEFT + 560, "10000"},
    };
    enterSongSelection();
    // Each pass opens a new popup that starts from the value the last one saved, yet the drag
    // begins at x 50 every time. The result follows from where the finger ends, not from how far
    // it went: after 100 is stored, a drag ending at x -75 gives (-75 + 200) / 50 = 2.5.
    for (const auto& c : cases) {
        OptionLayer* options = openOptions();
        ASSERT_NE(options, nullptr);
        slide(HI_SPEED_Y, c.x);
        tapClose();
        wait(OptionLayer::SLIDE_DURATION + 0.1);
        EXPECT_EQ(stored("hi_speed"), c.stored) << c.x;
    }
}

TEST_F(OptionLayerTest, TheTimingPopupOpensOverTheOptionsWhichStayOpenAndUnsaved) {
    enterSongSelection();
    OptionLayer* options = openOptions();
    ASSERT_NE(options, nullptr);
    slide(HI_SPEED_Y, SLIDER_LEFT + 375);
    tapAt(300, -170);
    const auto timings = selecttest::childrenOfType<murex::TimingAdjustLayer>(scene);
    ASSERT_EQ(timings.size(), 1u);
    wait(murex::TimingAdjustLayer::START_DELAY + 0.1);
    // This point lies close to the option popup's own close button at (410, 210). Had the tap
    // reached the options as well, they would have saved 7500 and closed.
    tapAt(400, 210);  // the timing popup's close button
    wait(OptionLayer::SLIDE_DURATION + 0.1);
    EXPECT_TRUE(selecttest::childrenOfType<murex::TimingAdjustLayer>(scene).empty());
    EXPECT_TRUE(options->isVisible());
    // Still the new player's 4.0, so the drag to 7.5 lives only in the slider until the next tap.
    EXPECT_EQ(stored("hi_speed"), "4000");
    tapClose();
    EXPECT_EQ(stored("hi_speed"), "7500");
}

TEST_F(OptionLayerTest, TheRecordsButtonOpensTheRecords) {
    enterSongSelection();
    ASSERT_NE(openOptions(), nullptr);
    tapAt(110, -170);
    const auto records = selecttest::childrenOfType<murex::ProfilePopup>(scene);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(records[0]->isVisible());
}

TEST_F(OptionLayerTest, TapsOnTheBackdropDoNothing) {
    enterSongSelection();
    OptionLayer* options = openOptions();
    ASSERT_NE(options, nullptr);
    // The unsaved drag makes a wrong close visible: it would leave 7500 in the database instead of
    // the default 4000.
    slide(HI_SPEED_Y, SLIDER_LEFT + 375);
    for (const auto& point :
         {engine::Vec2(-470, -260), engine::Vec2(460, 260), engine::Vec2(0, -250)})
        tapAt(point.x, point.y);
    wait(OptionLayer::SLIDE_DURATION + 0.1);
    EXPECT_TRUE(options->isVisible());
    EXPECT_EQ(stored("hi_speed"), "4000");
}

TEST_F(OptionLayerTest, InJapaneseTheHelpShowsAndAnyTapOnlyDismissesIt) {
    // The language is chosen before the popup is built, because the help button exists only in
    // Japanese; the English test gets null for it.
    setEnglish(false);
    enterSongSelection();
    OptionLayer* options = openOptions();
    ASSERT_NE(options, nullptr);
    ASSERT_NE(options->getHelpButton(), nullptr);
    engine::Node* help = options->getHelpOverlay();
    EXPECT_FALSE(help->isVisible());

    tapAt(-360, -170);
    frames(1);
    EXPECT_TRUE(help->isVisible());
    // A look 0.2 s into the fade finds it partly opaque; after 0.5 s it must have reached 255.
    wait(0.2);
    EXPECT_GT(help->getOpacity(), 0);
    EXPECT_LT(help->getOpacity(), 255);
    wait(0.3);
    EXPECT_EQ(help->getOpacity(), 255);

    // The close button under the help only takes the help away.
    tapClose();
    EXPECT_EQ(stored("hi_speed"), "4000");
    wait(OptionLayer::HELP_FADE_DURATION + 0.05);
    EXPECT_FALSE(help->isVisible());
    EXPECT_TRUE(options->isVisible());

    slide(HI_SPEED_Y, SLIDER_LEFT + 125);
    tapClose();
    EXPECT_EQ(stored("hi_speed"), "2500");
}

TEST_F(OptionLayerTest, InEnglishThereIsNoHelp) {
    enterSongSelection();
    OptionLayer* options = openOptions();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->getHelpButton(), nullptr);
    // The tap lands where the Japanese popup has its help button. The overlay node exists in both
    // languages, so it can be asked whether it stayed hidden.
    tapAt(-360, -170);
    wait(OptionLayer::HELP_FADE_DURATION + 0.05);
    EXPECT_FALSE(options->getHelpOverlay()->isVisible());
    // The help's place is dead: the close button still answers at once.
    tapClose();
    EXPECT_EQ(stored("hi_speed"), "4000");
}

}  // namespace
