/*
 * Checks how volumes combine down a tree of mixers and what the audio log keeps of the calls a
 * game makes. The tests build mixers and sounds over short WAV files, move virtual time with step,
 * then read the getters or the log back. LogRecordsWhatWasHeardAndWhen compares absolute times and
 * the exact number of entries, so it needs a clock at zero and an empty log when it starts.
 */
#include <cmath>
#include <limits>
#include <string>

#include "tests/platform/AudioFixture.h"

using engine::AudioKitControl;
using engine::AudioLogEntry;
using Event = engine::AudioLogEntry::Event;

namespace {

class AudioMixerLogTest : public AudioFixture {};

TEST_F(AudioMixerLogTest, LoudnessMultipliesDownTheMixerTree) {
    writeWav("song.wav", 1000);
    CkMixer* master = CkMixer::getMaster();
    CkMixer* bgm = CkMixer::newMixer("bgm", master);
    CkMixer* se = CkMixer::newMixer("se", nullptr);  // null parent: the master
    CkMixer* inner = CkMixer::newMixer("inner", bgm);
    ASSERT_TRUE(master && bgm && se && inner);
    EXPECT_EQ(se->getParent(), master);
    EXPECT_EQ(master->getParent(), nullptr);
    EXPECT_FLOAT_EQ(bgm->getVolume(), 1.0f);

    CkSound* sound = CkSound::newStreamSound("song.wav");
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->getMixer(), master);
    master->setVolume(0.5f);
    bgm->setVolume(0.8f);
    inner->setVolume(0.5f);
    sound->setVolume(0.5f);
    sound->setMixer(inner);
    // Each mixed volume is the product up to the master: inner is 0.5 * 0.8 * 0.5 = 0.2, the sound
    // under it 0.5 * 0.2 = 0.1, and se, left at 1, shows the master's 0.5.
    EXPECT_FLOAT_EQ(inner->getMixedVolume(), 0.2f);
    EXPECT_FLOAT_EQ(sound->getMixedVolume(), 0.1f);
    EXPECT_FLOAT_EQ(se->getMixedVolume(), 0.5f);

    // A destroyed mixer hands its sounds and child mixers to its parent.
    bgm->destroy();
    EXPECT_EQ(inner->getParent(), master);
    inner->destroy();
    EXPECT_EQ(sound->getMixer(), master);
    // With bgm and inner gone their factors drop out, leaving 0.5 * 0.5.
    EXPECT_FLOAT_EQ(sound->getMixedVolume(), 0.25f);
    master->destroy();  // ignored
    EXPECT_EQ(CkMixer::getMaster(), master);
    // Moved to se first, so that the null mixer has something to change: the sound already hung
    // under the master.
    sound->setMixer(se);
    sound->setMixer(nullptr);
    EXPECT_EQ(sound->getMixer(), master);
}

TEST_F(AudioMixerLogTest, VolumesAreClampedToFull) {
    writeWav("song.wav", 1000);
    CkSound* sound = CkSound::newStreamSound("song.wav");
    CkMixer* mixer = CkMixer::newMixer("se", nullptr);
    ASSERT_TRUE(sound && mixer);
    // Comparisons with NaN are false, so a clamp made of plain comparisons can let it through;
    // here it must become 0. The last row shows that the next good value still takes effect.
    const struct {
        float given, kept;
    } cases[] = {{0.3f, 0.3f},
                 {-1.0f, 0.0f},
                 {2.0f, 1.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                 {1.0f, 1.0f}};
    for (const auto& c : cases) {
        sound->setVolume(c.given);
        mixer->setVolume(c.given);
        EXPECT_FLOAT_EQ(sound->getVolume(), c.kept) << c.given;
        EXPECT_FLOAT_EQ(mixer->getVolume(), c.kept) << c.given;
    }
}

TEST_F(AudioMixerLogTest, LogRecordsWhatWasHeardAndWhen) {
    writeWav("Bgm/title.wav", 300);
    CkMixer* bgm = CkMixer::newMixer("bgm", nullptr);
    CkSound* music = CkSound::newStreamSound("Bgm/title.wav");
    ASSERT_TRUE(bgm && music);
    music->setMixer(bgm);
    music->setLoopCount(0);

    step(100);
    bgm->setVolume(0.5f);
    music->play();
    step(100);
    music->setPaused(true);
    step(100);
    music->setPaused(false);
    music->setVolume(0.4f);
    step(100);
    CkSuspend();
    CkResume();
    music->stop();
    music->play();
    step(300);  // to its end

    struct Want {
        double time;
        Event event;
        const char* name;
        float volume, mixed, positionMs;
    };
    // Setting the mixer or the loop count leaves no entry. Stop keeps the position from before the
    // rewind: 100 ms up to the pause plus 100 ms after it, without the paused 100. End likewise
    // reports the full 300, not 0. The mixed volume falls from 0.5 to 0.4 * 0.5 = 0.2 once the
    // sound's own volume changes.
    const Want want[] = {
        {0.1, Event::MixerVolume, "bgm", 0.5f, 0.5f, 0.0f},
        {0.1, Event::Play, "Bgm/title.wav", 1.0f, 0.5f, 0.0f},
        {0.2, Event::Pause, "Bgm/title.wav", 1.0f, 0.5f, 100.0f},
        {0.3, Event::Unpause, "Bgm/title.wav", 1.0f, 0.5f, 100.0f},
        {0.3, Event::Volume, "Bgm/title.wav", 0.4f, 0.2f, 100.0f},
        {0.4, Event::Suspend, "", 0.0f, 0.0f, 0.0f},
        {0.4, Event::Resume, "", 0.0f, 0.0f, 0.0f},
        {0.4, Event::Stop, "Bgm/title.wav", 0.4f, 0.2f, 200.0f},
        {0.4, Event::Play, "Bgm/title.wav", 0.4f, 0.2f, 0.0f},
        {0.7, Event::End, "Bgm/title.wav", 0.4f, 0.2f, 300.0f},
    };
    const auto& log = AudioKitControl::log();
    // Must stop the test on a mismatch, as the loop indexes want by the log's size.
    ASSERT_EQ(log.size(), std::size(want));
    for (size_t i = 0; i < log.size(); ++i) {
        SCOPED_TRACE(log[i].toString());
        EXPECT_NEAR(log[i].time, want[i].time, 1e-9);
        EXPECT_EQ(log[i].event, want[i].event);
        EXPECT_EQ(log[i].name, want[i].name);
        EXPECT_FLOAT_EQ(log[i].volume, want[i].volume);
        EXPECT_FLOAT_EQ(log[i].mixedVolume, want[i].mixed);
        EXPECT_NEAR(log[i].positionMs, want[i].positionMs, 1e-3);
        if (log[i].event != Event::MixerVolume && log[i].event != Event::Suspend &&
            log[i].event != Event::Resume) {
            EXPECT_EQ(log[i].mixer, "bgm");
            EXPECT_EQ(log[i].loopCount, 0);
        }
    }
    EXPECT_EQ(log[1].toString(),
              "0.100000 play \"Bgm/title.wav\" mixer=bgm volume=1.0000 mixed=0.5000 pos=0.000 "
              "loop=0");

    AudioKitControl::clearLog();
    EXPECT_TRUE(AudioKitControl::log().empty());
}

TEST_F(AudioMixerLogTest, EveryEffectTriggerIsLoggedEvenWhilePlaying) {
    writeWav("Se/note.wav", 200);
    writeText("Se/se.ckb", R"({"sounds": [{"name": "note_se_01", "file": "note.wav"}]})");
    CkBank* bank = CkBank::newBank("Se/se.ckb");
    ASSERT_NE(bank, nullptr);
    CkSound* note = CkSound::newBankSound(bank, "note_se_01");
    ASSERT_NE(note, nullptr);
    note->play();
    step(1000.0 / 60.0);
    // The 200 ms note is still sounding after one frame, and no time passes between these two
    // calls, so their entries must share one time.
    note->play();
    note->play();
    const auto plays = logOf(Event::Play);
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[0].name, "note_se_01");
    EXPECT_EQ(plays[0].mixer, "master");
    EXPECT_DOUBLE_EQ(plays[1].time, plays[2].time);  // two taps in one frame show as such
}

}  // namespace
