#pragma once

// The widgets' world: the library test fixture plus the demo pack on the search paths,
// its six sheets loaded, the audio kit started on it (for the click effect) and the
// layout band at 960 x 540.

#include <string>

#include "library/AudioManager.h"
#include "library/LayoutUtil.h"
#include "platform/audio/AudioKit.h"
#include "platform/engine/BMFontConfiguration.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "tests/library/LibraryTestSupport.h"

namespace libtest {

class WidgetTest : public LibraryTest {
public:
    void SetUp() override {
        LibraryTest::SetUp();
        engine::FileUtils::getInstance()->setSearchPaths({GAME_DATA_DIR});
        for (const char* sheet :
             {"Common", "Top", "MusicSelect", "MusicPlay", "MusicPlayResult", "MusicPlayPause"})
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(std::string(sheet) +
                                                                             "/sprites.plist");
        engine::AudioKitControl::setAssetResolver({});
        engine::AudioKitControl::setPackageRoot(GAME_DATA_DIR);
        Java_jp_vexel_tessaroll_AppActivity_initCricket(nullptr, nullptr, nullptr);
        engine::AudioKitControl::clearLog();
        vexelLib::LayoutUtil::setScreenSize(engine::Size(960, 540));
    }
    void TearDown() override {
        // Every frame a widget asked for is in the demo pack (tests name missing ones
        // "no_such...").
        for (const std::string& name :
             engine::SpriteFrameCache::getInstance()->getMissingFrameNames())
            EXPECT_EQ(name.rfind("no_such", 0), 0u) << "not in the demo pack: " << name;
        LibraryTest::TearDown();
        vexelLib::LayoutUtil::resetForTests();
        vexelLib::AudioManager::resetForTests();
        CkShutdown();
        engine::AutoreleasePool::getInstance().clear();
        engine::SpriteFrameCache::getInstance()->resetForTest();
        engine::TextureCache::getInstance()->resetForTest();
        engine::BMFontConfiguration::resetForTest();
        engine::FileUtils::getInstance()->resetForTest();
    }

    // Click effects played since the last call.
    static int clicks() {
        int n = 0;
        for (const engine::AudioLogEntry& e : engine::AudioKitControl::log())
            if (e.event == engine::AudioLogEntry::Event::Play && e.name == "click") ++n;
        engine::AudioKitControl::clearLog();
        return n;
    }

    // A touch that begins and ends at one point, delivered at once.
    void tap(float x, float y, int id = 1) {
        began(id, x, y);
        ended(id, x, y);
    }
};

}  // namespace libtest
