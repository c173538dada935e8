// The demo pack holds every font and sound the foundation library asks for by name.
#include <gtest/gtest.h>

#include <string>

#include "library/AudioManager.h"
#include "library/CustomLabel.h"
#include "library/LayoutUtil.h"
#include "library/Layouter.h"
#include "platform/audio/AudioKit.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/text/BMFontConfiguration.h"
#include "tests/library/LibraryTestSupport.h"

using vexelLib::AudioManager;
using vexelLib::Layouter;
using vexelLib::LayoutUtil;

namespace {

// The inherited SetUp puts the demo pack on the search paths and starts the audio kit on it, so
// the tests can use bare names and need no set-up of their own.
class LibraryAssetsTest : public libtest::DemoPackTest {};

TEST_F(LibraryAssetsTest, EveryFontOfBothTablesLoads) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The bound is a literal: values 0 to 25 are cast to the enum, so a font with a higher value
    // goes unchecked until the bound is raised.
    for (int value = 0; value < 26; ++value) {
        const auto font = static_cast<FontType>(value);
        for (const char* name : {LayoutUtil::bmFontFile(font), LayoutUtil::bmFontFallbackFile(font),
                                 Layouter::bmFontFile(font), Layouter::bmFontFallbackFile(font)}) {
            // A null entry means that this table names no file for the font, which is allowed; a
            // name without a file is not.
            if (!name) continue;
            const std::string path = files->fullPathForFilename(name);
            ASSERT_FALSE(path.empty()) << name;
            EXPECT_NE(engine::BMFontConfiguration::create(path), nullptr) << name;
        }
        EXPECT_TRUE(LayoutUtil::createBMFont(nullptr, font, "0", 0)->isBitmapFont()) << value;
        EXPECT_TRUE(Layouter::createBMFont(font, "0")->getLabel()->isBitmapFont()) << value;
    }
    EXPECT_FALSE(files->fullPathForFilename(LayoutUtil::SYSTEM_FONT_FILE).empty());
    EXPECT_TRUE(engine::BMFontConfiguration::getFailedFonts().empty());
}

TEST_F(LibraryAssetsTest, TheEffectBankAndTheSystemMusicLoad) {
    // The result is dropped because the call is made for what it leaves in the log. SetUp emptied
    // that log, so the entries read next date from here on.
    AudioManager::getInstance();
    for (const engine::AudioLogEntry& e : engine::AudioKitControl::log())
        EXPECT_NE(e.event, engine::AudioLogEntry::Event::LoadFailed) << e.name << ": " << e.note;
    CkBank* bank = CkBank::newBank(AudioManager::SE_BANK_PATH);
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->getNumSounds(), 10);
    // No track is stopped before the next begins, so the second and third also have to start while
    // another is playing.
    for (const char* music : {"SystemSound/Bgm/title.ogg", "SystemSound/Bgm/music_select.ogg",
                              "SystemSound/Bgm/timing.ogg"}) {
        AudioManager::getInstance()->playBgm(music, true, false);
        EXPECT_TRUE(AudioManager::getInstance()->isPlayingBgm()) << music;
    }
}

}  // namespace
