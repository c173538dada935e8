// The built demo pack holds every frame, font and image its sources list, with the
// listed sizes, and keeps the game's odd spellings exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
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
#include "platform/host/HostOptions.h"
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

// Runs of ink (alpha above half) along a line of a glyph's cell: the strokes it crosses.
int strokesAlong(Texture2D* page, int x0, int y0, int dx, int dy, int steps) {
    int runs = 0;
    bool inInk = false;
    for (int i = 0; i < steps; ++i) {
        const std::vector<uint8_t>& p = page->getPixels();
        const size_t at = (static_cast<size_t>(y0 + i * dy) * page->getPixelsWide() +
                           static_cast<size_t>(x0 + i * dx)) *
                          4;
        const bool ink = p[at + 3] > 127;
        runs += ink && !inInk;
        inInk = ink;
    }
    return runs;
}

// So that a screenshot can be read and the game's labels are not hidden: every frame of its
// own colour shows its name (or, when narrow, its tail) small in its bottom left corner, in
// a darker shade of its colour, and nothing else; the fonts' glyphs are the system
// Japanese font's.
TEST_F(DemoAssetsTest, FramesCarryTheirNamesInACornerAndGlyphsTheFontsLetters) {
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
            // The painted part: inside the frame's transparent margins, if any.
            int marginX = 0, marginY = 0;
            bool coloured = false;
            for (size_t i = 3; i < f.size(); ++i) {
                coloured = coloured || f[i][0] == '#';
                if (f[i].rfind("margin=", 0) == 0)
                    std::sscanf(f[i].c_str(), "margin=%d,%d", &marginX, &marginY);
            }
            const int left = static_cast<int>(r.origin.x) + marginX;
            const int top = static_cast<int>(r.origin.y) + marginY;
            const int width = static_cast<int>(r.size.width) - 2 * marginX;
            const int height = static_cast<int>(r.size.height) - 2 * marginY;
            if (coloured || width < 11 || height < 11) continue;
            Texture2D* t = frame->getTexture();
            ASSERT_FALSE(t->getPixels().empty()) << sheet;
            if (marginY > 0) {
                EXPECT_EQ(texel(t, left + width / 2, top - 1)[3], 0) << f[0];
                EXPECT_EQ(texel(t, left + width / 2, top + height)[3], 0) << f[0];
            }
            const std::vector<int> ground = texel(t, left + 1, top + 1 + (height - 2) / 2);
            // The name's first character at scale 1, its top TinyFont::HEIGHT + 2 above the
            // bottom: the whole name, or the longest tail after a "_" that fits, or the end.
            const std::string name = f[0].substr(0, f[0].size() - 4);
            std::string shown = name;
            const size_t perLine = static_cast<size_t>((width - 4 + 1) / TinyFont::CELL_WIDTH);
            for (size_t at = 0; shown.size() > perLine && at != std::string::npos;) {
                at = name.find('_', at);
                if (at != std::string::npos) shown = name.substr(++at);
            }
            if (shown.size() > perLine) shown.erase(0, shown.size() - perLine);
            const int x0 = left + 2, y0 = top + height - 2 - TinyFont::HEIGHT;
            const std::vector<int> ink = {ground[0] * 3 / 5, ground[1] * 3 / 5, ground[2] * 3 / 5,
                                          255};
            for (int gy = 0; gy < TinyFont::HEIGHT; ++gy)
                for (int gx = 0; gx < TinyFont::WIDTH; ++gx)
                    ASSERT_EQ(texel(t, x0 + gx, y0 + gy),
                              TinyFont::pixel(static_cast<unsigned char>(shown[0]), gx, gy)
                                  ? ink
                                  : ground)
                        << f[0] << " at " << gx << "," << gy;
            // Above the name's rows, inside the border, the frame's colour alone.
            for (int y = top + 1; y < y0 - 1; ++y)
                for (int x = left + 1; x < left + width - 1; ++x)
                    ASSERT_EQ(texel(t, x, y), ground)
                        << f[0] << " at " << x - left << "," << y - top;
            ++named;
        }
    }
    EXPECT_GT(named, 300);

    // The fonts' glyphs: "日" of a text font crosses three strokes down its middle, "川"
    // three across; "A" has ink in its cell and none outside it.
    ASSERT_TRUE(fs::is_regular_file(engine::HostOptions::DEFAULT_FONT))
        << "the demo font is missing: run tools/setup.sh (fonts-ipafont-gothic)";
    BMFontConfiguration* font = BMFontConfiguration::create(DATA + "Font/Small_Orange-export.fnt");
    ASSERT_NE(font, nullptr);
    Texture2D* page = font->getTexture();
    const BMFontGlyph* day = font->getGlyph(U'日');
    const BMFontGlyph* river = font->getGlyph(U'川');
    const BMFontGlyph* a = font->getGlyph(U'A');
    ASSERT_TRUE(day && river && a);
    auto cell = [](const BMFontGlyph* g) {
        return std::vector<int>{
            static_cast<int>(g->rect.origin.x), static_cast<int>(g->rect.origin.y),
            static_cast<int>(g->rect.size.width), static_cast<int>(g->rect.size.height)};
    };
    const std::vector<int> d = cell(day), rv = cell(river), ac = cell(a);
    EXPECT_EQ(strokesAlong(page, d[0] + d[2] / 2, d[1], 0, 1, d[3]), 3);
    EXPECT_EQ(strokesAlong(page, rv[0], rv[1] + rv[3] / 2, 1, 0, rv[2]), 3);
    int inside = 0;
    for (int y = ac[1]; y < ac[1] + ac[3]; ++y)
        for (int x = ac[0]; x < ac[0] + ac[2]; ++x) inside += texel(page, x, y)[3] > 0;
    EXPECT_GT(inside, ac[2] * ac[3] / 20);
    EXPECT_EQ(texel(page, ac[0] + ac[2], ac[1] + ac[3] / 2)[3], 0);
}

}  // namespace
