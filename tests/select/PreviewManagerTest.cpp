/*
 * Calls the shared PreviewManager directly and checks each step in two ways: by the audio kit's
 * log entries for one preview file, and by what AudioManager reports as playing. The helper that
 * reads the log also empties it, so an expectation covers just the calls made since the previous
 * read. Adding or moving a read therefore changes what the next one sees.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/AudioManager.h"
#include "select/scene/PreviewManager.h"
#include "tests/select/PopupFixture.h"

using vexelLib::PreviewManager;

namespace {

const std::string PREVIEW = std::string(GAME_DATA_DIR) + "/SystemSound/Bgm/title.ogg";

class PreviewManagerTest : public selecttest::PopupTest {
protected:
    static vexelLib::AudioManager* audio() { return vexelLib::AudioManager::getInstance(); }
    // What happened to the preview since the last call: "play", "pause", ...
    static std::vector<std::string> previewEvents() {
        std::vector<std::string> out;
        for (const engine::AudioLogEntry& e : engine::AudioKitControl::log())
            if (e.name == PREVIEW && e.event != engine::AudioLogEntry::Event::Volume)
                out.push_back(engine::AudioLogEntry::eventName(e.event));
        // This empties the whole log, entries of other sounds included. Some tests call the helper
        // and drop its result just to discard events they don't check.
        engine::AudioKitControl::clearLog();
        return out;
    }
    using Events = std::vector<std::string>;
};

TEST_F(PreviewManagerTest, PauseAndResumeActOnThePlayingPreview) {
    PreviewManager* previews = PreviewManager::getInstance();
    EXPECT_TRUE(previews->isEnabled());
    previews->_play(PREVIEW);
    EXPECT_EQ(previewEvents(), Events{"play"});
    previews->pause();
    EXPECT_EQ(previewEvents(), Events{"pause"});
    previews->resume();
    EXPECT_EQ(previewEvents(), Events{"unpause"});
}

TEST_F(PreviewManagerTest, WhenDisabledNothingStartsOrResumesButPauseStillPauses) {
    PreviewManager* previews = PreviewManager::getInstance();
    previews->_play(PREVIEW);
    previewEvents();
    previews->setEnable(false);
    EXPECT_TRUE(previewEvents().empty());  // disabling alone stops nothing
    previews->pause();
    EXPECT_EQ(previewEvents(), Events{"pause"});
    previews->resume();
    EXPECT_TRUE(previewEvents().empty());
    previews->unload();
    // The events of the unload are discarded, so the empty list after the next _play speaks of
    // that call alone.
    previewEvents();
    previews->_play(PREVIEW);
    EXPECT_TRUE(previewEvents().empty());
    EXPECT_FALSE(audio()->isPlayingPreview());

    previews->setEnable(true);
    previews->_play(PREVIEW);
    EXPECT_EQ(previewEvents(), Events{"play"});
    previews->stop();
    EXPECT_FALSE(audio()->isPlayingPreview());
    EXPECT_TRUE(previews->getCurrentName().empty());
    EXPECT_TRUE(previews->getCurrentHash().empty());
}

}  // namespace

namespace {

TEST_F(PreviewManagerTest, WhilePausedAReadyPreviewWaitsForResumeAndAStopDropsIt) {
    PreviewManager* previews = PreviewManager::getInstance();
    // A pause with nothing playing still sets a hold: the _play that follows logs no event until
    // the resume.
    previews->pause();
    previews->_play(PREVIEW);
    EXPECT_TRUE(previewEvents().empty());
    EXPECT_FALSE(audio()->isPlayingPreview());
    previews->resume();
    EXPECT_EQ(previewEvents(), Events{"play"});
    EXPECT_TRUE(audio()->isPlayingPreview());

    previews->pause();
    previewEvents();
    previews->_play(PREVIEW);
    // The stop takes away the waiting preview, so this resume finds nothing to start, while the
    // same sequence without a stop started it above.
    previews->stop();
    previews->resume();
    EXPECT_FALSE(audio()->isPlayingPreview()) << "the stop came after it was ready";

    // A resume while disabled still lifts the hold.
    previews->pause();
    previews->setEnable(false);
    previews->resume();
    previews->setEnable(true);
    previews->_play(PREVIEW);
    EXPECT_TRUE(audio()->isPlayingPreview());
}

}  // namespace
