/*
 * Exercises sprites from the sheet file to the recorded draw command. The fixture writes a PNG and
 * a property list into a temporary folder and loads them into SpriteFrameCache; the tests then
 * look frames up by name, put them on sprites and read back sizes, textures and draw commands. The
 * frame and texture caches are shared by the whole process, so they are reset before and after
 * each test. Damaged sheets must leave the frames already loaded untouched. The last tests cover
 * the nine-slice sprite, whose size is independent of its frame.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/engine/actions/Animation.h"
#include "platform/engine/nodes/Scale9Sprite.h"
#include "platform/engine/nodes/Sprite.h"
#include "platform/engine/nodes/SpriteFrame.h"
#include "platform/engine/nodes/SpriteFrameCache.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/engine/rendering/Texture2D.h"
#include "platform/engine/rendering/TextureCache.h"
#include "tests/platform/TextureTestFiles.h"

using namespace engine;
using texture_test::TempDir;

namespace {

// The name and body go in without escaping, so callers must pass text that is already valid XML.
std::string frameEntry(const std::string& name, const std::string& body) {
    return "<key>" + name + "</key><dict>" + body + "</dict>";
}

// An empty texture name leaves out the whole metadata dictionary, and not just the name inside it.
std::string plist(const std::string& frames, const std::string& texture = "sheet.png") {
    std::string metadata = texture.empty()
                               ? ""
                               : "<key>metadata</key><dict><key>format</key><integer>2</integer>"
                                 "<key>textureFileName</key><string>" +
                                     texture + "</string></dict>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
           "version=\"1.0\"><dict><key>frames</key><dict>" +
           frames + "</dict>" + metadata + "</dict></plist>\n";
}

// Five frames, a number that later tests compare the cache's count with, so adding one here means
// changing them. The rectangles may overlap, as window.png does with several others, since only
// the bounds of the 128 x 128 sheet matter. window.png gives a rectangle and nothing else, so the
// other keys are optional.
const std::string GOOD_FRAMES =
    frameEntry(
        "plain.png",
        "<key>frame</key><string>{{0,0},{10,20}}</string><key>offset</key><string>{0,0}</string>"
        "<key>rotated</key><false/><key>sourceSize</key><string>{10,20}</string>") +
    // Stored turned: 30 x 15 on the texture as 15 wide and 30 high.
    frameEntry("turned.png",
               "<key>frame</key><string>{{10, 0}, {30, "
               "15}}</string><key>offset</key><string>{0,0}</string>"
               "<key>rotated</key><true/><key>sourceSize</key><string>{30,15}</string>") +
    // Trimmed from 20 x 24.
    frameEntry(
        "trimmed.png",
        "<key>frame</key><string>{{30,0},{16,18}}</string><key>offset</key><string>{1,-2}</string>"
        "<key>rotated</key><false/><key>sourceSize</key><string>{20,24}</string>") +
    // The later format's keys.
    frameEntry("later.png",
               "<key>textureRect</key><string>{{0,40},{24,24}}</string><key>spriteOffset</key>"
               "<string>{0,0}</string><key>textureRotated</key><false/><key>spriteSourceSize</key>"
               "<string>{24,24}</string>") +
    // A nine-slice window: caps (37, 35, 1, 1).
    frameEntry("window.png", "<key>frame</key><string>{{0,0},{75,71}}</string>");

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        texture_test::resetCaches();
        // The PNG has to exist before the sheet is loaded, because loading fails when the texture
        // is missing.
        ASSERT_TRUE(dir.writePng("sheet.png", 128, 128));
        dir.write("sheet.plist", plist(GOOD_FRAMES));
        ASSERT_TRUE(
            SpriteFrameCache::getInstance()->addSpriteFramesWithFile(dir.path("sheet.plist")));
    }
    void TearDown() override { texture_test::resetCaches(); }

    // Visits the node as a root, with an identity transform, so quads come out in the node's
    // parent coordinates. The list is returned by value and outlives the local renderer.
    std::vector<DrawCommand> draw(Node* node) {
        Renderer renderer;
        node->visit(&renderer, AffineTransform::identity(), 0);
        return renderer.getDrawList();
    }

    // A member of the fixture, so the files exist for the whole test and go only after TearDown.
    TempDir dir;
};

TEST_F(SpriteTest, FramesOfASheetKeepTheirRectangleRotationOffsetAndSize) {
    // The rectangle of turned.png keeps its upright size, 30 x 15, and the rotation is carried by
    // the flag alone. For trimmed.png the stored part is 16 x 18 but the original size is 20 x 24.
    struct Case {
        const char* name;
        Rect rect;
        bool rotated;
        Vec2 offset;
        Size original;
    } cases[] = {
        {"plain.png", Rect(0, 0, 10, 20), false, Vec2(0, 0), Size(10, 20)},
        {"turned.png", Rect(10, 0, 30, 15), true, Vec2(0, 0), Size(30, 15)},
        {"trimmed.png", Rect(30, 0, 16, 18), false, Vec2(1, -2), Size(20, 24)},
        {"later.png", Rect(0, 40, 24, 24), false, Vec2(0, 0), Size(24, 24)},
    };
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    // Loading the sheet also put its texture into the cache, under the full path of the PNG.
    Texture2D* sheet = TextureCache::getInstance()->getTextureForKey(dir.path("sheet.png"));
    ASSERT_NE(sheet, nullptr);
    for (const Case& c : cases) {
        SpriteFrame* frame = cache->getSpriteFrameByName(c.name);
        ASSERT_NE(frame, nullptr) << c.name;
        EXPECT_EQ(frame->getRect(), c.rect) << c.name;
        EXPECT_EQ(frame->isRotated(), c.rotated) << c.name;
        EXPECT_EQ(frame->getOffset(), c.offset) << c.name;
        EXPECT_EQ(frame->getOriginalSize(), c.original) << c.name;
        EXPECT_EQ(frame->getTexture(), sheet) << c.name;
        EXPECT_EQ(frame->getName(), c.name);
        Sprite* sprite = Sprite::createWithSpriteFrameName(c.name);
        ASSERT_NE(sprite, nullptr);
        // A sprite takes the untrimmed size, so trimming a picture in the sheet doesn't alter the
        // layout: trimmed.png gives 20 x 24 and not 16 x 18.
        EXPECT_EQ(sprite->getContentSize(), c.original) << c.name;
        EXPECT_EQ(sprite->getTexture(), sheet);
        EXPECT_EQ(sprite->getSpriteFrame(), frame);
    }
    // Four frames are checked above; window.png is the fifth.
    EXPECT_EQ(cache->getSpriteFrameCount(), 5u);
    EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded(dir.path("sheet.plist")));
    // Loading it again reads nothing and changes nothing.
    EXPECT_TRUE(cache->addSpriteFramesWithFile(dir.path("sheet.plist")));
    EXPECT_EQ(cache->getSpriteFrameCount(), 5u);
}

TEST_F(SpriteTest, AMissingFrameIsNullAndRememberedButTheEmptyNameIsNot) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    ::testing::internal::CaptureStderr();
    // Names are case-sensitive: the sheet has plain.png, so this one is missing.
    EXPECT_EQ(cache->getSpriteFrameByName("Plain.png"), nullptr);
    EXPECT_EQ(cache->getSpriteFrameByName("Plain.png"), nullptr);
    EXPECT_EQ(cache->getSpriteFrameByName(""), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("Plain.png"), nullptr);
    std::string log = ::testing::internal::GetCapturedStderr();
    // Three lookups of the same missing name, one of them through Sprite, may write only one line.
    EXPECT_EQ(texture_test::countOf(log, "\"Plain.png\""), 1) << log;
    // The empty name was asked for too but must not be in the set.
    EXPECT_EQ(cache->getMissingFrameNames(), std::set<std::string>{"Plain.png"});
}

TEST_F(SpriteTest, ClearingTheCacheDropsEveryFrame) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    // Created before the cache is emptied, so that the test can show the sprite's own hold on its
    // frame.
    Sprite* sprite = Sprite::createWithSpriteFrameName("plain.png");
    ASSERT_NE(sprite, nullptr);
    cache->removeSpriteFrames();
    EXPECT_EQ(cache->getSpriteFrameCount(), 0u);
    EXPECT_EQ(cache->getSpriteFrameByName("plain.png"), nullptr);
    // The loaded mark has to go along with the frames. If it stayed, the load below would count as
    // a repeat and bring nothing back.
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded(dir.path("sheet.plist")));
    // A sprite keeps the frame it shows.
    EXPECT_EQ(sprite->getSpriteFrame()->getRect(), Rect(0, 0, 10, 20));
    // The sheet can be loaded again.
    EXPECT_TRUE(cache->addSpriteFramesWithFile(dir.path("sheet.plist")));
    EXPECT_NE(cache->getSpriteFrameByName("plain.png"), nullptr);
    // Removing by file empties the cache here because all its frames came from this one sheet.
    cache->removeSpriteFramesFromFile(dir.path("sheet.plist"));
    EXPECT_EQ(cache->getSpriteFrameCount(), 0u);
}

TEST_F(SpriteTest, ADamagedSheetAddsNoFrameAndIsLoggedOnce) {
    // A valid frame placed beside the bad one in many cases. A sheet is taken whole or not at all,
    // so this frame must not get in either.
    const std::string good =
        frameEntry("fine.png", "<key>frame</key><string>{{0,0},{4,4}}</string>");
    // Each case breaks one thing. The cut at 80 characters falls inside the closing tag of the
    // "frames" key, before any frame. The rectangle outside the texture ends at 120 + 10 = 130,
    // past 128. The turned one is 10 x 40 but lies 40 wide on the texture, so it ends at 100 + 40
    // = 140; without the swap it would end at 110 and wrongly fit.
    struct Case {
        const char* what;
        std::string content;
    } cases[] = {
        {"not XML", "this is not a property list"},
        {"cut off", plist(good).substr(0, 80)},
        {"no frames", "<plist><dict><key>metadata</key><dict/></dict></plist>"},
        {"frames not a dictionary",
         "<plist><dict><key>frames</key><string>x</string></dict></plist>"},
        {"short rectangle",
         plist(good + frameEntry("bad.png", "<key>frame</key><string>{{0,0},{4}}</string>"))},
        {"words for numbers",
         plist(good + frameEntry("bad.png", "<key>frame</key><string>{{a,0},{4,4}}</string>"))},
        {"no rectangle",
         plist(good + frameEntry("bad.png", "<key>offset</key><string>{0,0}</string>"))},
        {"negative size",
         plist(good + frameEntry("bad.png", "<key>frame</key><string>{{0,0},{-4,4}}</string>"))},
        {"outside the texture",
         plist(good + frameEntry("bad.png", "<key>frame</key><string>{{120,0},{10,10}}</string>"))},
        {"turned outside the texture",
         plist(good +
               frameEntry(
                   "bad.png",
                   "<key>frame</key><string>{{100,0},{10,40}}</string><key>rotated</key><true/>"))},
        {"rotated as text",
         plist(good + frameEntry("bad.png",
                                 "<key>frame</key><string>{{0,0},{4,4}}</string><key>rotated</key>"
                                 "<string>yes</string>"))},
        {"bad offset", plist(good + frameEntry("bad.png",
                                               "<key>frame</key><string>{{0,0},{4,4}}</"
                                               "string><key>offset</key><string>{0}</string>"))},
        {"missing texture", plist(good, "absent.png")},
        {"texture not a PNG", plist(good, "fake.png")},
        {"texture outside the folder", plist(good, "../sheet.png")},
        {"absolute texture", plist(good, dir.path("sheet.png"))},
        {"texture is a link", plist(good, "linked.png")},
        {"texture is a FIFO", plist(good, "fifo.png")},
    };
    // The name says PNG but the content starts with a GIF header, so the extension alone must not
    // be enough.
    dir.write("fake.png", "GIF89a");
    // A good PNG elsewhere, reached through a link in the sheet's folder.
    TempDir outside;
    // Same size as the real sheet and perfectly readable, so the link itself is the only reason
    // left to refuse it.
    ASSERT_TRUE(outside.writePng("elsewhere.png", 128, 128));
    std::filesystem::create_symlink(outside.path("elsewhere.png"), dir.path("linked.png"));
    // An ordinary open of a FIFO for reading waits for a writer, and there is none, so a loader
    // that simply opened it would hang the test here.
    ASSERT_EQ(::mkfifo(dir.path("fifo.png").c_str(), 0600), 0);
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    int index = 0;
    for (const Case& c : cases) {
        // Each case gets its own file name, because failures are remembered by file and the log is
        // searched for that name.
        std::string name = "damaged" + std::to_string(index++) + ".plist";
        dir.write(name, c.content);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(cache->addSpriteFramesWithFile(dir.path(name))) << c.what;
        // The repeat has to fail as well, but without a second log line; the count below covers
        // both calls.
        EXPECT_FALSE(cache->addSpriteFramesWithFile(dir.path(name))) << c.what;
        std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(texture_test::countOf(log, name), 1) << c.what << ": " << log;
        EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded(dir.path(name))) << c.what;
        // Still the fixture's five, so neither the bad frame nor its valid neighbour was added.
        EXPECT_EQ(cache->getSpriteFrameCount(), 5u) << c.what;
    }
    // A failed load doesn't mark frame names as missing. This has to be checked before the next
    // lookup, which does record one.
    EXPECT_EQ(cache->getMissingFrameNames().size(), 0u);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(cache->getSpriteFrameByName("fine.png"), nullptr);
    EXPECT_FALSE(cache->addSpriteFramesWithFile(dir.path("nowhere.plist")));
    ::testing::internal::GetCapturedStderr();
}

TEST_F(SpriteTest, ASheetWithoutMetadataUsesThePngOfItsOwnName) {
    ASSERT_TRUE(dir.writePng("other.png", 8, 8));
    // With no metadata the texture name is derived from the sheet's: other.plist leads to
    // other.png in the same folder.
    dir.write("other.plist",
              plist(frameEntry("o.png", "<key>frame</key><string>{{0,0},{8,8}}</string>"), ""));
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(dir.path("other.plist")));
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName("o.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getTexture()->getPath(), dir.path("other.png"));
}

TEST_F(SpriteTest, SpritesComeFromFramesFilesTexturesOrNothing) {
    ASSERT_TRUE(dir.writePng("picture.png", 40, 30));
    Sprite* fromFile = Sprite::create(dir.path("picture.png"));
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->getContentSize(), Size(40, 30));
    EXPECT_EQ(fromFile->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(fromFile->getPosition(), Vec2(0, 0));
    // A sprite made from a plain file gets a frame too, covering the whole picture, so code that
    // asks for the frame needs no special case for it.
    ASSERT_NE(fromFile->getSpriteFrame(), nullptr);
    EXPECT_EQ(fromFile->getSpriteFrame()->getRect(), Rect(0, 0, 40, 30));

    Sprite* part = Sprite::create(dir.path("picture.png"), Rect(5, 5, 10, 8));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->getContentSize(), Size(10, 8));

    Texture2D* texture = fromFile->getTexture();
    // The size given with a rotated rectangle is the upright one, so the content size stays 12 x
    // 20 and is not swapped.
    Sprite* turned = Sprite::createWithTexture(texture, Rect(0, 0, 12, 20), true);
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(turned->isTextureRectRotated());
    EXPECT_EQ(turned->getContentSize(), Size(12, 20));
    // A rectangle larger than the texture (a repeating texture).
    Sprite* tiled = Sprite::createWithTexture(texture, Rect(0, 0, 960, 540));
    ASSERT_NE(tiled, nullptr);
    EXPECT_EQ(tiled->getContentSize(), Size(960, 540));

    // A sprite without a picture is a valid object of size zero that records no draw command,
    // unlike the failed creations below, which give null.
    Sprite* empty = Sprite::create();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
    EXPECT_EQ(empty->getTexture(), nullptr);
    EXPECT_EQ(empty->getSpriteFrame(), nullptr);
    EXPECT_TRUE(draw(empty).empty());

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Sprite::create(dir.path("absent.png")), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    ::testing::internal::GetCapturedStderr();
}

TEST_F(SpriteTest, ChangingTheFrameChangesSizeAndAnEmptyNameShowsNothing) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("plain.png");
    ASSERT_NE(sprite, nullptr);
    // The frame can be set by name or by object, and in both cases the content size follows the
    // new frame's original size.
    sprite->setSpriteFrame("later.png");
    EXPECT_EQ(sprite->getContentSize(), Size(24, 24));
    EXPECT_EQ(sprite->getSpriteFrame(),
              SpriteFrameCache::getInstance()->getSpriteFrameByName("later.png"));
    sprite->setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName("trimmed.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(20, 24));

    sprite->setSpriteFrame("");
    EXPECT_EQ(sprite->getSpriteFrame(), nullptr);
    EXPECT_EQ(sprite->getTexture(), nullptr);
    // Clearing the picture leaves the last size, here that of trimmed.png, so whatever is laid out
    // around the sprite doesn't move.
    EXPECT_EQ(sprite->getContentSize(), Size(20, 24));
    EXPECT_TRUE(draw(sprite).empty());
    // The sprite isn't spoiled by the empty name: a new frame makes it draw again.
    sprite->setSpriteFrame("plain.png");
    EXPECT_EQ(draw(sprite).size(), 1u);
}

TEST_F(SpriteTest, DrawingRecordsTheFrameTextureQuadAndDisplayedColour) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("plain.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(100, 50);
    sprite->setColor(Color3B(10, 20, 30));
    sprite->setOpacity(128);
    sprite->setName("picture");
    std::vector<DrawCommand> list = draw(sprite);
    ASSERT_EQ(list.size(), 1u);
    const DrawCommand& c = list[0];
    EXPECT_EQ(c.node, sprite);
    EXPECT_EQ(c.name, "picture");
    EXPECT_EQ(c.frameName, "plain.png");
    EXPECT_EQ(c.textureName, dir.path("sheet.png"));
    // The anchor is the centre, so the 10 x 20 frame at (100, 50) starts at 100 - 5 = 95 and 50 -
    // 10 = 40. Corner 2 is the opposite one, at 105 and 60.
    EXPECT_EQ(c.quad[0], Vec2(95, 40));
    EXPECT_EQ(c.quad[2], Vec2(105, 60));
    EXPECT_EQ(c.color, Color3B(10, 20, 30));
    EXPECT_EQ(c.opacity, 128);
    // No program was set on this sprite, and the command says so with null instead of naming a
    // default.
    EXPECT_EQ(c.programState, nullptr);
}

TEST_F(SpriteTest, DrawingCarriesTheBlendFunctionAndTheFlips) {
    Sprite* plain = Sprite::createWithSpriteFrameName("plain.png");
    ASSERT_NE(plain, nullptr);
    // The command is copied because the list is a temporary. at(0) throws on an empty list, where
    // [0] would be undefined.
    const DrawCommand before = draw(plain).at(0);
    EXPECT_EQ(before.blendFunc, BLEND_ALPHA_PREMULTIPLIED);
    EXPECT_FALSE(before.flippedX);
    EXPECT_FALSE(before.flippedY);

    // The play scene's colour layer multiplies; its line sprite is flipped vertically.
    const BlendFunc multiply{BlendFactor::ZERO, BlendFactor::SRC_COLOR};
    // Both settings are changed before the second draw, and flippedX is checked to stay false, so
    // one flip can't set the other.
    plain->setBlendFunc(multiply);
    plain->setFlippedY(true);
    const DrawCommand after = draw(plain).at(0);
    EXPECT_EQ(after.blendFunc, multiply);
    EXPECT_FALSE(after.flippedX);
    EXPECT_TRUE(after.flippedY);
    // A flip mirrors the picture, not the quad.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(after.quad[i], before.quad[i]) << i;

    plain->setFlippedX(true);
    EXPECT_TRUE(draw(plain).at(0).flippedX);
}

TEST_F(SpriteTest, AFrameAnimationRestoresTheFrameShownBefore) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("plain.png");
    ASSERT_NE(sprite, nullptr);
    SpriteFrame* before = sprite->getSpriteFrame();
    // The animation interface is used through its own type, so the test goes the same way as code
    // that knows nothing of sprites.
    FrameAnimatable* animatable = sprite;
    EXPECT_EQ(animatable->getAnimationFrame(), before);
    animatable->setAnimationFrame(
        SpriteFrameCache::getInstance()->getSpriteFrameByName("later.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(24, 24));
    // Putting back the pointer read earlier must restore the very same frame object. The cache
    // still holds that frame, so the raw pointer is valid even while the sprite shows another.
    animatable->setAnimationFrame(before);
    EXPECT_EQ(sprite->getSpriteFrame(), before);
}

// ---------------------------------------------------------------- nine-slice

TEST_F(SpriteTest, NineSliceKeepsItsCornersAndStretchesTheMiddle) {
    // Insets are a rectangle measured from the frame's top left, and the window is 75 x 71. (37,
    // 35, 1, 1) leaves 75 - 37 - 1 = 37 on the right and 71 - 35 - 1 = 35 below. (0, 48, 75, 1)
    // gives 48 above and 22 below. At 37 x 35 the caps, 74 x 70 together, are halved to 18.5 and
    // 17.5. Insets past the frame are cut at its edge, leaving 0 on the right and below.
    struct Case {
        const char* what;
        Rect insets;
        Size content;
        float left, right, bottom, top;
    } cases[] = {
        {"window (37, 35, 1, 1) at 600 x 200", Rect(37, 35, 1, 1), Size(600, 200), 37, 37, 35, 35},
        {"row frame (33, 0, 1, 71): full-height column", Rect(33, 0, 1, 71), Size(593, 71), 33, 41,
         0, 0},
        {"track (0, 48, 75, 1): one stretching row", Rect(0, 48, 75, 1), Size(75, 300), 0, 0, 22,
         48},
        {"no insets: the middle third", Rect(), Size(150, 142), 25, 25, 71.0f / 3, 71.0f / 3},
        {"smaller than its caps", Rect(37, 35, 1, 1), Size(37, 35), 18.5f, 18.5f, 17.5f, 17.5f},
        {"insets past the frame", Rect(70, 60, 20, 20), Size(100, 100), 70, 0, 0, 60},
    };
    for (const Case& c : cases) {
        Scale9Sprite* sprite = Scale9Sprite::createWithSpriteFrameName("window.png", c.insets);
        ASSERT_NE(sprite, nullptr) << c.what;
        // Before a size is set the sprite is as large as its frame.
        EXPECT_EQ(sprite->getContentSize(), Size(75, 71)) << c.what;
        sprite->setContentSize(c.content);
        EXPECT_FLOAT_EQ(sprite->getInsetLeft(), c.left) << c.what;
        EXPECT_FLOAT_EQ(sprite->getInsetRight(), c.right) << c.what;
        EXPECT_FLOAT_EQ(sprite->getInsetBottom(), c.bottom) << c.what;
        EXPECT_FLOAT_EQ(sprite->getInsetTop(), c.top) << c.what;
        std::array<Rect, 9> slices = sprite->getSliceRects();
        // Slice 4 is the middle one and slice 8 the top right, with y growing upwards.
        const Rect& centre = slices[4];
        EXPECT_FLOAT_EQ(centre.origin.x, c.left) << c.what;
        EXPECT_FLOAT_EQ(centre.origin.y, c.bottom) << c.what;
        // The middle takes what the caps leave: 600 - 37 - 37 = 526 wide and 200 - 35 - 35 = 130
        // high. In the case smaller than its caps nothing is left and it is 0, never negative.
        EXPECT_FLOAT_EQ(centre.size.width, c.content.width - c.left - c.right) << c.what;
        EXPECT_FLOAT_EQ(centre.size.height, c.content.height - c.bottom - c.top) << c.what;
        // The last slice has to end on the edge of the content, so the slices fill the size
        // without a gap or an overhang.
        EXPECT_EQ(slices[8].getMaxX(), c.content.width) << c.what;
        EXPECT_EQ(slices[8].getMaxY(), c.content.height) << c.what;
    }
}

TEST_F(SpriteTest, NineSliceHasAFreeSizeACentreAnchorAndKeepsItOverANewFrame) {
    Scale9Sprite* sprite =
        Scale9Sprite::createWithSpriteFrameName("window.png", Rect(37, 35, 1, 1));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->getPosition(), Vec2(0, 0));
    EXPECT_EQ(sprite->getOriginalSize(), Size(75, 71));
    // From here the size belongs to the caller. Unlike a plain sprite, a new frame changes only
    // the original size, to 10 x 20.
    sprite->setContentSize(Size(700, 250));
    sprite->setSpriteFrame("plain.png");
    EXPECT_EQ(sprite->getContentSize(), Size(700, 250));
    EXPECT_EQ(sprite->getOriginalSize(), Size(10, 20));
    // The insets are kept as they were given, even though they lie outside the new 10 x 20 frame.
    EXPECT_EQ(sprite->getCapInsets(), Rect(37, 35, 1, 1));
    std::vector<DrawCommand> list = draw(sprite);
    // One command stands for the whole nine-slice, and not one for each slice.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].frameName, "plain.png");
    // Centred on (0, 0), the 700 x 250 quad has its far corner at half of each side. It uses the
    // content size and not that of the frame.
    EXPECT_EQ(list[0].quad[2], Vec2(350, 125));

    ::testing::internal::CaptureStderr();
    // Valid insets don't help when the frame is unknown: the result is null, as with a plain
    // sprite.
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrameName("absent.png", Rect(1, 1, 1, 1)), nullptr);
    ::testing::internal::GetCapturedStderr();
}

}  // namespace
