/*
 * Checks how text labels are measured, wrapped, aligned, split into letter sprites and drawn, for
 * bitmap, TrueType, system and character-map fonts. The fixture writes a small bitmap font and its
 * page into a temporary folder, and clears the engine's shared caches before and after a test, so
 * fonts and textures do not carry over. Most tests build a label, change a property and read the
 * size or a letter's position, which the label then brings up to date. Drawing tests visit the
 * label with a local renderer and inspect the recorded commands. Expected numbers follow from the
 * glyph table below or from a synthetic metric based on the font size.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "platform/engine/nodes/Sprite.h"
#include "platform/engine/rendering/GLProgram.h"
#include "platform/engine/rendering/GLProgramState.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/engine/rendering/Texture2D.h"
#include "platform/engine/text/BMFontConfiguration.h"
#include "platform/engine/text/Label.h"
#include "platform/engine/text/LabelAtlas.h"
#include "tests/platform/TextureTestFiles.h"

using namespace engine;
using texture_test::TempDir;

namespace {

// Size 20, line height 24: A 10, V 12, B 11, space 5, "あ" 20, "x" 9 (an 8 x 10 picture
// 1 right of the pen and 8 down from the line's top); the pair "AV" kerns by -2.
const std::string TEST_FONT =
    "info face=\"Test Font\" size=20 bold=0 italic=0 charset=\"\" unicode=1 padding=0,0,0,0 "
    "spacing=1,1\n"
    "common lineHeight=24 base=20 scaleW=64 scaleH=64 pages=1 packed=0\n"
    "page id=0 file=\"test.png\"\n"
    "chars count=6\n"
    "char id=32   x=0  y=0  width=0  height=0  xoffset=0 yoffset=0 xadvance=5  page=0 chnl=15\n"
    "char id=65   x=0  y=0  width=10 height=16 xoffset=0 yoffset=4 xadvance=10 page=0 chnl=15\n"
    "char id=86   x=10 y=0  width=12 height=16 xoffset=0 yoffset=4 xadvance=12 page=0 chnl=15\n"
    "char id=66   x=22 y=0  width=11 height=16 xoffset=0 yoffset=4 xadvance=11 page=0 chnl=15\n"
    "char id=12354 x=0 y=20 width=20 height=20 xoffset=0 yoffset=2 xadvance=20 page=0 chnl=15\n"
    "char id=120  x=40 y=20 width=8  height=10 xoffset=1 yoffset=8 xadvance=9  page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=65 second=86 amount=-2\n";

// GoogleTest builds a new fixture object for each test, so each starts with its own folder and its
// own copy of the font.
class LabelTest : public ::testing::Test {
protected:
    // The page really is 64 by 64 pixels, matching scaleW and scaleH in the descriptor. Both files
    // must exist before bmLabel is called.
    void SetUp() override {
        texture_test::resetCaches();
        ASSERT_TRUE(dir.writePng("test.png", 64, 64));
        dir.write("test.fnt", TEST_FONT);
    }
    // Runs before the members are destroyed, so the caches are emptied while the folder still
    // exists.
    void TearDown() override { texture_test::resetCaches(); }

    Label* bmLabel(const std::string& text) {
        return Label::createWithBMFont(dir.path("test.fnt"), text);
    }
    // The fixture writes no file for this font name. The tests rely only on the characters and the
    // size for the measurements.
    static Label* ttfLabel(const std::string& text, float size) {
        return Label::createWithTTF(text, "Font/novel.otf", size);
    }

    // Records one frame with the identity transform, so quad coordinates equal the node's position
    // in its parent's space. The list is returned by value because the renderer ends with this
    // call.
    static std::vector<DrawCommand> draw(Node* node) {
        Renderer renderer;
        node->visit(&renderer, AffineTransform::identity(), 0);
        return renderer.getDrawList();
    }

    TempDir dir;
};

// AV is 10 + 12 - 2 = 20, while VA stays at 22 because a kerning pair is ordered. Z has no glyph
// and adds nothing. Additional kerning goes between characters and not after the last: AVB with -3
// is 10 + 12 + 11 - 2 - 2 * 3 = 25.
TEST_F(LabelTest, BitmapFontWidthsAreAdvancesPlusKerning) {
    struct Case {
        const char* text;
        float kerning;
        float width;
    } cases[] = {
        {"", 0, 0},     {"A", 0, 10},   {"AV", 0, 20}, {"VA", 0, 22},
        {"A B", 0, 26}, {"あA", 0, 30}, {"AZ", 0, 10}, {"AVB", -3, 25},
    };
    for (const Case& c : cases) {
        Label* label = bmLabel(c.text);
        ASSERT_NE(label, nullptr);
        label->setAdditionalKerning(c.kerning);
        EXPECT_FLOAT_EQ(label->getContentSize().width, c.width) << c.text;
        // An empty text has no line at all, so its height is 0 and not one line height.
        EXPECT_FLOAT_EQ(label->getContentSize().height, *c.text ? 24.0f : 0.0f) << c.text;
    }
    Label* big = Label::create();
    // The descriptor says size 20, so asking for 40 doubles the metrics: the width goes from 20 to
    // 40 and the line height from 24 to 48.
    ASSERT_TRUE(big->setBMFontFilePath(dir.path("test.fnt"), Vec2(), 40));
    big->setString("AV");
    EXPECT_EQ(big->getContentSize(), Size(40, 48));
}

// A narrow character is 0.6 of the font size wide, a full-width one the whole size, and a line is
// 1.2 sizes high. At size 30 that gives 18, 30 and 36, so "Aあ" is 18 + 30 = 48, and abc with
// kerning -3 is 54 - 2 * 3 = 48.
TEST_F(LabelTest, TrueTypeWidthsFollowTheSyntheticMetric) {
    struct Case {
        const char* text;
        float kerning;
        float width;
        int length;
    } cases[] = {
        {"abc", 0, 54, 3},
        {"abc", -3, 48, 3},
        {"a b", 0, 54, 3},
        {"café", 0, 72, 4},
        {"日本語", 0, 90, 3},
        {"あいうえお", 0, 150, 5},
        {"夜空のメロディー", 0, 240, 8},
        {"Aあ", 0, 48, 2},
        {"ｶﾀｶﾅ", 0, 72, 4},       // halfwidth katakana stays narrow
        {"Ｔｅｓｔ", 0, 120, 4},  // fullwidth Latin is wide
        {"한글", 0, 60, 2},
        {"\xF0\x9F\x98\x80", 0, 30, 1},  // an emoji
        {"\xFF"
         "a",
         0, 36, 2},  // a stray byte reads as one character
    };
    // The stray-byte literal above is written in two pieces because \xFFa would be read as a
    // single hex escape.
    for (const Case& c : cases) {
        Label* label = ttfLabel(c.text, 30);
        ASSERT_NE(label, nullptr);
        label->setAdditionalKerning(c.kerning);
        EXPECT_FLOAT_EQ(label->getContentSize().width, c.width) << c.text;
        EXPECT_FLOAT_EQ(label->getContentSize().height, 36.0f) << c.text;
        // The length counts characters, not bytes: the emoji takes four bytes and counts as one.
        EXPECT_EQ(label->getStringLength(), c.length) << c.text;
        // The string comes back byte for byte, even with the stray 0xFF in it; only measuring
        // treats that byte as a replacement.
        EXPECT_EQ(label->getString(), c.text);
    }
    // No font name or no size means no label, so callers must be ready for null.
    EXPECT_EQ(Label::createWithTTF("x", "", 30), nullptr);
    EXPECT_EQ(Label::createWithTTF("x", "Font/novel.otf", 0), nullptr);
}

TEST_F(LabelTest, LinesAddUpInHeightAndTheWidestSetsTheWidth) {
    struct Case {
        const char* text;
        float spacing;
        int lines;
        Size size;
    } cases[] = {
        {"ab\nabcd", 0, 2, Size(24, 24)},
        {"ab\nabcd", -5, 2, Size(24, 19)},
        {"ab\nabcd\nabc", 10, 3, Size(24, 56)},
        {"a\n", 0, 2, Size(6, 24)},
        {"\n\n", 0, 3, Size(0, 36)},
        {"", 0, 0, Size(0, 0)},
    };
    for (const Case& c : cases) {
        Label* label = ttfLabel(c.text, 10);
        ASSERT_NE(label, nullptr);
        label->setLineSpacing(c.spacing);
        EXPECT_EQ(label->getStringNumLines(), c.lines) << c.text;
        EXPECT_FLOAT_EQ(label->getContentSize().width, c.size.width) << c.text;
        EXPECT_FLOAT_EQ(label->getContentSize().height, c.size.height) << c.text;
    }
}

// A limit of 0 means no wrapping. With 30, five letters of 6 fit exactly, so ten letters make two
// lines of 30. "ab あいう" fills its first line with 3 * 6 + 10 = 28 and moves the other two
// characters down.
TEST_F(LabelTest, MaximumLineWidthWrapsWordsAndFullWidthCharacters) {
    struct Case {
        const char* text;
        float maxWidth;
        int lines;
        float width;
    } cases[] = {
        {"aaa bbb", 0, 1, 42},     {"aaa bbb", 30, 2, 18},  // the space at the break is dropped
        {"aaaaaaaaaa", 30, 2, 30},  // a word longer than the line breaks inside
        {"あいうえお", 25, 3, 20},  // any full-width character may start a line
        {"ab あいう", 30, 2, 28},  {"aaa\nbbb", 100, 2, 18},
    };
    for (const Case& c : cases) {
        Label* label = ttfLabel(c.text, 10);
        ASSERT_NE(label, nullptr);
        label->setMaxLineWidth(c.maxWidth);
        EXPECT_EQ(label->getStringNumLines(), c.lines) << c.text << " / " << c.maxWidth;
        EXPECT_FLOAT_EQ(label->getContentSize().width, c.width) << c.text << " / " << c.maxWidth;
    }
    Label* label = ttfLabel("aaa bbb", 10);
    label->setMaxLineWidth(30);
    // Letters are numbered by their place in the original string, so the space dropped at the
    // break still takes index 3 and the first b is number 4. It sits in the middle of its 6 by 12
    // cell at the start of the lower line, with y measured from the bottom.
    Sprite* b = label->getLetter(4);
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->getPositionX(), 3);
    EXPECT_FLOAT_EQ(b->getPositionY(), 6);
}

// Positions are glyph centres, with y going up from the bottom of the 24-high line. A is at x = 10
// / 2 = 5 and y = 24 - 4 - 16 / 2 = 12. The x glyph starts after A's advance of 10 plus its own
// offset of 1, so its centre is 11 + 8 / 2 = 15, at height 24 - 8 - 10 / 2 = 11.
TEST_F(LabelTest, LettersSitOnTheirGlyphsAndSpacesAndBreaksHaveNone) {
    Label* label = bmLabel("Ax");
    ASSERT_NE(label, nullptr);
    Sprite* a = label->getLetter(0);
    Sprite* x = label->getLetter(1);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(a->getPosition(), Vec2(5, 12));
    EXPECT_EQ(a->getContentSize(), Size(10, 16));
    EXPECT_EQ(x->getPosition(), Vec2(15, 11));
    EXPECT_EQ(x->getContentSize(), Size(8, 10));
    EXPECT_EQ(x->getTexture(), label->getTexture());
    EXPECT_EQ(x->getTextureRect(), Rect(40, 20, 8, 10));

    // The indices are a 0, space 1, b 2, line break 3 and c 4, so 5 is the first one past the end.
    // Callers need a null check even for an index inside the string.
    Label* text = ttfLabel("a b\nc", 10);
    EXPECT_NE(text->getLetter(0), nullptr);
    EXPECT_EQ(text->getLetter(1), nullptr);  // space
    EXPECT_EQ(text->getLetter(3), nullptr);  // line break
    EXPECT_NE(text->getLetter(4), nullptr);
    EXPECT_EQ(text->getLetter(-1), nullptr);
    EXPECT_EQ(text->getLetter(5), nullptr);
    EXPECT_EQ(text->getLetter(0)->getContentSize(), Size(6, 12));
}

// A game may move or hide a single letter, and this must survive until something really changes
// the layout. Setters given their present value must therefore not lay the text out again.
TEST_F(LabelTest, LetterChangesPersistUntilTheNextLayout) {
    Label* label = ttfLabel("abc", 10);
    ASSERT_NE(label, nullptr);
    Sprite* b = label->getLetter(1);
    ASSERT_NE(b, nullptr);
    // The second cell spans 6 to 12, so its centre is 9.
    EXPECT_FLOAT_EQ(b->getPositionX(), 9);
    b->setPositionX(100);
    b->setVisible(false);

    // Nothing that leaves the layout as it is moves the letter back.
    label->setString("abc");
    label->setAlignment(TextHAlignment::LEFT, TextVAlignment::TOP);
    label->setAdditionalKerning(0);
    label->setLineSpacing(0);
    label->setMaxLineWidth(0);
    label->setPosition(40, 40);
    label->setScale(2);
    // Drawing must not trigger a layout either, or the moved letter would jump back after one
    // frame.
    for (int frame = 0; frame < 3; ++frame) draw(label);
    EXPECT_EQ(label->getLetter(1), b);
    EXPECT_FLOAT_EQ(b->getPositionX(), 100);
    EXPECT_FALSE(b->isVisible());

    // The changes build on one another, since they share one label. The x of a row is where b
    // belongs after that change and the ones before it.
    struct Change {
        const char* what;
        std::function<void()> apply;
        float x;
    } changes[] = {
        {"text", [&] { label->setString("abd"); }, 9},
        {"kerning", [&] { label->setAdditionalKerning(2); }, 11},
        {"alignment",
         [&] {
             // The text is now 3 * 6 + 2 * 2 = 22 wide, so right alignment in a box of 100 shifts
             // it by 78, and b moves from 11 to 89. The font change later makes it 3 * 12 + 2 * 2
             // = 40 wide: a shift of 60 plus 12 + 2 + 6 gives 80.
             label->setDimensions(100, 0);
             label->setAlignment(TextHAlignment::RIGHT);
         },
         89},
        {"line spacing", [&] { label->setLineSpacing(3); }, 89},
        {"max width", [&] { label->setMaxLineWidth(50); }, 89},
        {"font", [&] { label->setTTFConfig(TTFConfig("Font/novel.otf", 20)); }, 80},
    };
    for (const Change& change : changes) {
        // The letter is displaced again before each change. Otherwise line spacing and maximum
        // width, which leave the single line where it was, could not show that a new layout took
        // place.
        b->setPositionX(100);
        b->setVisible(false);
        change.apply();
        // The sprite is reused by the new layout, so a pointer held by a caller stays valid, but
        // its position and visibility are reset.
        EXPECT_EQ(label->getLetter(1), b) << change.what;
        EXPECT_FLOAT_EQ(b->getPositionX(), change.x) << change.what;
        EXPECT_TRUE(b->isVisible()) << change.what;
    }
}

TEST_F(LabelTest, HorizontalAndVerticalAlignmentPlaceTheLines) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        float firstX, firstY;
    } cases[] = {
        {TextHAlignment::LEFT, TextVAlignment::TOP, 3, 94},
        {TextHAlignment::CENTER, TextVAlignment::CENTER, 9, 56},
        {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, 15, 18},
    };
    // The first line is 12 wide in a block of 24, so without a box its first letter is centred at
    // 3, 6 + 3 = 9 or 12 + 3 = 15. In the box the top line's centre is at 100 - 6 = 94, at 50 + 12
    // - 6 = 56, or at 24 - 6 = 18.
    for (const Case& c : cases) {
        // Lines of 12 and 24 in a box of 100 x 100.
        Label* label = ttfLabel("ab\nabcd", 10);
        label->setAlignment(c.h, c.v);
        EXPECT_EQ(label->getHorizontalAlignment(), c.h);
        EXPECT_EQ(label->getVerticalAlignment(), c.v);
        EXPECT_FLOAT_EQ(label->getLetter(0)->getPositionX(), c.firstX);
        label->setDimensions(100, 100);
        EXPECT_EQ(label->getContentSize(), Size(100, 100));
        // What the box adds to the horizontal position: the spare width is 100 - 24 = 76, all of
        // it for right alignment and half of it for centring.
        float lineOffset = c.h == TextHAlignment::LEFT     ? 0
                           : c.h == TextHAlignment::CENTER ? 38
                                                           : 76;
        EXPECT_FLOAT_EQ(label->getLetter(0)->getPositionX(), c.firstX + lineOffset);
        EXPECT_FLOAT_EQ(label->getLetter(0)->getPositionY(), c.firstY);
    }
    // Without a box the block is exactly the text, so a centred anchor centres it.
    Label* label = ttfLabel("ab\nabcd", 10);
    // The label stands at the origin and the block is 24 by 24, so half of it lies on either side
    // in both directions.
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(label->getBoundingBox(), Rect(-12, -12, 24, 24));
}

TEST_F(LabelTest, DamagedOrMissingFontsGiveNoLabelAndAreLoggedOnce) {
    // Well-formed pieces that the cases below combine with a damaged or absent one, so that a
    // refusal comes from the defect named in the row.
    const std::string common =
        "common lineHeight=24 base=20 scaleW=64 scaleH=64 pages=1\npage id=0 file=\"test.png\"\n";
    const std::string glyph =
        "char id=65 x=0 y=0 width=10 height=16 xoffset=0 yoffset=4 xadvance=10 page=0\n";
    // The page limits are worked out from position plus size: x=60 with width 10 ends at 70, and
    // y=60 with height 16 ends at 76, both past 64. The second is refused even though its common
    // line declares 2048. With pages=2 and only page 0 named, the font as a whole fails.
    struct Case {
        const char* what;
        std::string content;
    } cases[] = {
        {"empty", ""},
        {"no common line", "page id=0 file=\"test.png\"\n" + glyph},
        {"no line height", "common base=20 pages=1\npage id=0 file=\"test.png\"\n" + glyph},
        {"zero line height",
         "common lineHeight=0 base=20 pages=1\npage id=0 file=\"test.png\"\n" + glyph},
        {"no characters", common},
        {"a word for a number", common + "char id=65 x=abc y=0 width=10 height=16 xadvance=10\n"},
        {"a number too big",
         common + "char id=65 x=99999999999999999999 y=0 width=1 height=1 xadvance=1\n"},
        {"negative size", common + "char id=65 x=0 y=0 width=-1 height=16 xadvance=10\n"},
        {"outside the page", common + "char id=65 x=60 y=0 width=10 height=16 xadvance=10\n"},
        {"no such page", common + "char id=65 x=0 y=0 width=10 height=16 xadvance=10 page=3\n"},
        {"unterminated quote", "info face=\"broken\ncommon lineHeight=24\n" + glyph},
        {"a key without a value", common + glyph + "kerning first=65 second\n"},
        {"missing page file",
         "common lineHeight=24 pages=1\npage id=0 file=\"absent.png\"\n" + glyph},
        {"page not a PNG", "common lineHeight=24 pages=1\npage id=0 file=\"test.fnt\"\n" + glyph},
        {"page outside the folder",
         "common lineHeight=24 pages=1\npage id=0 file=\"../test.png\"\n" + glyph},
        {"unnamed page", "common lineHeight=24 pages=2\npage id=0 file=\"test.png\"\n" + glyph},
        // The page is 64 pixels square: that bounds the glyphs, whatever the common line says.
        {"beyond the real page, no size declared",
         "common lineHeight=24 pages=1\npage id=0 file=\"test.png\"\n"
         "char id=65 x=4000000 y=0 width=10 height=16 xadvance=10\n"},
        {"beyond the real page, a larger one declared",
         "common lineHeight=24 scaleW=2048 scaleH=2048 pages=1\npage id=0 file=\"test.png\"\n"
         "char id=65 x=0 y=60 width=10 height=16 xadvance=10\n"},
        {"page is a link", "common lineHeight=24 pages=1\npage id=0 file=\"linked.png\"\n" + glyph},
        {"page is a FIFO", "common lineHeight=24 pages=1\npage id=0 file=\"fifo.png\"\n" + glyph},
    };
    // The link leads to a real PNG of the right size, so only its being a link can cause the
    // refusal.
    TempDir outside;
    ASSERT_TRUE(outside.writePng("elsewhere.png", 64, 64));
    std::filesystem::create_symlink(outside.path("elsewhere.png"), dir.path("linked.png"));
    // Opening a FIFO for reading normally blocks until a writer appears, so a loader that simply
    // opened this page would hang the test.
    ASSERT_EQ(::mkfifo(dir.path("fifo.png").c_str(), 0600), 0);
    int index = 0;
    for (const Case& c : cases) {
        // A separate name per case keeps the record of an earlier failure from answering for a
        // later one, and lets the log be searched for this font.
        std::string name = "bad" + std::to_string(index++) + ".fnt";
        dir.write(name, c.content);
        ::testing::internal::CaptureStderr();
        // The label and the direct call ask for the same damaged font. The count below requires
        // that the second request fails without logging again, and the failure stays on record
        // under the full path.
        EXPECT_EQ(Label::createWithBMFont(dir.path(name)), nullptr) << c.what;
        EXPECT_EQ(BMFontConfiguration::create(dir.path(name)), nullptr) << c.what;
        std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(texture_test::countOf(log, name), 1) << c.what << ": " << log;
        EXPECT_EQ(BMFontConfiguration::getFailedFonts().count(dir.path(name)), 1u) << c.what;
    }
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Label::createWithBMFont(dir.path("absent.fnt")), nullptr);
    Label* label = bmLabel("A");
    ASSERT_NE(label, nullptr);
    // Tried on a label that already has a working font, to see that a refusal is reported by the
    // return value and leaves path, kind and size alone.
    EXPECT_FALSE(label->setBMFontFilePath(dir.path("absent.fnt")));
    ::testing::internal::GetCapturedStderr();
    // A failed font leaves the label as it was.
    EXPECT_TRUE(label->isBitmapFont());
    EXPECT_EQ(label->getBMFontFilePath(), dir.path("test.fnt"));
    EXPECT_FLOAT_EQ(label->getContentSize().width, 10);
}

// Equal pointers show that the second request got the configuration already parsed. A missing pair
// has a kerning of 0, but a missing glyph is null, so glyph lookups need a check. 0x3042 is 12354,
// the id of あ in the descriptor.
TEST_F(LabelTest, FontsAreParsedOnceAndShared) {
    BMFontConfiguration* font = BMFontConfiguration::create(dir.path("test.fnt"));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(BMFontConfiguration::create(dir.path("test.fnt")), font);
    EXPECT_EQ(font->getFontSize(), 20);
    EXPECT_FLOAT_EQ(font->getLineHeight(), 24);
    EXPECT_FLOAT_EQ(font->getBase(), 20);
    EXPECT_EQ(font->getGlyphCount(), 6u);
    EXPECT_FLOAT_EQ(font->getKerning(U'A', U'V'), -2);
    EXPECT_FLOAT_EQ(font->getKerning(U'V', U'A'), 0);
    ASSERT_NE(font->getGlyph(0x3042), nullptr);
    EXPECT_EQ(font->getGlyph(0x3042)->rect, Rect(0, 20, 20, 20));
    EXPECT_EQ(font->getGlyph(U'Z'), nullptr);
    EXPECT_EQ(font->getTexture()->getPath(), dir.path("test.png"));
}

// Numbers read as strtol reads them in base 10, the last of a repeated key winning; lines may
// end in CR LF and the last one without an end.
TEST_F(LabelTest, DescriptorNumbersAndLinesReadStrictly) {
    // Ends right after "xoffset=", so the value under test is the last thing in the file. The
    // first two lines end in CR LF, and pages=1 must be read without the CR.
    const std::string head =
        "common lineHeight=24 base=20 scaleW=64 scaleH=64 pages=1\r\npage id=0 "
        "file=\"test.png\"\r\n"
        "char id=65 x=0 y=0 width=10 height=16 xadvance=10 page=0 xoffset=";
    // Blanks before a number are skipped but one after it is refused, since the whole value must
    // be used up. For the same reason 0x10 fails: base 10 stops at the x. -1000001 and 4459521
    // would fit a 32-bit integer, so the accepted range is narrower than that type.
    struct Case {
        std::string xoffset;  // as written in the descriptor
        bool loads;
        float value;
    } cases[] = {
        {"3", true, 3},         {"-3", true, -3},      {"+3", true, 3},
        {"\" \t 7\"", true, 7}, {"\"-0\"", true, 0},   {"1 xoffset=9", true, 9},
        {"\"7 \"", false, 0},   {"7x", false, 0},      {"+", false, 0},
        {"-", false, 0},        {"\"\"", false, 0},    {"0x10", false, 0},
        {"-1000001", false, 0}, {"4459521", false, 0}, {"99999999999999999999999", false, 0},
    };
    int index = 0;
    for (const Case& c : cases) {
        const std::string name = "number" + std::to_string(index++) + ".fnt";
        dir.write(name, head + c.xoffset);  // no line end after the last line
        ::testing::internal::CaptureStderr();
        BMFontConfiguration* font = BMFontConfiguration::create(dir.path(name));
        ::testing::internal::GetCapturedStderr();
        // Stops the test on a mismatch, because the checks below would otherwise use a null font.
        ASSERT_EQ(font != nullptr, c.loads) << c.xoffset;
        if (font == nullptr) continue;
        ASSERT_NE(font->getGlyph(U'A'), nullptr) << c.xoffset;
        EXPECT_FLOAT_EQ(font->getGlyph(U'A')->xOffset, c.value) << c.xoffset;
        EXPECT_FLOAT_EQ(font->getLineHeight(), 24) << c.xoffset;
    }
}

// Records the program-choosing step as a game label would see it.
class ChoosingLabel : public Label {
public:
    // One entry per call, true for a bitmap font. It is read inside the call, so the label's kind
    // must already be set when the choice is made.
    std::vector<bool> choices;
    void updateShaderProgram() override {
        choices.push_back(isBitmapFont());
        // The base version still runs, so the label ends up with the engine's usual program.
        Label::updateShaderProgram();
    }
};

TEST_F(LabelTest, TheProgramIsChosenWheneverAFontIsSetByTheLabelsOwnKind) {
    // As a game label that allocates itself makes its bitmap-font label.
    ChoosingLabel* label = new ChoosingLabel();
    // The hook has to reach the derived class during initialisation, and exactly once. Changing
    // the text or the alignment afterwards does not choose again; a new font does, and by then the
    // label reports its new kind.
    ASSERT_TRUE(label->initWithBMFont(dir.path("test.fnt"), "AV"));
    EXPECT_EQ(label->choices, std::vector<bool>({true}));
    EXPECT_FLOAT_EQ(label->getContentSize().width, 20);
    label->setString("AV");
    label->setAlignment(TextHAlignment::CENTER);
    EXPECT_EQ(label->choices.size(), 1u);
    ASSERT_TRUE(label->setTTFConfig(TTFConfig("Font/novel.otf", 16)));
    EXPECT_EQ(label->choices, std::vector<bool>({true, false}));
    EXPECT_FALSE(label->isBitmapFont());
    EXPECT_EQ(label->getLabelType(), Label::LabelType::TTF);
    // The label was made with new, so the test holds a reference of its own and must give it back.
    label->release();

    ChoosingLabel* failed = new ChoosingLabel();
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(failed->initWithBMFont(dir.path("absent.fnt")));
    ::testing::internal::GetCapturedStderr();
    // A font that cannot be loaded ends the initialisation before a program is chosen. The object
    // still exists and has to be released.
    EXPECT_TRUE(failed->choices.empty());
    failed->release();
}

TEST_F(LabelTest, EachLabelDrawsWithItsOwnProgramState) {
    // One program is shared by two states, so the uniform values must live in the states and not
    // in the program.
    GLProgram* program = GLProgram::createWithSources(
        "attribute vec4 a_position;\nvoid main() {}\n", "uniform int u_mode;\nvoid main() {}\n");
    ASSERT_NE(program, nullptr);
    Label* first = bmLabel("AV");
    Label* second = bmLabel("B");
    GLProgramState* firstState = GLProgramState::create(program);
    GLProgramState* secondState = GLProgramState::create(program);
    first->setGLProgramState(firstState);
    second->setGLProgramState(secondState);
    firstState->setUniformInt("u_mode", 1);
    secondState->setUniformInt("u_mode", 2);
    EXPECT_NE(first->getGLProgramState(), second->getGLProgramState());
    EXPECT_EQ(first->getGLProgram(), program);

    // Drawn only after both values are set. If they were stored in the shared program, the first
    // label would show 2, the value written last.
    for (auto [label, mode] : {std::pair<Label*, int>{first, 1}, {second, 2}}) {
        std::vector<DrawCommand> list = draw(label);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].textureName, dir.path("test.png"));
        EXPECT_EQ(list[0].programState, label->getGLProgramState());
        bool found = false;
        for (const NamedUniformValue& u : list[0].uniforms)
            if (u.name == "u_mode") found = u.value.intValue == mode;
        EXPECT_TRUE(found) << mode;
    }
    // The engine's own choice on a new font: no state of the label's own.
    ASSERT_TRUE(first->setBMFontFilePath(dir.path("test.fnt")));
    // The font is the same file as before, yet setting it still drops the custom state. Code that
    // wants its own state must apply it again after setting a font.
    EXPECT_EQ(first->getGLProgramState(), nullptr);
}

// An empty label must not leave a command with no letters in the list. With text, the command
// names the font as its texture, and corners 0 and 2 of the quad lie a full label width apart.
TEST_F(LabelTest, DrawingRecordsOneCommandAndNothingForEmptyText) {
    Label* label = ttfLabel("", 16);
    EXPECT_TRUE(draw(label).empty());
    label->setString("hello");
    std::vector<DrawCommand> list = draw(label);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].textureName, "Font/novel.otf");
    EXPECT_EQ(list[0].quad[2].x - list[0].quad[0].x, label->getContentSize().width);
}

// The loading overlay's texts (sizes 30 and 20) and the title's version label (16,
// coloured, anchored middle right) are system-font labels: measured like TrueType, drawn
// with the displayed colour, the font name as the texture.
TEST_F(LabelTest, SystemFontLabelsAreMeasuredLikeTrueTypeAndDrawnInTheirColour) {
    // The version text has 17 narrow characters, so it is 17 * 9.6 = 163.2 wide at size 16. The
    // Japanese text has 7 full-width characters of 20 each, 140 in total.
    const struct {
        const char* text;
        float size;
        float width;
        float height;
    } cases[] = {
        {"version 1.2.3(45)", 16, 17 * 0.6f * 16, 1.2f * 16},
        {"Now loading", 30, 11 * 0.6f * 30, 1.2f * 30},
        {"ダウンロード中", 20, 7 * 20.0f, 1.2f * 20},
        {"", 20, 0, 0},
    };
    for (const auto& c : cases) {
        Label* label = Label::createWithSystemFont(c.text, "sans-serif", c.size);
        ASSERT_NE(label, nullptr) << c.text;
        EXPECT_EQ(label->getLabelType(), Label::LabelType::STRING_TEXTURE);
        EXPECT_FALSE(label->isBitmapFont());
        EXPECT_FLOAT_EQ(label->getTTFConfig().fontSize, c.size);
        EXPECT_FLOAT_EQ(label->getContentSize().width, c.width) << c.text;
        EXPECT_FLOAT_EQ(label->getContentSize().height, c.height) << c.text;
    }

    Label* version = Label::createWithSystemFont("version 1.2.3(45)", "sans-serif", 16);
    version->setColor(Color3B(255, 183, 95));
    version->setOpacity(255);
    // An anchor of 1 horizontally puts the right edge at x = 945, so the text grows to the left:
    // its left edge is 945 - 163.2 = 781.8.
    version->setAnchorPoint(Vec2(1.0f, 0.5f));
    version->setPosition(945, 520);
    std::vector<DrawCommand> list = draw(version);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].color, Color3B(255, 183, 95));
    EXPECT_EQ(list[0].textureName, "sans-serif");
    // Its right edge sits on the position.
    EXPECT_FLOAT_EQ(list[0].quad[2].x, 945.0f);
    EXPECT_FLOAT_EQ(list[0].quad[0].x, 945.0f - 17 * 0.6f * 16);

    // A new text measures again; a size of 0 makes no label.
    version->setString("version 1.2.3(4)");
    EXPECT_FLOAT_EQ(version->getContentSize().width, 16 * 0.6f * 16);
    EXPECT_EQ(Label::createWithSystemFont("x", "sans-serif", 0), nullptr);
}

// Characters of one, two, three and four bytes survive the trip in both directions. In malformed
// input each byte becomes its own U+FFFD: two for the overlong form, three for the surrogate and
// two for the sequence that is cut off.
TEST_F(LabelTest, Utf8RoundTripsAndMalformedBytesBecomeReplacements) {
    const std::string text = "aé日\xF0\x9F\x98\x80";
    std::u32string wide = Label::utf8ToUtf32(text);
    EXPECT_EQ(wide, std::u32string(U"aé日\U0001F600"));
    EXPECT_EQ(Label::utf32ToUtf8(wide), text);
    // Overlong, surrogate, cut off.
    EXPECT_EQ(Label::utf8ToUtf32("\xC0\xAF"), std::u32string(U"\uFFFD\uFFFD"));
    EXPECT_EQ(Label::utf8ToUtf32("\xED\xA0\x80"), std::u32string(U"\uFFFD\uFFFD\uFFFD"));
    EXPECT_EQ(Label::utf8ToUtf32("\xE6\x97"), std::u32string(U"\uFFFD\uFFFD"));
}

// ---------------------------------------------------------------- character-map label

TEST_F(LabelTest, AtlasLabelCellsAreFixedWidth) {
    // 320 pixels hold ten cells of 32, which serve the characters from '0' to '9'.
    ASSERT_TRUE(dir.writePng("score.png", 320, 48));
    LabelAtlas* label = LabelAtlas::create("0", dir.path("score.png"), 32, 48, '0');
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "0");
    EXPECT_EQ(label->getContentSize(), Size(32, 48));
    EXPECT_EQ(label->getStartChar(), 48);
    // The width is the number of characters times the cell width, 7 * 32 = 224, with no kerning.
    label->setString("0012345");
    EXPECT_EQ(label->getContentSize(), Size(224, 48));
    EXPECT_EQ(label->getStringLength(), 7);
    int x = -1, y = -1;
    // The character's distance from the start character picks the cell: '3' is 3 cells in, at 3 *
    // 32 = 96. ':' follows '9' and '/' precedes '0', so both fall outside the picture and give
    // false.
    EXPECT_TRUE(label->getCharacterRect('3', x, y));
    EXPECT_EQ(x, 96);
    EXPECT_EQ(y, 0);
    EXPECT_FALSE(label->getCharacterRect(':', x, y));
    EXPECT_FALSE(label->getCharacterRect('/', x, y));
    std::vector<DrawCommand> list = draw(label);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].textureName, dir.path("score.png"));
    label->setString("");
    // Unlike Label, an empty atlas label keeps its cell height and only the width drops to 0.
    EXPECT_EQ(label->getContentSize(), Size(0, 48));

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(LabelAtlas::create("0", dir.path("absent.png"), 32, 48, '0'), nullptr);
    ::testing::internal::GetCapturedStderr();
    // The picture exists, so it is the cell width of 0 that makes the creation fail.
    EXPECT_EQ(LabelAtlas::create("0", dir.path("score.png"), 0, 48, '0'), nullptr);
}

}  // namespace
