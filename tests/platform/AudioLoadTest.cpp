/*
 * Checks which streams and banks load, which are refused with null and a LoadFailed entry, and how
 * the kit behaves before its start and after its shutdown. Most tests write files through the
 * fixture, load them and compare the result with the log. Bad input runs as tables of cases, one
 * test per row. The lifecycle test does without the fixture, whose SetUp would already have
 * started the kit.
 */
#include <unistd.h>

#include <string>

#include "tests/platform/AudioFixture.h"

using engine::AudioKitControl;
using engine::AudioLogEntry;

namespace {

class AudioLoadTest : public AudioFixture {};

// File names are taken from the bank's own folder: for Se/system_se.ckb, "note.ogg" means
// Se/note.ogg.
const char* GOOD_BANK = R"({"sounds": [
    {"name": "click", "file": "click.wav"},
    {"name": "note_se_01", "file": "note.ogg"}
]})";

struct BadStreamCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters and
    // digits.
    const char* name;
    const char* path;
    bool inFixture;  // the path is taken under the fixture folder, as a full path
    CkPathType type;
    int offset;
};

// GoogleTest finds this by argument type, so it must stay in the same namespace as the struct.
// Without it a failure would print the struct's raw bytes.
void PrintTo(const BadStreamCase& c, std::ostream* os) { *os << c.name; }

// The package is the fixture's "pkg" folder; "outside.wav" is good audio beside it.
class AudioBadStreamTest : public AudioFixture,
                           public ::testing::WithParamInterface<BadStreamCase> {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        // Must follow the base SetUp, which makes the whole temp folder the package; outside.wav
        // would otherwise lie inside it.
        AudioKitControl::setPackageRoot(path("pkg"));
        writeText("pkg/notaudio.ogg", "this is a text file, not an Ogg stream\n");
        writeWav("pkg/Bgm/ok.wav", 100);
        writeWav("outside.wav", 100);
        writeWav("empty.wav", 0);
        // Writing a file inside it is what makes "dir" exist as a folder, for the Folder case.
        writeText("dir/.keep", "");
    }
};

TEST_P(AudioBadStreamTest, GivesNullAndLogsWhy) {
    const BadStreamCase& c = GetParam();
    // The local being declared already hides the method of the same name, hence this->.
    const std::string path = c.inFixture ? this->path(c.path) : std::string(c.path);
    EXPECT_EQ(CkSound::newStreamSound(path.c_str(), c.type, c.offset, 0, nullptr), nullptr);
    const auto failed = logOf(AudioLogEntry::Event::LoadFailed);
    ASSERT_EQ(failed.size(), 1u);
    // The log keeps the path as the caller gave it, not a resolved one.
    EXPECT_EQ(failed[0].name, path);
    EXPECT_FALSE(failed[0].note.empty());
}

// The last three rows name playable audio, so only the path or the offset can be the reason for
// null. From pkg, "Bgm/../../outside.wav" steps into Bgm, back to pkg, then up to the fixture
// folder, where the file does exist. AbsoluteAssetPath hands the full path of that same file to
// the asset type.
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioBadStreamTest,
    ::testing::Values(BadStreamCase{"MissingAsset", "Bgm/missing.ogg", false, kCkPathType_Asset, 0},
                      BadStreamCase{"MissingFile", "missing.ogg", true, kCkPathType_FileSystem, 0},
                      BadStreamCase{"TextRenamedOgg", "notaudio.ogg", false, kCkPathType_Asset, 0},
                      BadStreamCase{"NoSamples", "empty.wav", true, kCkPathType_FileSystem, 0},
                      BadStreamCase{"Folder", "dir", true, kCkPathType_FileSystem, 0},
                      BadStreamCase{"EmptyPath", "", false, kCkPathType_Asset, 0},
                      BadStreamCase{"AssetOutsideThePackage", "Bgm/../../outside.wav", false,
                                    kCkPathType_Asset, 0},
                      BadStreamCase{"AbsoluteAssetPath", "outside.wav", true, kCkPathType_Asset, 0},
                      BadStreamCase{"RegionInsideAFile", "Bgm/ok.wav", false, kCkPathType_Asset,
                                    44}),
    [](const ::testing::TestParamInfo<BadStreamCase>& info) { return info.param.name; });

// The package root is the fixture folder here, so the relative asset path and the full path meet
// in one file. Its 1200 frames at 1000 Hz are 1200 ms.
TEST_F(AudioLoadTest, AssetAndFileSystemPathsOpenTheSameFile) {
    writeWav("Bgm/title.wav", 1200);
    CkSound* asset = CkSound::newStreamSound("Bgm/title.wav", kCkPathType_Asset);
    CkSound* file = CkSound::newStreamSound(path("Bgm/title.wav").c_str(), kCkPathType_FileSystem);
    ASSERT_TRUE(asset && file);
    EXPECT_FLOAT_EQ(asset->getLengthMs(), 1200.0f);
    EXPECT_FLOAT_EQ(file->getLengthMs(), 1200.0f);
    // A package path is not a file-system path: relative to the working directory it is
    // not there.
    EXPECT_EQ(CkSound::newStreamSound("Bgm/title.wav", kCkPathType_FileSystem), nullptr);
}

TEST_F(AudioLoadTest, TheHostsResolverDecidesWherePackageAssetsAre) {
    writeWav("elsewhere/real.wav", 700);
    std::string asked;
    // An empty answer means the asset is not there, which is how other.ogg comes to give null
    // below. The lambda holds references to this test's locals, so it has to be unset before they
    // go.
    AudioKitControl::setAssetResolver([&](const std::string& assetPath) {
        asked = assetPath;
        return assetPath == "SystemSound/Bgm/title.ogg" ? path("elsewhere/real.wav")
                                                        : std::string();
    });
    CkSound* sound = CkSound::newStreamSound("SystemSound/Bgm/title.ogg");
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(asked, "SystemSound/Bgm/title.ogg");
    EXPECT_FLOAT_EQ(sound->getLengthMs(), 700.0f);
    // The sound is named after the asset path it was asked for, not after real.wav.
    EXPECT_STREQ(sound->getName(), "SystemSound/Bgm/title.ogg");
    EXPECT_EQ(CkSound::newStreamSound("SystemSound/Bgm/other.ogg"), nullptr);
    // The earlier loads filled this in; cleared, it shows whether the resolver is called again.
    asked.clear();
    EXPECT_EQ(CkSound::newStreamSound("SystemSound/../SystemSound/Bgm/title.ogg"), nullptr);
    EXPECT_EQ(asked, "");  // refused before the resolver is asked
    // An empty resolver brings back the plain lookup under the package root.
    AudioKitControl::setAssetResolver({});
    EXPECT_EQ(AudioKitControl::resolveAsset("elsewhere/real.wav"), path("elsewhere/real.wav"));
}

TEST_F(AudioLoadTest, BankGivesItsNamedEffects) {
    writeWav("Se/click.wav", 80);
    writeOgg("Se/note.ogg", 4410);
    writeText("Se/system_se.ckb", GOOD_BANK);
    CkBank* bank = CkBank::newBank("Se/system_se.ckb", kCkPathType_Asset, 0, 0);
    ASSERT_NE(bank, nullptr);
    ASSERT_EQ(bank->getNumSounds(), 2);
    EXPECT_STREQ(bank->getSoundName(0), "click");
    EXPECT_STREQ(bank->getSoundName(1), "note_se_01");
    // Valid indexes are 0 and 1; one past the end gives null.
    EXPECT_EQ(bank->getSoundName(2), nullptr);
    EXPECT_EQ(CkSound::newBankSound(bank, "bubuu"), nullptr);
    EXPECT_EQ(CkSound::newBankSound(nullptr, "click"), nullptr);

    CkSound* click = CkSound::newBankSound(bank, "click");
    CkSound* note = CkSound::newBankSound(bank, "note_se_01");
    ASSERT_TRUE(click && note);
    EXPECT_FALSE(click->isStream());
    EXPECT_FLOAT_EQ(click->getLengthMs(), 80.0f);
    EXPECT_NEAR(note->getLengthMs(), 100.0f, 0.01f);
    // An effect plays once and ends; it outlives its bank.
    bank->destroy();
    // The effect lasts 80 ms, so it still plays at 50 ms and has ended by 100 ms.
    click->play();
    step(50);
    EXPECT_TRUE(click->isPlaying());
    step(50);
    EXPECT_FALSE(click->isPlaying());
}

TEST_F(AudioLoadTest, BankListingAMissingFileLoadsWithoutThatEffect) {
    writeWav("Se/click.wav", 80);
    writeText("Se/system_se.ckb", GOOD_BANK);  // note.ogg is not there
    CkBank* bank = CkBank::newBank("Se/system_se.ckb");
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->getNumSounds(), 1);
    EXPECT_NE(CkSound::newBankSound(bank, "click"), nullptr);
    EXPECT_EQ(CkSound::newBankSound(bank, "note_se_01"), nullptr);
    // The one entry is filed under the bank's path; the note tells which effect and which file
    // were at fault.
    const auto failed = logOf(AudioLogEntry::Event::LoadFailed);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].name, "Se/system_se.ckb");
    EXPECT_NE(failed[0].note.find("note_se_01"), std::string::npos) << failed[0].note;
    EXPECT_NE(failed[0].note.find("note.ogg"), std::string::npos) << failed[0].note;
}

TEST_F(AudioLoadTest, BankEntriesThatAreBrokenAreLeftOut) {
    writeWav("Se/click.wav", 80);
    // Good audio, and still inside the package, so the "escape" entry is left out for leaving the
    // bank's folder Se, not because the file is missing or bad.
    writeWav("secret.wav", 80);
    writeText("Se/notaudio.wav", "text");
    writeText("Se/bank.ckb", R"({"sounds": [
        {"name": "click", "file": "click.wav"},
        {"name": "click", "file": "click.wav"},
        {"name": "escape", "file": "../secret.wav"},
        {"name": "absolute", "file": "/etc/passwd"},
        {"name": "text", "file": "notaudio.wav"},
        {"name": 7, "file": "click.wav"},
        "click"
    ]})");
    CkBank* bank = CkBank::newBank("Se/bank.ckb");
    ASSERT_NE(bank, nullptr);
    ASSERT_EQ(bank->getNumSounds(), 1);
    EXPECT_STREQ(bank->getSoundName(0), "click");
    // Seven entries less the one that loads: each left out gets its own log entry, the repeated
    // "click" included.
    EXPECT_EQ(logOf(AudioLogEntry::Event::LoadFailed).size(), 6u);
}

struct BadBankCase {
    const char* name;
    const char* text;           // null: no file at all
    // Owns its text, because a pointer into the string nestedBank() returns would dangle once that
    // temporary is gone.
    std::string longText = "";  // used when text is ""
};

// Builds a bank with a valid, empty sounds list and a chain of objects beside it, so depth is the
// only thing wrong. The outer object adds one level: nestedBank(2) gives {"sounds": [], "x":
// {"a":{"a":1}}}, three deep, closed by levels + 1 braces.
std::string nestedBank(int levels) {
    std::string text = R"({"sounds": [], "x": )";
    for (int i = 0; i < levels; ++i) text += R"({"a":)";
    return text + "1" + std::string(static_cast<size_t>(levels) + 1, '}');
}

void PrintTo(const BadBankCase& c, std::ostream* os) { *os << c.name; }

class AudioBadBankTest : public AudioFixture, public ::testing::WithParamInterface<BadBankCase> {};

TEST_P(AudioBadBankTest, GivesNull) {
    const BadBankCase& c = GetParam();
    // Null writes no file, "" takes longText, and other text is written as it stands.
    if (c.text) writeText("Se/system_se.ckb", *c.text ? std::string(c.text) : c.longText);
    EXPECT_EQ(CkBank::newBank("Se/system_se.ckb"), nullptr);
    // A bank refused as a whole logs once, whatever its entries hold.
    EXPECT_EQ(logOf(AudioLogEntry::Event::LoadFailed).size(), 1u);
}

// A double ends near 1.8e308, so 1e999 and -1e400 do not fit. Such a number refuses the whole
// bank, even under a key beside the list, where a broken entry would only be left out. The 11000
// levels must end in null rather than use up the stack, and nestedBank(32), 33 levels with the
// outer object, is already too deep.
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioBadBankTest,
    ::testing::Values(BadBankCase{"Missing", nullptr}, BadBankCase{"NotJson", "click click.wav"},
                      BadBankCase{"NoSoundsList", R"({"effects": []})"},
                      BadBankCase{"SoundsNotAList", R"({"sounds": {"click": "click.wav"}})"},
                      BadBankCase{"NotAnObject", "[]"},
                      BadBankCase{"NumberBeyondDouble", R"({"sounds": [], "gain": 1e999})"},
                      BadBankCase{"EntryNumberBeyondDouble",
                                  R"({"sounds": [{"name": "click", "file": "click.wav",
                                                  "volume": -1e400}]})"},
                      BadBankCase{"ElevenThousandObjectsDeep", "", nestedBank(11000)},
                      BadBankCase{"ThirtyThreeLevels", "", nestedBank(32)}),
    [](const ::testing::TestParamInfo<BadBankCase>& info) { return info.param.name; });

TEST_F(AudioLoadTest, FileSystemBankReadsItsEffectsBesideIt) {
    writeWav("dl/click.wav", 80);
    writeText("dl/bank.ckb", R"({"sounds": [{"name": "click", "file": "click.wav"}]})");
    CkBank* bank = CkBank::newBank(path("dl/bank.ckb").c_str(), kCkPathType_FileSystem);
    ASSERT_NE(bank, nullptr);
    EXPECT_NE(CkSound::newBankSound(bank, "click"), nullptr);
    // The same good bank gives null when the last argument is 10, so the refusal comes from the
    // argument and not the file.
    EXPECT_EQ(CkBank::newBank(path("dl/bank.ckb").c_str(), kCkPathType_FileSystem, 0, 10), nullptr);
}

TEST(AudioKitLifecycle, NothingIsMadeBeforeInitOrAfterShutdown) {
    // The process id keeps test runs that share the temp folder apart.
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("audio-life-" + std::to_string(::getpid())))
            .string();
    std::filesystem::create_directories(dir);
    {
        // There is no fixture to call, so the 100 ms WAV is written by hand. The block ends before
        // the kit is used, with the file closed.
        SF_INFO info = {};
        info.samplerate = 1000;
        info.channels = 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* file = sf_open((dir + "/a.wav").c_str(), SFM_WRITE, &info);
        ASSERT_NE(file, nullptr);
        short silence[100] = {};
        sf_write_short(file, silence, 100);
        sf_close(file);
    }
    const std::string wav = dir + "/a.wav";
    // The second round's opening checks run after the first round's CkShutdown, so the same lines
    // cover both "before" and "after", and the rest shows that the kit can start again.
    for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(engine::AudioKitControl::isInitialised());
        EXPECT_EQ(CkMixer::getMaster(), nullptr);
        EXPECT_EQ(CkMixer::newMixer("bgm", nullptr), nullptr);
        // The file exists and is good, so null can only come from the kit not running.
        EXPECT_EQ(CkSound::newStreamSound(wav.c_str(), kCkPathType_FileSystem), nullptr);
        // With no kit running these three must simply return; getting past them is the check.
        CkUpdate();
        CkSuspend();
        CkResume();

        CkConfig config(nullptr, nullptr);
        EXPECT_EQ(config.streamBufferMs, 500);
        EXPECT_EQ(config.maxAudioTasks, 500);
        // Values other than the defaults of 500, so the checks after CkInit can tell that this
        // config was taken.
        config.streamBufferMs = 2000;
        config.maxAudioTasks = 2000;
        ASSERT_TRUE(CkInit(config));
        EXPECT_EQ(engine::AudioKitControl::config().streamBufferMs, 2000);
        EXPECT_EQ(engine::AudioKitControl::config().maxAudioTasks, 2000);
        CkMixer* master = CkMixer::getMaster();
        ASSERT_NE(master, nullptr);
        EXPECT_TRUE(CkInit(nullptr));  // a second start changes nothing
        // The same pointer shows that the running kit was kept, and 2000 below that its config was
        // too.
        EXPECT_EQ(CkMixer::getMaster(), master);
        EXPECT_EQ(engine::AudioKitControl::config().streamBufferMs, 2000);

        // Left for CkShutdown to free (the leak checker watches).
        CkMixer* bgm = CkMixer::newMixer("bgm", master);
        CkSound* sound = CkSound::newStreamSound(wav.c_str(), kCkPathType_FileSystem);
        ASSERT_TRUE(bgm && sound);
        sound->setMixer(bgm);
        // Shutdown thus meets a sound that is still playing through a mixer other than the master.
        sound->play();
        CkShutdown();
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
