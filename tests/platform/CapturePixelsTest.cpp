// The screen capture's rasteriser on small scenes: real texture pixels, opacity, clipping,
// rotated frames, transforms, nine slices, labels' glyphs, a perspective camera, and the
// whole path through captureScreen into a PNG.
#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/base/Director.h"
#include "platform/engine/nodes/Camera.h"
#include "platform/engine/nodes/ClippingRectangleNode.h"
#include "platform/engine/nodes/Layer.h"
#include "platform/engine/nodes/Scale9Sprite.h"
#include "platform/engine/nodes/Scene.h"
#include "platform/engine/nodes/Sprite.h"
#include "platform/engine/nodes/SpriteFrame.h"
#include "platform/engine/rendering/ScreenCapture.h"
#include "platform/engine/rendering/Texture2D.h"
#include "platform/engine/rendering/TextureCache.h"
#include "platform/engine/text/GlyphRasterizer.h"
#include "platform/engine/text/Label.h"
#include "platform/engine/text/LabelAtlas.h"
#include "platform/engine/text/TinyFont.h"
#include "platform/host/HostOptions.h"
#include "tests/platform/TextureTestFiles.h"

using namespace engine;

namespace {

using Pixel = std::vector<int>;  // r, g, b (the screen is opaque)

// A picture whose every pixel differs: (x, y) from the top left.
Pixel texelColour(int x, int y) { return {20 + x * 13, 30 + y * 17, 200 - x * 5 - y * 3}; }

bool writeRgbaPng(const std::string& path, int width, int height,
                  const std::function<std::vector<uint8_t>(int, int)>& pixel) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::vector<uint8_t> p = pixel(x, y);
            rgba.insert(rgba.end(), p.begin(), p.end());
        }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

std::vector<uint8_t> opaque(const Pixel& p) {
    return {static_cast<uint8_t>(p[0]), static_cast<uint8_t>(p[1]), static_cast<uint8_t>(p[2]),
            255};
}

class CapturePixels : public ::testing::Test {
protected:
    static constexpr int SIZE = 64;  // the rasterised corner of the screen, in pixels

    void SetUp() override {
        Director::resetForTests();
        texture_test::resetCaches();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        // The sheet: 16 x 8 pixels of texelColour.
        ASSERT_TRUE(writeRgbaPng(files.path("sheet.png"), 16, 8,
                                 [](int x, int y) { return opaque(texelColour(x, y)); }));
        sheet = TextureCache::getInstance()->addImage(files.path("sheet.png"));
        ASSERT_NE(sheet, nullptr);
    }
    void TearDown() override {
        Director::resetForTests();
        texture_test::resetCaches();
    }

    // One frame drawn with its pieces recorded, then rasterised: SIZE x SIZE design units
    // from the origin, one pixel per unit.
    void draw() {
        Renderer* renderer = Director::getInstance()->getRenderer();
        renderer->beginRecordingPictures();
        Director::getInstance()->runFrame();
        renderer->endRecordingPictures();
        screen = ScreenCapture::rasterize(Director::getInstance()->getDrawList(), SIZE, SIZE, 1.0f,
                                          0.0f, 0.0f);
    }
    // The pixel whose lower-left corner is design (x, y).
    Pixel at(int x, int y) const {
        const uint8_t* p = &screen[(static_cast<size_t>(SIZE - 1 - y) * SIZE + x) * 4];
        return {p[0], p[1], p[2]};
    }

    Sprite* frameSprite(const Rect& rect, bool rotated = false) {
        SpriteFrame* frame =
            SpriteFrame::createWithTexture(sheet, rect, rotated, Vec2(), rect.size);
        Sprite* sprite = Sprite::createWithSpriteFrame(frame);
        sprite->setAnchorPoint(Vec2(0, 0));
        scene->addChild(sprite);
        return sprite;
    }

    texture_test::TempDir files;
    Scene* scene = nullptr;
    Texture2D* sheet = nullptr;
    std::vector<uint8_t> screen;
};

const Pixel BLACK{0, 0, 0};

TEST_F(CapturePixels, ASpriteOfASheetShowsItsFramesTexelsWhereItStands) {
    Sprite* sprite = frameSprite(Rect(4, 2, 5, 3));
    sprite->setPosition(10, 20);
    draw();
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 3; ++j)  // j from the bottom; the frame's rows from its top
            EXPECT_EQ(at(10 + i, 20 + j), texelColour(4 + i, 2 + 2 - j)) << i << "," << j;
    EXPECT_EQ(at(9, 20), BLACK);
    EXPECT_EQ(at(15, 20), BLACK);
    EXPECT_EQ(at(10, 23), BLACK);
    EXPECT_EQ(at(10, 19), BLACK);
}

TEST_F(CapturePixels, OpacityAndColourScaleTheTexels) {
    Sprite* half = frameSprite(Rect(0, 0, 4, 4));
    half->setPosition(0, 0);
    half->setOpacity(128);
    Sprite* red = frameSprite(Rect(0, 0, 4, 4));
    red->setPosition(10, 0);
    red->setColor(Color3B(255, 0, 0));
    draw();
    for (int i = 0; i < 4; ++i) {
        const Pixel texel = texelColour(i, 3);
        const Pixel halved = at(i, 0);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(halved[k], texel[k] * 128 / 255.0, 1.0) << i;
        EXPECT_EQ(at(10 + i, 0), (Pixel{texel[0], 0, 0})) << i;
    }
}

TEST_F(CapturePixels, AClippedSpriteIsCutAtTheClippingRectangle) {
    ClippingRectangleNode* clip = ClippingRectangleNode::create(Rect(12, 0, 3, 64));
    scene->addChild(clip);
    Sprite* sprite = frameSprite(Rect(0, 0, 8, 4));
    sprite->removeFromParent();
    clip->addChild(sprite);
    sprite->setPosition(10, 10);
    draw();
    EXPECT_EQ(at(11, 10), BLACK);
    EXPECT_EQ(at(12, 10), texelColour(2, 3));
    EXPECT_EQ(at(14, 10), texelColour(4, 3));
    EXPECT_EQ(at(15, 10), BLACK);
}

TEST_F(CapturePixels, ARotatedFrameReadsAsTheSamePictureStoredUpright) {
    // A 3 x 2 picture stored upright at (0, 0) and, turned 90 degrees clockwise, as a
    // 2 x 3 block at (10, 0); both frames must show the same picture.
    const int W = 3, H = 2;
    auto picture = [](int x, int y) { return Pixel{40 + 60 * x, 50 + 100 * y, 90}; };
    ASSERT_TRUE(writeRgbaPng(files.path("turned.png"), 16, 8, [&](int x, int y) {
        if (x < W && y < H) return opaque(picture(x, y));
        // Stored (sx, sy) of the turned block holds picture (sy, H - 1 - sx).
        if (x >= 10 && x < 10 + H && y < W) return opaque(picture(y, H - 1 - (x - 10)));
        return opaque(BLACK);
    }));
    Texture2D* turned = TextureCache::getInstance()->addImage(files.path("turned.png"));
    ASSERT_NE(turned, nullptr);
    auto add = [&](const Rect& rect, bool rotated, float x) {
        Sprite* s = Sprite::createWithSpriteFrame(
            SpriteFrame::createWithTexture(turned, rect, rotated, Vec2(), rect.size));
        s->setAnchorPoint(Vec2(0, 0));
        s->setPosition(x, 0);
        scene->addChild(s);
    };
    add(Rect(0, 0, W, H), false, 0);
    add(Rect(10, 0, W, H), true, 20);
    draw();
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < H; ++y) {
            EXPECT_EQ(at(x, y), picture(x, H - 1 - y)) << x << "," << y;
            EXPECT_EQ(at(20 + x, y), picture(x, H - 1 - y)) << x << "," << y;
        }
}

TEST_F(CapturePixels, TransformsAndFlipsMoveTheTexelsAsTheNodeShows) {
    // Each case: a 4 x 2 frame of the sheet's top left at (20, 20), and where texel (tx, ty)
    // of it should show: the design pixel of the texel's centre.
    struct Case {
        const char* name;
        std::function<void(Sprite*)> set;
        std::function<Vec2(float, float)> where;  // texel centre (from the top left) -> design
    };
    const Case cases[] = {
        {"plain", [](Sprite*) {}, [](float u, float v) { return Vec2(20 + u, 22 - v); }},
        {"scaled twice", [](Sprite* s) { s->setScale(2.0f); },
         [](float u, float v) { return Vec2(20 + 2 * u, 24 - 2 * v); }},
        {"flipped x", [](Sprite* s) { s->setFlippedX(true); },
         [](float u, float v) { return Vec2(24 - u, 22 - v); }},
        {"flipped y", [](Sprite* s) { s->setFlippedY(true); },
         [](float u, float v) { return Vec2(20 + u, 20 + v); }},
        // Clockwise about the lower-left corner: the top edge now faces right.
        {"rotated 90", [](Sprite* s) { s->setRotation(90.0f); },
         [](float u, float v) { return Vec2(20 + (2 - v), 20 - u); }},
        {"skewed x by 45 and scaled twice",
         [](Sprite* s) {
             s->setSkewX(45.0f);
             s->setScale(2.0f);
         },
         [](float u, float v) { return Vec2(20 + 2 * u + 2 * (2 - v), 20 + 2 * (2 - v)); }},
    };
    for (const Case& c : cases) {
        SetUp();
        Sprite* sprite = frameSprite(Rect(0, 0, 4, 2));
        sprite->setPosition(20, 20);
        c.set(sprite);
        draw();
        for (int tx = 0; tx < 4; ++tx)
            for (int ty = 0; ty < 2; ++ty) {
                Vec2 p = c.where(tx + 0.5f, ty + 0.5f);
                EXPECT_EQ(at(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))),
                          texelColour(tx, ty))
                    << c.name << " texel " << tx << "," << ty;
            }
        TearDown();
    }
}

TEST_F(CapturePixels, ANineSliceKeepsItsCornersAndStretchesItsMiddle) {
    SpriteFrame* frame = SpriteFrame::createWithTexture(sheet, Rect(0, 0, 6, 6));
    Scale9Sprite* panel = Scale9Sprite::createWithSpriteFrame(frame, Rect(2, 2, 2, 2));
    panel->setAnchorPoint(Vec2(0, 0));
    panel->setContentSize(Size(20, 10));
    scene->addChild(panel);
    draw();
    EXPECT_EQ(at(0, 9), texelColour(0, 0));   // top-left corner, as it is
    EXPECT_EQ(at(19, 9), texelColour(5, 0));  // top-right corner
    EXPECT_EQ(at(19, 0), texelColour(5, 5));  // bottom-right corner
    EXPECT_EQ(at(1, 1), texelColour(1, 4));   // inside the bottom-left corner
    EXPECT_EQ(at(10, 4), texelColour(3, 3));  // the middle, stretched 8 times across
    EXPECT_EQ(at(10, 9), texelColour(3, 0));  // the top edge, stretched
    EXPECT_EQ(at(20, 5), BLACK);
}

TEST_F(CapturePixels, ABitmapLabelShowsEachGlyphInItsLettersBox) {
    // Two glyphs of one colour each on an 8 x 4 page.
    ASSERT_TRUE(writeRgbaPng(files.path("font.png"), 8, 4, [](int x, int) {
        return opaque(x < 3 ? Pixel{255, 0, 0} : x >= 4 && x < 7 ? Pixel{0, 0, 255} : BLACK);
    }));
    files.write("font.fnt",
                "info face=\"t\" size=4\n"
                "common lineHeight=4 base=4 scaleW=8 scaleH=4 pages=1\n"
                "page id=0 file=\"font.png\"\n"
                "char id=65 x=0 y=0 width=3 height=4 xoffset=0 yoffset=0 xadvance=4 page=0\n"
                "char id=66 x=4 y=0 width=3 height=4 xoffset=0 yoffset=0 xadvance=4 page=0\n"
                "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=4 page=0\n");
    Label* label = Label::createWithBMFont(files.path("font.fnt"), "A BA");
    ASSERT_NE(label, nullptr);
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(10, 10);
    scene->addChild(label);
    draw();
    const Pixel RED{255, 0, 0}, BLUE{0, 0, 255};
    EXPECT_EQ(at(10, 11), RED);    // "A"
    EXPECT_EQ(at(13, 11), BLACK);  // its gap
    EXPECT_EQ(at(15, 11), BLACK);  // the space
    EXPECT_EQ(at(18, 11), BLUE);   // "B"
    EXPECT_EQ(at(22, 11), RED);    // "A"
    EXPECT_EQ(at(22, 14), BLACK);  // above the line

    // A letter the game moves shows where it went; a hidden one not at all.
    label->getLetter(0)->setPositionX(41.5f);
    label->getLetter(2)->setVisible(false);
    draw();
    EXPECT_EQ(at(10, 11), BLACK);
    EXPECT_EQ(at(50, 11), RED);
    EXPECT_EQ(at(18, 11), BLACK);
    EXPECT_EQ(at(22, 11), RED);
}

TEST_F(CapturePixels, ACharacterMapLabelShowsEachCharactersCell) {
    // Cells 3 x 4 of "0", "1", "2" in red, green, blue.
    const Pixel cells[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    ASSERT_TRUE(writeRgbaPng(files.path("digits.png"), 9, 4,
                             [&](int x, int) { return opaque(cells[x / 3]); }));
    LabelAtlas* label = LabelAtlas::create("2011", files.path("digits.png"), 3, 4, '0');
    ASSERT_NE(label, nullptr);
    label->setPosition(10, 10);
    scene->addChild(label);
    draw();
    const Pixel expected[] = {cells[2], cells[0], cells[1], cells[1]};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(at(10 + 3 * i + 1, 11), expected[i]) << i;
    EXPECT_EQ(at(22, 11), BLACK);
}

TEST_F(CapturePixels, ATrueTypeLabelDrawsTheBuiltInFontInEachLettersBox) {
    // Size 30: a letter's box is 18 x 36, so each of the font's 6 x 9 cells is 3 x 4 pixels.
    Label* label = Label::createWithTTF("L", "fonts/any.ttf", 30.0f);
    ASSERT_NE(label, nullptr);
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(4, 4);
    scene->addChild(label);
    draw();
    for (int gx = 0; gx < 6; ++gx)
        for (int gy = 0; gy < 9; ++gy) {
            const bool lit = TinyFont::pixel(U'L', gx, gy - 1);
            const Pixel p = at(4 + gx * 3 + 1, 4 + 36 - gy * 4 - 2);
            EXPECT_EQ(p, lit ? (Pixel{255, 255, 255}) : BLACK) << gx << "," << gy;
        }
    // A character outside ASCII: a hollow box inside its 40 x 48 box (eighths of 5 x 6).
    Label* kana = Label::createWithTTF("\u3042", "fonts/any.ttf", 40.0f);
    kana->setAnchorPoint(Vec2(0, 0));
    kana->setPosition(0, 0);
    label->removeFromParent();
    scene->addChild(kana);
    draw();
    EXPECT_EQ(at(5 + 2, 48 - 3 * 6 - 3), (Pixel{255, 255, 255}));      // left side
    EXPECT_EQ(at(3 * 5 + 2, 48 - 1 * 6 - 3), (Pixel{255, 255, 255}));  // top side
    EXPECT_EQ(at(3 * 5 + 2, 48 - 3 * 6 - 3), BLACK);                   // inside
    EXPECT_EQ(at(2, 48 - 3 * 6 - 3), BLACK);                           // the margin
}

// With the capture font (the system Japanese font tools/setup.sh installs), letters are that
// font's glyphs at the label's size: "日" crosses three strokes down its middle and "川"
// three across, anti-aliased, inside their boxes. A file that is no font leaves the
// built-in font in place.
TEST_F(CapturePixels, WithTheCaptureFontJapaneseLettersAreTheFontsGlyphsAtTheLabelsSize) {
    ASSERT_TRUE(GlyphRasterizer::setFontFile(HostOptions::DEFAULT_FONT))
        << HostOptions::DEFAULT_FONT << " is missing: run tools/setup.sh (fonts-ipafont-gothic)";
    struct Restore {
        ~Restore() { GlyphRasterizer::setFontFile(""); }
    } restore;
    auto ink = [this](int x, int y) { return at(x, y)[0] > 127; };
    auto strokes = [&](int x0, int y0, int dx, int dy, int steps) {
        int runs = 0;
        bool inInk = false;
        for (int i = 0; i < steps; ++i) {
            const bool now = ink(x0 + i * dx, y0 + i * dy);
            runs += now && !inInk;
            inInk = now;
        }
        return runs;
    };
    // Size 40: each letter's box is 40 x 48, from the label's origin.
    struct Case {
        const char* text;
        bool downTheMiddle;
    };
    for (const Case& c : {Case{"日", true}, Case{"川", false}}) {
        SCOPED_TRACE(c.text);
        Label* label = Label::createWithSystemFont(c.text, "Font/novel.otf", 40.0f);
        ASSERT_NE(label, nullptr);
        label->setAnchorPoint(Vec2(0, 0));
        label->setPosition(8, 8);
        scene->addChild(label);
        draw();
        EXPECT_EQ(c.downTheMiddle ? strokes(8 + 20, 8, 0, 1, 48) : strokes(8, 8 + 24, 1, 0, 40), 3);
        int inside = 0, grey = 0, outside = 0;
        for (int y = 0; y < SIZE; ++y)
            for (int x = 0; x < SIZE; ++x) {
                const int v = at(x, y)[0];
                const bool inBox = x >= 8 && x < 48 && y >= 8 && y < 56;
                (inBox ? inside : outside) += v > 0;
                grey += v > 0 && v < 255;
            }
        EXPECT_GT(inside, 40 * 48 / 10);
        EXPECT_GT(grey, 0);  // anti-aliased edges
        EXPECT_EQ(outside, 0);
        label->removeFromParent();
    }
    files.write("not-a-font.ttf", "placeholder");
    EXPECT_FALSE(GlyphRasterizer::setFontFile(files.path("not-a-font.ttf")));
    EXPECT_FALSE(GlyphRasterizer::setFontFile(files.path("missing.ttf")));
    EXPECT_FALSE(GlyphRasterizer::hasFont());
}

TEST_F(CapturePixels, APerspectiveCameraShowsItsQuadsWhereItProjectsThem) {
    // A 2 x 2 picture of four colours stretched over 400 x 400 world units, seen from a
    // tilted perspective camera; each quarter must show where the camera projects it.
    const Pixel colours[2][2] = {{{255, 0, 0}, {0, 255, 0}}, {{0, 0, 255}, {255, 255, 0}}};
    ASSERT_TRUE(writeRgbaPng(files.path("quarters.png"), 2, 2,
                             [&](int x, int y) { return opaque(colours[y][x]); }));
    Sprite* floor = Sprite::create(files.path("quarters.png"));
    ASSERT_NE(floor, nullptr);
    floor->setAnchorPoint(Vec2(0, 0));
    floor->setScale(200.0f);
    floor->setPosition(280, 0);
    floor->setCameraMask(static_cast<unsigned short>(CameraFlag::USER1));
    scene->addChild(floor);
    Camera* camera = Camera::createPerspective(60.0f, 960.0f / 540.0f, 1.0f, 5000.0f);
    camera->setCameraFlag(CameraFlag::USER1);
    camera->setPosition3D(Vec3(480, -300, 600));
    camera->lookAt(Vec3(480, 250, 0));
    scene->addChild(camera);

    Renderer* renderer = Director::getInstance()->getRenderer();
    renderer->beginRecordingPictures();
    Director::getInstance()->runFrame();
    renderer->endRecordingPictures();
    std::vector<uint8_t> full =
        ScreenCapture::rasterize(Director::getInstance()->getDrawList(), 960, 540, 1.0f, 0, 0);
    auto screenPixel = [&](float x, float y) {
        const int ix = static_cast<int>(x), iy = static_cast<int>(y);
        if (ix < 0 || ix >= 960 || iy < 0 || iy >= 540) return Pixel{-1, -1, -1};
        const uint8_t* p = &full[(static_cast<size_t>(539 - iy) * 960 + ix) * 4];
        return Pixel{p[0], p[1], p[2]};
    };
    auto pixel = [&](const Vec3& world) {
        Vec3 s = camera->project(world);
        return screenPixel(s.x, s.y);
    };
    EXPECT_EQ(pixel(Vec3(380, 300, 0)), colours[0][0]);  // upper left quarter
    EXPECT_EQ(pixel(Vec3(580, 300, 0)), colours[0][1]);
    EXPECT_EQ(pixel(Vec3(380, 100, 0)), colours[1][0]);
    EXPECT_EQ(pixel(Vec3(580, 100, 0)), colours[1][1]);
    // Foreshortened: the far edge is narrower than the near one, and the picture ends there.
    const Vec3 nearLeft = camera->project(Vec3(280, 0, 0));
    const Vec3 farLeft = camera->project(Vec3(280, 400, 0));
    EXPECT_GT(farLeft.x, nearLeft.x + 5.0f);
    EXPECT_EQ(pixel(Vec3(284, 396, 0)), colours[0][0]);
    EXPECT_EQ(screenPixel(farLeft.x - 3.0f, farLeft.y - 3.0f), BLACK);
}

TEST_F(CapturePixels, CaptureScreenWritesTheTexturedFrameWithItsLabels) {
    ASSERT_TRUE(writeRgbaPng(files.path("font.png"), 4, 4, [](int, int) {
        return opaque(Pixel{0, 255, 0});
    }));
    files.write("font.fnt",
                "info face=\"t\" size=4\n"
                "common lineHeight=4 base=4 scaleW=4 scaleH=4 pages=1\n"
                "page id=0 file=\"font.png\"\n"
                "char id=65 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=4 page=0\n");
    Label* label = Label::createWithBMFont(files.path("font.fnt"), "A");
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(100, 100);
    scene->addChild(label);
    Sprite* sprite = frameSprite(Rect(0, 0, 4, 4));
    sprite->setPosition(200, 100);
    Director::getInstance()->runFrame();
    EXPECT_TRUE(Director::getInstance()->getDrawList()[0].pieces.empty());  // not recorded

    ScreenCapture::setWritableDirectory(files.path(""));
    bool ok = false;
    ScreenCapture::captureScreen([&](bool succeeded, const std::string&) { ok = succeeded; },
                                 "shot.png");
    Director::getInstance()->runFrame();
    ScreenCapture::setWritableDirectory("");
    ASSERT_TRUE(ok);
    EXPECT_FALSE(Director::getInstance()->getRenderer()->isRecordingPictures());
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, files.path("shot.png").c_str()));
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    auto shot = [&](int x, int y) {
        const uint8_t* p = &rgb[(static_cast<size_t>(539 - y) * 960 + x) * 3];
        return Pixel{p[0], p[1], p[2]};
    };
    EXPECT_EQ(shot(101, 101), (Pixel{0, 255, 0}));
    EXPECT_EQ(shot(201, 101), texelColour(1, 2));
    EXPECT_EQ(shot(150, 101), BLACK);
}

TEST(TexturePixelsTest, DecodesOnceAsPremultipliedRgba) {
    texture_test::TempDir files;
    ASSERT_TRUE(writeRgbaPng(files.path("half.png"), 2, 1, [](int x, int) {
        return x == 0 ? std::vector<uint8_t>{200, 100, 50, 128}
                      : std::vector<uint8_t>{10, 20, 30, 255};
    }));
    Texture2D* texture = Texture2D::createWithImageFile(files.path("half.png"));
    ASSERT_NE(texture, nullptr);
    const std::vector<uint8_t>& pixels = texture->getPixels();
    EXPECT_EQ(std::vector<int>(pixels.begin(), pixels.end()),
              (std::vector<int>{100, 50, 25, 128, 10, 20, 30, 255}));
    EXPECT_EQ(&texture->getPixels(), &pixels);
    EXPECT_TRUE(Texture2D::createWithSize(4, 4, "made")->getPixels().empty());
    AutoreleasePool::getInstance().clear();
}

}  // namespace
