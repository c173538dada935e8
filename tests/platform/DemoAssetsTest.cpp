// The built demo pack holds every frame, font and image its sources list, with the
// listed sizes, and keeps the game's odd spellings exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/engine/nodes/Sprite.h"
#include "platform/engine/nodes/SpriteFrame.h"
#include "platform/engine/nodes/SpriteFrameCache.h"
#include "platform/engine/rendering/Texture2D.h"
#include "platform/engine/rendering/TextureCache.h"
#include "platform/engine/text/BMFontConfiguration.h"
#include "platform/engine/text/Label.h"
#include "platform/engine/text/LabelAtlas.h"
#include "platform/engine/text/TinyFont.h"
#include "tests/platform/TextureTestFiles.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const std::string SOURCE = std::string(GAME_SOURCE_DIR) + "/demo/";
const std::string DATA = std::string(GAME_DATA_DIR) + "/";

// The fields of every line that is not blank or a comment.
std::vector<std::vector<std::string>> readList(const std::string& path) {
    std::vector<std::vector<std::string>> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::vector<std::string> f;
        std::string s;
        while (fields >> s) f.push_back(s);
        if (!f.empty() && f[0][0] != '#') lines.push_back(f);
    }
    return lines;
}

class DemoAssetsTest : public ::testing::Test {
protected:
    void SetUp() override { texture_test::resetCaches(); }
    void TearDown() override { texture_test::resetCaches(); }
};

TEST_F(DemoAssetsTest, TheSixSheetsHoldEveryListedFrameAtItsSize) {
    const std::vector<std::string> sheets = {
        "Common", "Top", "MusicSelect", "MusicPlay", "MusicPlayResult", "MusicPlayPause"};
    std::vector<std::string> lists;
    for (const auto& entry : fs::directory_iterator(SOURCE + "sheets"))
        lists.push_back(entry.path().stem().string());
    std::sort(lists.begin(), lists.end());
    std::vector<std::string> expected = sheets;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lists, expected);

    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    size_t total = 0;
    for (const std::string& sheet : sheets) {
        // The names the shell loads them by.
        ASSERT_TRUE(cache->addSpriteFramesWithFile(DATA + sheet + "/sprites.plist")) << sheet;
        for (const auto& f : readList(SOURCE + "sheets/" + sheet + ".txt")) {
            ASSERT_GE(f.size(), 3u);
            SpriteFrame* frame = cache->getSpriteFrameByName(f[0]);
            ASSERT_NE(frame, nullptr) << sheet << ": " << f[0];
            EXPECT_EQ(frame->getOriginalSize(), Size(std::stof(f[1]), std::stof(f[2]))) << f[0];
            ++total;
        }
    }
    EXPECT_EQ(cache->getSpriteFrameCount(), total);
    EXPECT_TRUE(cache->getMissingFrameNames().empty());
}

TEST_F(DemoAssetsTest, EveryListedFontLoadsWithItsCharacters) {
    std::map<std::string, std::u32string> samples = {{"text", U"Aa0%あア日"},
                                                     {"numbers", U"0123456789%+"}};
    for (const auto& f : readList(SOURCE + "fonts/fonts.txt")) {
        ASSERT_EQ(f.size(), 3u);
        ASSERT_TRUE(fs::is_regular_file(DATA + f[0])) << f[0];
        if (f[2] == "ttf") continue;
        BMFontConfiguration* font = BMFontConfiguration::create(DATA + f[0]);
        ASSERT_NE(font, nullptr) << f[0];
        EXPECT_EQ(font->getFontSize(), std::stoi(f[1])) << f[0];
        for (char32_t c : samples.at(f[2]))
            EXPECT_NE(font->getGlyph(c), nullptr) << f[0] << " U+" << std::hex << c;
        Label* label = Label::createWithBMFont(DATA + f[0], "0");
        ASSERT_NE(label, nullptr) << f[0];
        EXPECT_GT(label->getContentSize().width, 0) << f[0];
    }
    EXPECT_TRUE(BMFontConfiguration::getFailedFonts().empty());
}

TEST_F(DemoAssetsTest, EveryListedImageFileIsAPngOfItsSize) {
    for (const auto& f : readList(SOURCE + "images.txt")) {
        ASSERT_GE(f.size(), 3u);
        Sprite* sprite = Sprite::create(DATA + f[0]);
        ASSERT_NE(sprite, nullptr) << f[0];
        EXPECT_EQ(sprite->getContentSize(), Size(std::stof(f[1]), std::stof(f[2]))) << f[0];
    }
    // The character maps of the play screens, cut as the screens cut them.
    struct Map {
        const char* file;
        int width, height;
    } maps[] = {{"Font/music_play_score.png", 32, 48},
                {"Font/music_play_combo.png", 48, 58},
                {"Font/music_play_result_number.png", 44, 49}};
    for (const Map& m : maps) {
        LabelAtlas* label = LabelAtlas::create("0123456789", DATA + m.file, m.width, m.height, '0');
        ASSERT_NE(label, nullptr) << m.file;
        int x = 0, y = 0;
        EXPECT_TRUE(label->getCharacterRect('9', x, y)) << m.file;
        EXPECT_EQ(x, 9 * m.width);
    }
}

TEST_F(DemoAssetsTest, OddSpellingsExistExactlyAsTheGameAsksForThem) {
    for (const char* sheet : {"MusicSelect", "MusicPlayResult"})
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
            DATA + sheet + std::string("/sprites.plist")));
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    for (const char* name : {"mucis_select_info_clear.png", "mucis_select_info_hard_clear.png",
                             "mucis_play_result_share.png"})
        EXPECT_NE(cache->getSpriteFrameByName(name), nullptr) << name;
    EXPECT_TRUE(fs::is_regular_file(DATA + "Font/Midddle_Purple-export.fnt"));
    EXPECT_NE(BMFontConfiguration::create(DATA + "Font/Midddle_Purple-export.fnt"), nullptr);
    // A "corrected" spelling must not pass by accident.
    ::testing::internal::CaptureStderr();
    for (const char* name : {"music_select_info_clear.png", "music_select_info_hard_clear.png",
                             "music_play_result_share.png"})
        EXPECT_EQ(cache->getSpriteFrameByName(name), nullptr) << name;
    ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(fs::exists(DATA + "Font/Middle_Purple-export.fnt"));
    // The chaos fonts the layout falls back from are there too, so no fallback is needed.
    for (const char* fnt : {"Font/Large-Chaos-export.fnt", "Font/Middle_Chaos-export.fnt",
                            "Font/Small_Chaos-export.fnt", "Font/Fill_Chaos-export.fnt",
                            "Font/Fill_Chaos-export-local.fnt"})
        EXPECT_TRUE(fs::is_regular_file(DATA + fnt)) << fnt;
}

TEST_F(DemoAssetsTest, SpecialFramesHaveTheLookTheScreensExpect) {
    ASSERT_TRUE(
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(DATA + "MusicPlay/sprites.plist"));
    // One white pixel, stretched over the design area by the shell screens.
    SpriteFrame* white =
        SpriteFrameCache::getInstance()->getSpriteFrameByName("music_play_white.png");
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->getOriginalSize(), Size(1, 1));
    // The hold bar is one unit tall, so its vertical scale is its length.
    SpriteFrame* bar =
        SpriteFrameCache::getInstance()->getSpriteFrameByName("music_play_charge_middle.png");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getOriginalSize().height, 1);
}

// So that a screenshot can be read: every frame of its own colour shows its name (or, when
// small, its tail) from its top left in the built-in font at one of its three scales, and
// the fonts' glyphs show their letters.
TEST_F(DemoAssetsTest, FramesCarryTheirNamesAndGlyphsTheirLetters) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    auto texel = [](Texture2D* t, int x, int y) {
        const std::vector<uint8_t>& p = t->getPixels();
        const uint8_t* q = &p[(static_cast<size_t>(y) * t->getPixelsWide() + x) * 4];
        return std::vector<int>{q[0], q[1], q[2], q[3]};
    };
    int named = 0;
    for (const auto& entry : fs::directory_iterator(SOURCE + "sheets")) {
        const std::string sheet = entry.path().stem().string();
        ASSERT_TRUE(cache->addSpriteFramesWithFile(DATA + sheet + "/sprites.plist")) << sheet;
        for (const auto& f : readList(entry.path().string())) {
            SpriteFrame* frame = cache->getSpriteFrameByName(f[0]);
            ASSERT_NE(frame, nullptr) << f[0];
            const Rect& r = frame->getRect();
            if (f.size() == 4 || r.size.width < 11 || r.size.height < 11) continue;
            Texture2D* t = frame->getTexture();
            ASSERT_FALSE(t->getPixels().empty()) << sheet;
            const int x0 = static_cast<int>(r.origin.x) + 2, y0 = static_cast<int>(r.origin.y) + 2;
            // The column left of the text, inside the border, is the frame's own colour.
            const std::vector<int> ground =
                texel(t, x0 - 1, static_cast<int>(r.origin.y + r.size.height / 2));
            // The name, or for a small frame its tail after a "_".
            std::string firsts(1, f[0][0]);
            for (size_t at = f[0].find('_'); at != std::string::npos; at = f[0].find('_', at + 1))
                firsts += f[0][at + 1];
            bool found = false;
            for (size_t n = 0; n < firsts.size() * 3 && !found; ++n) {
                const int scale = static_cast<int>(n % 3) + 1;
                const char32_t first = static_cast<unsigned char>(firsts[n / 3]);
                bool all = true;
                for (int gy = 0; gy < TinyFont::HEIGHT && all; ++gy)
                    for (int gx = 0; gx < TinyFont::WIDTH && all; ++gx) {
                        if (x0 + gx * scale >= r.getMaxX() - 2 ||
                            y0 + gy * scale >= r.getMaxY() - 2)
                            continue;
                        const bool ink = texel(t, x0 + gx * scale, y0 + gy * scale) != ground;
                        all = ink == TinyFont::pixel(first, gx, gy);
                    }
                found = all;
            }
            EXPECT_TRUE(found) << f[0];
            ++named;
        }
    }
    EXPECT_GT(named, 300);

    // "A" of a text font: its glyph cell shows the letter's pattern, centred.
    BMFontConfiguration* font = BMFontConfiguration::create(DATA + "Font/Small_Orange-export.fnt");
    ASSERT_NE(font, nullptr);
    const BMFontGlyph* a = font->getGlyph(U'A');
    ASSERT_NE(a, nullptr);
    Texture2D* page = font->getTexture();
    const int w = static_cast<int>(a->rect.size.width) - 1,
              h = static_cast<int>(a->rect.size.height);
    const int scale = std::min(w / TinyFont::WIDTH, h / TinyFont::CELL_HEIGHT);
    ASSERT_GE(scale, 2);
    const int left = static_cast<int>(a->rect.origin.x) + (w - TinyFont::WIDTH * scale) / 2;
    const int top = static_cast<int>(a->rect.origin.y) + (h - TinyFont::HEIGHT * scale) / 2;
    for (int gy = 0; gy < TinyFont::HEIGHT; ++gy)
        for (int gx = 0; gx < TinyFont::WIDTH; ++gx)
            EXPECT_EQ(texel(page, left + gx * scale, top + gy * scale)[3] == 255,
                      TinyFont::pixel(U'A', gx, gy))
                << gx << "," << gy;
}

}  // namespace
