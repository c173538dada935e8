/*
 * Drives AudioManager on the audio kit and checks what the kit logs: which file or effect starts
 * and stops, on which mixer and how loud. Time is virtual and moves only through step(), so
 * playing positions can be compared with exact numbers. Most tests act through audio(), then read
 * the log with events() or take(), which both empty it, so a check covers only what came after the
 * one before. Tests that delete a file between two calls use this to show whether a stream was
 * opened again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/tables/PrivateKVS.h"
#include "library/AudioManager.h"
#include "library/HostNatives.h"
#include "platform/audio/AudioKit.h"
#include "platform/engine/base/VirtualClock.h"
#include "platform/engine/files/FileUtils.h"
#include "tests/library/TempDir.h"

using engine::AudioKitControl;
using engine::AudioLogEntry;
using vexelLib::AudioManager;
namespace fs = std::filesystem;

namespace {

const std::string PACK = GAME_DATA_DIR;
// These names are relative to the pack and go with false as the last argument of playBgm. Paths
// returned by download() go with true. The lengths matter to the position checks below.
const std::string TITLE = "SystemSound/Bgm/title.ogg";          // 8 s
const std::string SELECT = "SystemSound/Bgm/music_select.ogg";  // 8 s
const std::string TIMING = "SystemSound/Bgm/timing.ogg";        // 2 s

// The kit initialised as the host activity does it, on the demo pack; a temp folder for
// file-system streams (downloaded songs and previews).
class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With an empty dir, the paths below would start at the root of the file system, so the
        // test stops here.
        ASSERT_FALSE(dir.empty());
        engine::VirtualClock::reset();
        // The player's settings live in a database of this test's own.
        fs::create_directories(dir + "/w");
        engine::FileUtils::getInstance()->setSearchPaths({PACK});
        engine::FileUtils::getInstance()->setWritablePath(dir + "/w/");
        AudioKitControl::setAssetResolver({});
        AudioKitControl::setPackageRoot(PACK);
        // The app's own JNI entry point sets up the kit, called as a plain function with null
        // arguments. The package root is set before it, and the log is cleared after it so that
        // tests start with an empty one.
        Java_jp_vexel_tessaroll_AppActivity_initCricket(nullptr, nullptr, nullptr);
        AudioKitControl::clearLog();
    }
    void TearDown() override {
        // The manager is dropped while the kit is still up, except after the shutdown test, where
        // the kit is already down and both calls must cope with that.
        AudioManager::purgeForTest();
        CkShutdown();
        murex::PrivateKVS::resetForTest();
        vexelLib::DataManager::resetInstancesForTest();
        engine::FileUtils::getInstance()->resetForTest();
    }

    // Fetched anew on each use, because purgeForTest() drops the instance and a kept pointer would
    // then dangle.
    static AudioManager* audio() { return AudioManager::getInstance(); }

    // A copy of a pack file in the temp folder, as a downloaded file would be.
    std::string download(const std::string& packPath, const std::string& name) {
        const std::string target = dir + "/" + name;
        fs::copy_file(PACK + "/" + packPath, target, fs::copy_options::overwrite_existing);
        return target;
    }

    // One frame of the given length: the clock moves on, then the kit updates.
    static void step(double ms) {
        // Takes milliseconds, while the clock counts in seconds: step(1500) advances it by 1.5. A
        // long step is still a single kit update, so step(8000) is one jump.
        engine::VirtualClock::advance(ms / 1000.0);
        CkUpdate();
    }

    // What the player would hear start and stop, as "event:file@mixer" (volume changes
    // left out).
    static std::string events() {
        std::string out;
        for (const AudioLogEntry& e : AudioKitControl::log()) {
            // Failed loads are skipped as well, so a file that cannot be opened leaves no text
            // here.
            if (e.event == AudioLogEntry::Event::Volume ||
                e.event == AudioLogEntry::Event::MixerVolume ||
                e.event == AudioLogEntry::Event::LoadFailed)
                continue;
            // Only the file name is kept: "SystemSound/Bgm/title.ogg" on the music mixer becomes
            // "play:title.ogg@bgm". An effect is logged under its plain name, as in
            // "play:click@se". Events of the whole kit have neither name nor mixer and end at the
            // colon, as in "suspend:".
            std::string line = std::string(AudioLogEntry::eventName(e.event)) + ":" +
                               fs::path(e.name).filename().string();
            if (!e.mixer.empty()) line += "@" + e.mixer;
            out += (out.empty() ? "" : " ") + line;
        }
        AudioKitControl::clearLog();
        return out;
    }

    // Gives the entries unfiltered, for tests that need the volume, mixer or loop count. They are
    // copied before the log is cleared, so they stay valid afterwards.
    static std::vector<AudioLogEntry> take() {
        std::vector<AudioLogEntry> log = AudioKitControl::log();
        AudioKitControl::clearLog();
        return log;
    }

    libtest::TempDir temp;
    // Must stay declared after temp, since members are initialised in the order of declaration and
    // this one reads temp.
    const std::string dir = temp.path();
};

// Both values come from the init call in SetUp. The buffer is in milliseconds, so 2000 is two
// seconds of audio.
TEST_F(AudioManagerTest, InitCricketEnlargesTheStreamBufferAndTaskQueue) {
    EXPECT_TRUE(AudioKitControl::isInitialised());
    EXPECT_EQ(AudioKitControl::config().streamBufferMs, 2000);
    EXPECT_EQ(AudioKitControl::config().maxAudioTasks, 2000);
}

TEST_F(AudioManagerTest, TheTenEffectsPlayOnTheEffectMixerAtTheirVolumes) {
    struct Case {
        std::function<void(AudioManager*)> play;
        const char* name;
        float volume;
    };
    // The short select sound takes its volume from the caller, and the title button plays at half
    // volume. The other eight play at full volume.
    const std::vector<Case> cases = {
        {[](AudioManager* a) { a->playBubuuSe(); }, "bubuu", 1.0f},
        {[](AudioManager* a) { a->playClickSe(); }, "click", 1.0f},
        {[](AudioManager* a) { a->playLevelDownSe(); }, "level_down_se", 1.0f},
        {[](AudioManager* a) { a->playLevelUpSe(); }, "level_up_se", 1.0f},
        {[](AudioManager* a) { a->playMusicSelectSe(); }, "music_select_se", 1.0f},
        {[](AudioManager* a) { a->playMusicSelectShortSe(0.2f); }, "music_select_short_se", 0.2f},
        {[](AudioManager* a) { a->playNoteSe(); }, "note_se_01", 1.0f},
        {[](AudioManager* a) { a->playNoteSe2(); }, "note_se_03", 1.0f},
        {[](AudioManager* a) { a->playTitleButtonSe(); }, "title_button", 0.5f},
        {[](AudioManager* a) { a->PlayUnlockSe(); }, "unlock", 1.0f},
    };
    // Creates the manager first, so that whatever its creation logs is cleared before the first
    // case.
    audio();
    AudioKitControl::clearLog();
    for (const Case& c : cases) {
        c.play(audio());
        const std::vector<AudioLogEntry> log = take();
        ASSERT_FALSE(log.empty()) << c.name;
        // Other entries may come before the play, so only the last one is checked. The assertion
        // above keeps back() from being called on an empty list.
        const AudioLogEntry& played = log.back();
        EXPECT_EQ(played.event, AudioLogEntry::Event::Play) << c.name;
        EXPECT_EQ(played.name, c.name);
        EXPECT_EQ(played.mixer, "se") << c.name;
        EXPECT_FLOAT_EQ(played.volume, c.volume) << c.name;
    }
}

// The second play gives no volume and still comes out at 0.2, so the value set by the first stays
// with the effect. An unknown name is ignored with or without a volume, and so is a null name.
TEST_F(AudioManagerTest, AnEffectVolumeStaysForLaterPlaysAndUnknownNamesPlayNothing) {
    audio()->playMusicSelectShortSe(0.2f);
    audio()->playSe("music_select_short_se");
    std::vector<AudioLogEntry> log = take();
    ASSERT_EQ(log.back().event, AudioLogEntry::Event::Play);
    EXPECT_FLOAT_EQ(log.back().volume, 0.2f);
    audio()->playSe("fanfare");
    audio()->playSe("fanfare", 0.5f);
    audio()->playSe(nullptr);
    EXPECT_EQ(events(), "");
}

TEST_F(AudioManagerTest, EffectsMissingFromTheBankAreNotStored) {
    struct Case {
        const char* name;
        const char* bank;  // the bank file's text, or nullptr for no bank at all
        const char* expected;
    };
    // In the second case the bank maps "click" to a file called c.wav, and the log shows the name
    // from the bank, not the file.
    const std::vector<Case> cases = {
        {"no bank", nullptr, ""},
        {"a bank with only the click", R"({"sounds": [{"name": "click", "file": "c.wav"}]})",
         "play:click@se"},
    };
    for (const Case& c : cases) {
        const std::string root = dir + "/" + c.name;
        fs::create_directories(root + "/SystemSound/Se");
        if (c.bank) {
            std::ofstream(root + "/" + AudioManager::SE_BANK_PATH) << c.bank;
            fs::copy_file(PACK + "/SystemSound/Se/click.wav", root + "/SystemSound/Se/c.wav");
        }
        // The bank is read when the manager is created. The old manager therefore has to go and
        // the root has to change before audio() is called, or the effects of the earlier bank
        // would still be there.
        AudioManager::purgeForTest();
        AudioKitControl::setPackageRoot(root);
        ::testing::internal::CaptureStderr();  // the kit reports what it could not load
        audio();
        ::testing::internal::GetCapturedStderr();
        // Removes what the creation logged, so that only the four plays below count.
        AudioKitControl::clearLog();
        audio()->playBubuuSe();
        audio()->playTitleButtonSe();
        audio()->playClickSe();
        audio()->playMusicSelectShortSe(0.3f);
        EXPECT_EQ(events(), c.expected) << c.name;
    }
}

TEST_F(AudioManagerTest, MusicPlaysOnTheMusicMixerAndReportsItsPosition) {
    audio()->playBgm(TITLE, true, false);
    std::vector<AudioLogEntry> log = take();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().event, AudioLogEntry::Event::Play);
    EXPECT_EQ(log.back().name, TITLE);
    EXPECT_EQ(log.back().mixer, "bgm");
    // A loop count of -1 means endless.
    EXPECT_EQ(log.back().loopCount, -1);
    EXPECT_TRUE(audio()->isPlayingBgm());
    EXPECT_EQ(audio()->getCurrentBgmName(), TITLE);
    step(1500);
    EXPECT_FLOAT_EQ(audio()->getPlayingPosition(), 1.5f);
    // 1.5 s and 8 s make 9.5 s; less one full length of 8 s, the position is 1.5 s again.
    step(8000);  // an endless loop wraps
    EXPECT_FLOAT_EQ(audio()->getPlayingPosition(), 1.5f);
    EXPECT_TRUE(audio()->isPlayingBgm());

    audio()->playBgm(TIMING, false, false);
    EXPECT_EQ(events(), "stop:title.ogg@bgm play:timing.ogg@bgm");
    // The file lasts 2 s, so 2.5 s is past its end. The position then falls back to 0 and does not
    // stay at 2.
    step(2500);  // once only
    EXPECT_FALSE(audio()->isPlayingBgm());
    EXPECT_FLOAT_EQ(audio()->getPlayingPosition(), 0.0f);
}

TEST_F(AudioManagerTest, PlayingTheSameMusicAgainRestartsTheLoadedStream) {
    const std::string song = download(SELECT, "song.ogg");
    audio()->playBgm(song, false, true);
    step(1000);
    fs::remove(song);  // a second open would now fail
    audio()->playBgm(song, false, true);
    // The second play stops the stream and starts it from the beginning, which is why the position
    // is 0 after a second of playing.
    EXPECT_EQ(events(), "play:song.ogg@bgm stop:song.ogg@bgm play:song.ogg@bgm");
    EXPECT_TRUE(audio()->isPlayingBgm());
    EXPECT_FLOAT_EQ(audio()->getPlayingPosition(), 0.0f);

    // Stopping keeps the stream loaded. The file is already deleted, so the play below can only
    // work with that stream.
    audio()->stopBgm();
    EXPECT_FALSE(audio()->isPlayingBgm());
    EXPECT_FLOAT_EQ(audio()->getPlayingPosition(), 0.0f);
    audio()->playBgm(song, true, true);  // still loaded
    EXPECT_TRUE(audio()->isPlayingBgm());
}

// The file is deleted after the first load, so the second load and the play must both use the
// stream already open.
TEST_F(AudioManagerTest, LoadBgmOpensOnceAndPlaysNothing) {
    const std::string song = download(SELECT, "song.ogg");
    audio()->loadBgm(song, true);
    EXPECT_EQ(events(), "");
    EXPECT_FALSE(audio()->isPlayingBgm());
    fs::remove(song);
    audio()->loadBgm(song, true);
    audio()->playBgm(song, false, true);
    EXPECT_EQ(events(), "play:song.ogg@bgm");
}

TEST_F(AudioManagerTest, UnloadCurrentBgmDestroysTheLastStartedMusicOnce) {
    const std::string song = download(SELECT, "song.ogg");
    audio()->playBgm(song, false, true);
    // Stopping does not make the manager forget the music: the unload that follows still finds it.
    audio()->stopBgm();
    audio()->unloadCurrentBgm();
    fs::remove(song);
    audio()->unloadCurrentBgm();  // nothing left to do
    AudioKitControl::clearLog();
    ::testing::internal::CaptureStderr();
    audio()->playBgm(song, false, true);  // must open again, and the file is gone
    ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(audio()->isPlayingBgm());
    // The name outlives both the unload and the failed play. Previews differ here, as unloading
    // one empties its name.
    EXPECT_EQ(audio()->getCurrentBgmName(), song);
}

TEST_F(AudioManagerTest, UnloadingTheCurrentMusicLeavesNoCurrentMusic) {
    audio()->playBgm(TITLE, true, false);
    step(500);
    audio()->unloadBgm(TITLE);
    EXPECT_FALSE(audio()->isPlayingBgm());
    EXPECT_FLOAT_EQ(audio()->getPlayingPosition(), 0.0f);
    // With the stream destroyed, these four calls must find nothing to act on, and the kit update
    // after them must not meet the old stream.
    audio()->pauseBgm();
    audio()->resumeBgm();
    audio()->stopBgm();
    audio()->unloadCurrentBgm();
    step(500);
    audio()->playBgm(TITLE, true, false);  // opens it again
    EXPECT_TRUE(audio()->isPlayingBgm());
}

TEST_F(AudioManagerTest, MusicThatCannotBeOpenedPlaysNothing) {
    audio()->playBgm(TITLE, true, false);
    AudioKitControl::clearLog();
    ::testing::internal::CaptureStderr();
    audio()->playBgm("SystemSound/Bgm/missing.ogg", true, false);
    ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(audio()->isPlayingBgm());
    EXPECT_FLOAT_EQ(audio()->getPlayingPosition(), 0.0f);
    // A failed open leaves the earlier name in place, although nothing is playing any more. A
    // failed preview does record its own name.
    EXPECT_EQ(audio()->getCurrentBgmName(), TITLE);
}

TEST_F(AudioManagerTest, PauseAndResumeTheMusicAndTheWholeKit) {
    audio()->pauseBgm();  // no music: nothing
    audio()->playBgm(TITLE, true, false);
    step(1000);
    audio()->pauseBgm();
    step(1000);
    audio()->resumeBgm();
    step(1000);
    // Of the three seconds stepped, the one spent paused does not count: 1 + 1 = 2 s. The
    // suspended second below is left out in the same way, giving 3 s. Both stay under the 8 s of
    // the title, so no loop wraps the result.
    EXPECT_FLOAT_EQ(audio()->getPlayingPosition(), 2.0f);
    audio()->pauseAll();
    step(1000);
    audio()->resumeAll();
    step(1000);
    EXPECT_FLOAT_EQ(audio()->getPlayingPosition(), 3.0f);
    EXPECT_EQ(events(),
              "play:title.ogg@bgm pause:title.ogg@bgm unpause:title.ogg@bgm suspend: resume:");
}

TEST_F(AudioManagerTest, Volumes) {
    const std::string preview = download(SELECT, "preview.ogg");
    audio()->playBgm(TITLE, true, false);
    audio()->playPreview(preview, true);
    AudioKitControl::clearLog();
    // The music volume also governs previews, while effects keep their own. The sounds are started
    // again after the change because the loop below reads the volume from play entries.
    audio()->setBgmVolume(0.5f);
    audio()->playClickSe();
    audio()->playBgm(TITLE, true, false);
    audio()->playPreview(preview, true);
    // Starting at -1 makes a check fail if its mixer logged no play at all.
    float music = -1, previewVolume = -1, effect = -1;
    for (const AudioLogEntry& e : AudioKitControl::log()) {
        if (e.event != AudioLogEntry::Event::Play) continue;
        if (e.mixer == "bgm") music = e.mixedVolume;
        if (e.mixer == "preview") previewVolume = e.mixedVolume;
        if (e.mixer == "se") effect = e.mixedVolume;
    }
    EXPECT_FLOAT_EQ(music, 0.5f);
    EXPECT_FLOAT_EQ(previewVolume, 0.5f);
    EXPECT_FLOAT_EQ(effect, 1.0f);
    EXPECT_FLOAT_EQ(audio()->getBgmVolume(), 0.5f);
    audio()->setSeVolume(0.25f);
    EXPECT_FLOAT_EQ(audio()->getSeVolume(), 0.25f);

    // A new player's settings: full music, effects at 0.7.
    audio()->updateVolume();
    // The 0.5 and 0.25 set above are gone: updateVolume() takes both values from the stored
    // settings, and the setters had not saved theirs.
    EXPECT_FLOAT_EQ(audio()->getBgmVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio()->getSeVolume(), 0.7f);

    // What the option screen saved.
    murex::PrivateKVS::getInstance()->setBgmVolume(0.4f);
    murex::PrivateKVS::getInstance()->setSeVolume(0.3f);
    audio()->updateVolume();
    EXPECT_FLOAT_EQ(audio()->getBgmVolume(), 0.4f);
    EXPECT_FLOAT_EQ(audio()->getSeVolume(), 0.3f);
    AudioKitControl::clearLog();
    audio()->playPreview(preview, true);
    // The preview follows the saved music volume of 0.4, not the 0.3 for effects.
    EXPECT_FLOAT_EQ(AudioKitControl::log().back().mixedVolume, 0.4f);
}

TEST_F(AudioManagerTest, OnePreviewAtATime) {
    const std::string first = download(SELECT, "first.ogg");
    const std::string second = download(TIMING, "second.ogg");
    audio()->playPreview(first, true);
    std::vector<AudioLogEntry> log = take();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().mixer, "preview");
    EXPECT_EQ(log.back().loopCount, -1);
    EXPECT_TRUE(audio()->isPlayingPreview());
    audio()->playPreview(second, false);
    EXPECT_EQ(events(), "stop:first.ogg@preview play:second.ogg@preview");
    // Music would restart its loaded stream here.
    audio()->playPreview(second, true);  // the same path opens afresh
    EXPECT_EQ(events(), "stop:second.ogg@preview play:second.ogg@preview");
    audio()->pausePreview();
    audio()->resumePreview();
    audio()->stopPreview();
    EXPECT_EQ(events(),
              "pause:second.ogg@preview unpause:second.ogg@preview stop:second.ogg@preview");
    EXPECT_FALSE(audio()->isPlayingPreview());
    audio()->unloadCurrentPreview();
    EXPECT_EQ(audio()->getCurrentPreviewName(), "");
    audio()->unloadCurrentPreview();
    audio()->stopPreview();
    // The three calls since the last check log a single stop between them, so repeating an unload
    // or a stop adds nothing.
    EXPECT_EQ(events(), "stop:second.ogg@preview");
}

TEST_F(AudioManagerTest, APreviewThatCannotBeOpenedBlocksOnlyItsOwnPath) {
    const std::string good = download(SELECT, "good.ogg");
    const std::string bad = dir + "/bad.ogg";
    ::testing::internal::CaptureStderr();
    audio()->playPreview(bad, true);
    EXPECT_FALSE(audio()->isPlayingPreview());
    // The name is recorded even though the open failed, and that is what makes the next call with
    // the same path do nothing.
    EXPECT_EQ(audio()->getCurrentPreviewName(), bad);
    download(SELECT, "bad.ogg");  // even once the file is there, the name blocks it
    audio()->playPreview(bad, true);
    ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(audio()->isPlayingPreview());
    AudioKitControl::clearLog();
    // A different path gets past the block, as the recorded name no longer matches.
    audio()->playPreview(good, true);
    EXPECT_EQ(events(), "play:good.ogg@preview");
}

TEST_F(AudioManagerTest, AfterShutdownEveryCallDoesNothing) {
    audio()->playBgm(TITLE, true, false);
    audio()->playPreview(download(SELECT, "p.ogg"), true);
    // This takes down the kit itself, not just the manager. The calls below still reach a live
    // manager, and each must cope with having no kit.
    audio()->shutdown();
    EXPECT_FALSE(AudioKitControl::isInitialised());
    audio()->playClickSe();
    audio()->playBgm(TITLE, true, false);
    audio()->pauseBgm();
    audio()->unloadCurrentBgm();
    audio()->playPreview(dir + "/p.ogg", true);
    audio()->setBgmVolume(0.3f);
    EXPECT_FALSE(audio()->isPlayingBgm());
    EXPECT_FLOAT_EQ(audio()->getPlayingPosition(), 0.0f);
    // The 0.3 set above is not kept: without the kit, the getter gives 0.
    EXPECT_FLOAT_EQ(audio()->getBgmVolume(), 0.0f);
}

}  // namespace
