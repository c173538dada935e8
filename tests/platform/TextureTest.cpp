/*
 * Runs texture loading, the texture cache and sprites against real files in a temporary folder.
 * The cache is a singleton that outlives a test, so the fixture resets it before and after each
 * one. Pointers from the create functions are used without a release; a test that empties the
 * autorelease pool must retain what it still needs.
 */
#include <gtest/gtest.h>

#include "platform/engine/nodes/Sprite.h"
#include "platform/engine/rendering/Texture2D.h"
#include "platform/engine/rendering/TextureCache.h"
#include "tests/platform/TextureTestFiles.h"

using namespace engine;
using texture_test::TempDir;

namespace {

class TextureTest : public ::testing::Test {
protected:
    void SetUp() override { texture_test::resetCaches(); }
    // Runs before dir is destroyed, so the caches are emptied while the files still exist.
    void TearDown() override { texture_test::resetCaches(); }
    TempDir dir;
};

TEST_F(TextureTest, PixelSizeComesFromThePngHeader) {
    // The sides differ, so a swap of width and height would show.
    ASSERT_TRUE(dir.writePng("a.png", 37, 21));
    Texture2D* texture = Texture2D::createWithImageFile(dir.path("a.png"));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 37);
    EXPECT_EQ(texture->getPixelsHigh(), 21);
    EXPECT_EQ(texture->getContentSize(), Size(37, 21));
    EXPECT_EQ(texture->getPath(), dir.path("a.png"));
}

TEST_F(TextureTest, AliasedFilteringIsAFlagOffByDefault) {
    Texture2D* texture = Texture2D::createWithSize(4, 4, "t");
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->isAliased());
    texture->setAliasTexParameters();
    EXPECT_TRUE(texture->isAliased());
    EXPECT_EQ(texture->getTexParameters().minFilter, Texture2D::Filter::NEAREST);
    texture->setAntiAliasTexParameters();
    EXPECT_FALSE(texture->isAliased());
    texture->setTexParameters({Texture2D::Filter::LINEAR, Texture2D::Filter::LINEAR,
                               Texture2D::Wrap::REPEAT, Texture2D::Wrap::REPEAT});
    EXPECT_EQ(texture->getTexParameters().wrapS, Texture2D::Wrap::REPEAT);
}

TEST_F(TextureTest, FilesThatAreNotReadablePngsGiveNoTexture) {
    ASSERT_TRUE(dir.writePng("good.png", 8, 8));
    std::ifstream in(dir.path("good.png"), std::ios::binary);
    std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The prefixes are cut from a real PNG. Its first 8 bytes are the signature; 20 bytes add the
    // chunk length, chunk type and width, 4 each, and end before the height. The JPEG case passes
    // its length, 11, because the string holds zero bytes that would otherwise end it early.
    struct Case {
        const char* name;
        std::string content;
    } cases[] = {
        {"empty.png", ""},
        {"text.png", "not an image at all"},
        {"signature-only.png", png.substr(0, 8)},
        {"cut-header.png", png.substr(0, 20)},
        // A JPEG's first bytes under a PNG name.
        {"jpeg.png", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11)},
    };
    for (const Case& c : cases) {
        dir.write(c.name, c.content);
        // Each file is tried by all three routes, direct, cached and through a sprite, so none of
        // them may turn a bad file into an object.
        EXPECT_EQ(Texture2D::createWithImageFile(dir.path(c.name)), nullptr) << c.name;
        EXPECT_EQ(TextureCache::getInstance()->addImage(dir.path(c.name)), nullptr) << c.name;
        EXPECT_EQ(Sprite::create(dir.path(c.name)), nullptr) << c.name;
    }
    EXPECT_EQ(Texture2D::createWithImageFile(dir.path("missing.png")), nullptr);
    EXPECT_EQ(Texture2D::createWithImageFile(""), nullptr);
    EXPECT_EQ(Texture2D::createWithSize(0, 4), nullptr);
}

TEST_F(TextureTest, CacheLoadsEachFileOnceAndLogsEachMissingOneOnce) {
    ASSERT_TRUE(dir.writePng("a.png", 5, 6));
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* first = cache->addImage(dir.path("a.png"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache->addImage(dir.path("a.png")), first);
    EXPECT_EQ(cache->getTextureForKey(dir.path("a.png")), first);
    EXPECT_EQ(cache->getTextureCount(), 1u);

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(cache->addImage(dir.path("gone.png")), nullptr);
    EXPECT_EQ(cache->addImage(dir.path("gone.png")), nullptr);
    std::string log = ::testing::internal::GetCapturedStderr();
    // Both failed calls fall inside the capture, so a second report of the same path would make
    // this 2.
    EXPECT_EQ(texture_test::countOf(log, "gone.png"), 1) << log;
    EXPECT_EQ(cache->getMissingFiles(), std::set<std::string>{dir.path("gone.png")});
}

TEST_F(TextureTest, RemovingUnusedTexturesKeepsThoseInUse) {
    ASSERT_TRUE(dir.writePng("used.png", 2, 2));
    ASSERT_TRUE(dir.writePng("unused.png", 2, 2));
    TextureCache* cache = TextureCache::getInstance();
    Sprite* sprite = Sprite::create(dir.path("used.png"));
    ASSERT_NE(sprite, nullptr);
    // Keeps the sprite alive when the pool is cleared below; the release at the end pairs with it.
    sprite->retain();
    ASSERT_NE(cache->addImage(dir.path("unused.png")), nullptr);
    // Drops the pool's pending references first, so that they don't make the unused texture look
    // used.
    AutoreleasePool::getInstance().clear();

    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey(dir.path("unused.png")), nullptr);
    EXPECT_EQ(cache->getTextureForKey(dir.path("used.png")), sprite->getTexture());
    // Unlike the call above, this also forgets textures in use; the sprite's texture must survive
    // it.
    cache->removeAllTextures();
    EXPECT_EQ(cache->getTextureCount(), 0u);
    // The sprite keeps its own reference.
    EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 2);
    sprite->release();
}

}  // namespace
