/*
 * Checks that a screen capture requested from the engine ends up as a correct PNG on disk, that
 * draw commands blend to exact pixel values, and that opened addresses are recorded. The fixture
 * draws a red rectangle over a quarter of the screen and points captures at a fresh temporary
 * folder. A capture test then requests a picture, runs a frame so that the callback fires, and
 * decodes the file with libpng to compare single pixels. The blending test skips frames and files
 * and calls the rasterizer directly. The director, writable directory and address recorder are
 * shared by the whole process, so tests reset what they touch.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/base/Director.h"
#include "platform/engine/events/GLView.h"
#include "platform/engine/files/UrlOpener.h"
#include "platform/engine/nodes/Layer.h"
#include "platform/engine/nodes/Scene.h"
#include "platform/engine/rendering/ScreenCapture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Decoded pixels, four bytes each, in rows from the top with no padding between them.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    // (x, y) in pixels from the top left.
    std::vector<int> at(int x, int y) const {
        // The index is not range checked, so x and y must lie inside the picture. With a width of
        // 960, (10, 530) starts at byte (530 * 960 + 10) * 4 = 2035240.
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

// Decodes through libpng's simplified API. If the pixel read fails after the header was accepted,
// it returns false but out already has its size set, so use out only on true.
bool readPng(const std::string& path, Picture& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // The format must be set between the two read calls: it makes libpng convert to 8-bit RGBA,
    // and PNG_IMAGE_SIZE below depends on it.
    image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    // The row stride of 0 means tightly packed rows, which the index in at() relies on.
    bool ok = png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

class Capture : public ::testing::Test {
protected:
    void SetUp() override {
        Director::resetForTests();
        // mkdtemp overwrites the X characters in place, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/capture-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        ScreenCapture::setWritableDirectory(dir.string());
        Scene* scene = Scene::create();
        LayerColor* red =
            LayerColor::create(Color4B(255, 0, 0, 255), 480, 270);  // lower-left quarter
        scene->addChild(red);
        Director::getInstance()->runWithScene(scene);
        Director::getInstance()->runFrame();
    }
    void TearDown() override {
        ScreenCapture::setWritableDirectory("");
        Director::resetForTests();
        fs::remove_all(dir);
        // Removes the sibling file that the failed-write test creates outside dir; for the other
        // tests there is nothing to remove.
        fs::remove(dir.string() + "-file");
    }
    fs::path dir;
};

TEST_F(Capture, WritesARealPngOfTheWindowSizeAfterTheNextFrame) {
    int calls = 0;
    bool success = false;
    std::string path;
    ScreenCapture::captureScreen(
        [&](bool ok, const std::string& p) {
            ++calls;
            success = ok;
            path = p;
        },
        "tessaroll_screenshot_1.png");
    // The request alone must not call back; the callback runs during the next frame.
    EXPECT_EQ(calls, 0);
    Director::getInstance()->runFrame();
    ASSERT_EQ(calls, 1);
    EXPECT_TRUE(success);
    EXPECT_EQ(path, dir.string() + "/tessaroll_screenshot_1.png");
    Picture picture;
    ASSERT_TRUE(readPng(path, picture));
    EXPECT_EQ(picture.width, 960);
    EXPECT_EQ(picture.height, 540);
    EXPECT_EQ(picture.at(10, 530), (std::vector<int>{255, 0, 0, 255}));  // lower left is red
    EXPECT_EQ(picture.at(950, 10), (std::vector<int>{0, 0, 0, 255}));
    EXPECT_FALSE(fs::exists(path + ".tmp"));

    Director::getInstance()->runFrame();
    EXPECT_EQ(calls, 1);  // once only
}

// Doubling the frame to 1920 x 1080 doubles the red area to 960 x 540 pixels, so its corner lies
// at (960, 540). The two sampled points sit 10 pixels to either side of that corner on both axes.
// The absolute file name is used as given, not joined to the writable directory.
TEST_F(Capture, TheWindowSizeIsTheViewsFrameSize) {
    Director::getInstance()->setOpenGLView(new GLView());
    Director::getInstance()->getOpenGLView()->setFrameSize(1920, 1080);
    bool success = false;
    ScreenCapture::captureScreen([&](bool ok, const std::string&) { success = ok; },
                                 (dir / "big.png").string());
    Director::getInstance()->runFrame();
    ASSERT_TRUE(success);
    Picture picture;
    ASSERT_TRUE(readPng((dir / "big.png").string(), picture));
    EXPECT_EQ(picture.width, 1920);
    EXPECT_EQ(picture.height, 1080);
    EXPECT_EQ(picture.at(950, 550), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(picture.at(970, 530), (std::vector<int>{0, 0, 0, 255}));
}

TEST(CaptureRasterTest, EachCommandBlendsByItsBlendFunction) {
    // A 1 x 1 screen: a grey base (100, 150, 200), then the command of the case over it.
    auto command = [](Color3B color, uint8_t opacity, BlendFunc blend) {
        DrawCommand c;
        c.quad[0] = Vec2(0, 0);
        c.quad[1] = Vec2(1, 0);
        c.quad[2] = Vec2(1, 1);
        c.quad[3] = Vec2(0, 1);
        c.color = color;
        c.opacity = opacity;
        c.blendFunc = blend;
        return c;
    };
    // The factors are in source, destination order: the source adds nothing, and the screen is
    // scaled by the source colour. A green of 150 under 128 gives 150 * 128 / 255 = 75.3, stored
    // as 75.
    const BlendFunc MULTIPLY{BlendFactor::ZERO, BlendFactor::SRC_COLOR};
    const BlendFunc ADD{BlendFactor::ONE, BlendFactor::ONE};
    // Expected values are rounded to nearest and clamped. Black at opacity 128 keeps 127/255 of
    // the base, so 100 becomes 49.8, stored as 50; adding red 200 to 100 gives 300, stored as 255.
    const struct {
        const char* name;
        DrawCommand over;
        std::vector<int> pixel;
    } cases[] = {
        {"premultiplied, opaque",
         command(Color3B(10, 20, 30), 255, BLEND_ALPHA_PREMULTIPLIED),
         {10, 20, 30, 255}},
        {"premultiplied, half",
         command(Color3B(0, 0, 0), 128, BLEND_ALPHA_PREMULTIPLIED),
         {50, 75, 100, 255}},
        {"premultiplied, transparent",
         command(Color3B(0, 0, 0), 0, BLEND_ALPHA_PREMULTIPLIED),
         {100, 150, 200, 255}},
        {"multiply by the source colour",
         command(Color3B(255, 128, 0), 255, MULTIPLY),
         {100, 75, 0, 255}},
        {"multiply, white keeps the screen",
         command(Color3B::WHITE, 255, MULTIPLY),
         {100, 150, 200, 255}},
        {"additive, clamped", command(Color3B(200, 50, 0), 255, ADD), {255, 200, 200, 255}},
    };
    for (const auto& c : cases) {
        const std::vector<DrawCommand> list = {
            command(Color3B(100, 150, 200), 255, BLEND_ALPHA_PREMULTIPLIED), c.over};
        const std::vector<uint8_t> rgba = ScreenCapture::rasterize(list, 1, 1, 1.0f, 0, 0);
        EXPECT_EQ(std::vector<int>(rgba.begin(), rgba.end()), c.pixel) << c.name;
    }
}

TEST_F(Capture, AFailedWriteReportsFalseAndLeavesNoFile) {
    struct Case {
        std::string name;
        std::string writable;
    };
    // The file sits next to dir rather than in it, so that the final check can demand an empty
    // dir.
    const std::string notAFolder =
        (dir.parent_path() / (dir.filename().string() + "-file")).string();
    std::ofstream(notAFolder) << "x";
    const Case cases[] = {
        {"missing/folder/shot.png", dir.string()},  // no such folder
        {"", dir.string()},                         // no name
        {"shot.png", notAFolder},                   // the writable directory is a file
    };
    for (const Case& c : cases) {
        ScreenCapture::setWritableDirectory(c.writable);
        int calls = 0;
        // Starts as true so that only a callback reporting failure can make the check below pass.
        bool success = true;
        std::string path;
        ScreenCapture::captureScreen(
            [&](bool ok, const std::string& p) {
                ++calls;
                success = ok;
                path = p;
            },
            c.name);
        Director::getInstance()->runFrame();
        EXPECT_EQ(calls, 1) << c.name;
        EXPECT_FALSE(success) << c.name;
    }
    // Directories count as content too, so this also shows that the missing folders were not
    // created along the way.
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST(UrlOpenerTest, RecordsEveryAddressInOrder) {
    UrlOpener* opener = UrlOpener::getInstance();
    opener->clear();
    std::vector<std::string> handled;
    opener->setHandler([&](const std::string& url) { handled.push_back(url); });
    EXPECT_EQ(opener->getLastUrl(), "");
    EXPECT_TRUE(opener->openURL("https://example.com/form"));
    EXPECT_TRUE(opener->openURL("https://example.com/privacy"));
    // An empty address is refused without a trace: the last address stays the privacy one, and
    // neither the record nor the handler sees a third entry.
    EXPECT_FALSE(opener->openURL(""));
    EXPECT_EQ(opener->getLastUrl(), "https://example.com/privacy");
    EXPECT_EQ(opener->getOpenedUrls(), (std::vector<std::string>{"https://example.com/form",
                                                                 "https://example.com/privacy"}));
    EXPECT_EQ(handled, opener->getOpenedUrls());
    opener->clear();
}

}  // namespace
