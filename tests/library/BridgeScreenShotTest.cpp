/*
 * Takes screenshots of a one-colour scene through ImageUtility and checks the file names, the
 * moment of the callback and the outcome of a failed capture. saveScreenShot only places a
 * request; the file and the callback come with the next Director::runFrame, so each test shoots
 * first and then runs a frame. The number in the file name comes from the static
 * ImageUtility::count, which the base fixture sets to 0 before each test.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "library/ImageUtility.h"
#include "platform/engine/nodes/Layer.h"
#include "platform/engine/nodes/Scene.h"
#include "platform/engine/rendering/ScreenCapture.h"
#include "tests/library/BridgeTestSupport.h"

namespace fs = std::filesystem;
using engine::Director;
using engine::ScreenCapture;
using vexelLib::ImageUtility;

namespace {

class BridgeScreenShotTest : public bridgetest::BridgeFixture {
protected:
    void SetUp() override {
        BridgeFixture::SetUp();
        // Comes after the base SetUp, which creates this directory and fills in its path.
        ScreenCapture::setWritableDirectory(writable);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(engine::Color4B(0, 128, 255, 255)));
        Director::getInstance()->runWithScene(scene);
        Director::getInstance()->runFrame();
    }
    void TearDown() override {
        // The directory is static state, and the folder it names belongs to this test alone.
        ScreenCapture::setWritableDirectory("");
        BridgeFixture::TearDown();
    }
    void shoot() {
        ImageUtility::saveScreenShot([this](std::string path) { paths.push_back(path); });
    }
    std::vector<std::string> paths;
};

TEST_F(BridgeScreenShotTest, ElevenShotsCycleThroughOneToNineThenZero) {
    // The number goes up before each shot and wraps after 9: the tenth shot is 0, and the eleventh
    // is 1 again and reuses the first shot's file name.
    const int numbers[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1};
    for (int n : numbers) {
        const size_t before = paths.size();
        shoot();
        EXPECT_EQ(paths.size(), before) << "called back before the frame";
        Director::getInstance()->runFrame();
        ASSERT_EQ(paths.size(), before + 1);
        const std::string expected =
            writable + "tessaroll_screenshot_" + std::to_string(n) + ".png";
        EXPECT_EQ(paths.back(), expected);
        EXPECT_TRUE(fs::is_regular_file(expected)) << expected;
        EXPECT_EQ(ImageUtility::count, n);
    }
}

TEST_F(BridgeScreenShotTest, TheCallbackWaitsForTheNextFrame) {
    shoot();
    EXPECT_TRUE(paths.empty());
    EXPECT_FALSE(fs::exists(writable + "tessaroll_screenshot_1.png"));
    Director::getInstance()->runFrame();
    EXPECT_EQ(paths, std::vector<std::string>{writable + "tessaroll_screenshot_1.png"});
}

// Nothing was written: the caller must not be sent off to share a missing file.
TEST_F(BridgeScreenShotTest, AFailedCaptureGivesTheEmptyText) {
    // Drops the trailing slash, so ".../w/" becomes ".../w-file". This lies beside the writable
    // directory and does not disturb the emptiness check at the end.
    const std::string notAFolder = writable.substr(0, writable.size() - 1) + "-file";
    std::ofstream(notAFolder) << "x";
    const std::string cases[] = {writable + "no/such/folder/", notAFolder};
    for (const std::string& directory : cases) {
        ScreenCapture::setWritableDirectory(directory);
        paths.clear();
        shoot();
        Director::getInstance()->runFrame();
        EXPECT_EQ(paths, std::vector<std::string>{""}) << directory;
    }
    // A failed capture still uses up its number.
    EXPECT_EQ(ImageUtility::count, 2);
    EXPECT_TRUE(fs::is_empty(writable));
    fs::remove(notAFolder);
}

TEST_F(BridgeScreenShotTest, AnEmptyCallbackIsSkipped) {
    // Only the callback is left out; the picture is still written.
    ImageUtility::saveScreenShot(nullptr);
    Director::getInstance()->runFrame();
    EXPECT_TRUE(fs::is_regular_file(writable + "tessaroll_screenshot_1.png"));
}

}  // namespace
