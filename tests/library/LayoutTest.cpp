/*
 * Checks the helpers that create nodes and place them on the screen. LayoutUtil holds the screen
 * size as shared state and turns an anchor type and an offset into a position. Layouter is a
 * chainable builder with one shared instance: a create or bind call decides which node the
 * following calls change, and a getter at the end hands it out. Both load fonts by FontType, but
 * LayoutUtil takes a separate file for each colour, where Layouter often takes one file and tints
 * it. Tests that read positions need the screen size set first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "library/Button.h"
#include "library/CustomLabel.h"
#include "library/LayoutUtil.h"
#include "library/Layouter.h"
#include "platform/engine/nodes/Scale9Sprite.h"
#include "platform/engine/nodes/Sprite.h"
#include "platform/engine/text/LabelAtlas.h"
#include "tests/library/LibraryTestSupport.h"
#include "tests/library/TempDir.h"

using vexelLib::CustomLabel;
using vexelLib::Layouter;
using vexelLib::LayoutPositionType;
using vexelLib::LayoutUtil;
using ColorType = vexelLib::CustomLabel::ColorType;
using Mode = vexelLib::CustomLabel::Mode;
namespace fs = std::filesystem;

namespace {

// Ends in a slash so that relative file names can be appended directly.
const std::string PACK = std::string(GAME_DATA_DIR) + "/";

class LayoutTest : public libtest::DemoPackTest {};

TEST_F(LayoutTest, AnchorsOfTheLayoutBand) {
    using T = LayoutPositionType;
    struct Case {
        engine::Size size;
        engine::Size band;
        engine::Vec2 centre;
        std::vector<engine::Vec2> origins;  // in LayoutPositionType order
    };
    // A screen wider than 16:9 is cut to a centred band: 540 * 16 / 9 = 960, which leaves (1200 -
    // 960) / 2 = 120 on either side. A narrower one such as 960 x 720 is used whole, so its left
    // edge stays at 0.
    const std::vector<Case> cases = {
        {{960, 540},
         {960, 540},
         {480, 270},
         {{0, 540},
          {480, 540},
          {960, 540},
          {0, 270},
          {480, 270},
          {960, 270},
          {0, 0},
          {480, 0},
          {960, 0}}},
        {{1200, 540},  // wider than 16:9: a centred band of 960
         {960, 540},
         {600, 270},
         {{120, 540},
          {600, 540},
          {1080, 540},
          {120, 270},
          {600, 270},
          {1080, 270},
          {120, 0},
          {600, 0},
          {1080, 0}}},
        {{960, 720},  // taller: the whole width, the given height
         {960, 720},
         {480, 360},
         {{0, 720},
          {480, 720},
          {960, 720},
          {0, 360},
          {480, 360},
          {960, 360},
          {0, 0},
          {480, 0},
          {960, 0}}},
    };
    for (const Case& c : cases) {
        // The size is shared state, and each row replaces what the row before it set.
        LayoutUtil::setScreenSize(c.size);
        EXPECT_EQ(LayoutUtil::getScreenSize(), c.band) << c.size.width;
        EXPECT_EQ(LayoutUtil::getScreenCenterPosition(), c.centre) << c.size.width;
        for (int type = 0; type < 9; ++type) {
            // The loop number is cast to the enum, so the order of the origins in the table has to
            // follow the order of its values: top, middle and bottom row, each from left to right.
            EXPECT_EQ(LayoutUtil::getPosition(static_cast<T>(type), {0, 0}), c.origins[type])
                << c.size.width << " type " << type;
        }
    }
    // Goes back to 960 x 540, since the last row left the height at 720.
    LayoutUtil::setScreenSize({960, 540});
    // The offset is added as it stands, so moving inwards from the right or the top takes negative
    // numbers: 960 - 10 and 540 - 10.
    EXPECT_EQ(LayoutUtil::getPosition(T::RightTop, {-10, -10}), engine::Vec2(950, 530));
    EXPECT_EQ(LayoutUtil::getPosition(T::CenterMiddle, {0, 0}), engine::Vec2(480, 270));
    engine::Node* node = engine::Node::create();
    LayoutUtil::ApplyPosition(node, T::LeftBottom, {3, 4});
    EXPECT_EQ(node->getPosition(), engine::Vec2(3, 4));
}

TEST_F(LayoutTest, BeforeTheScreenSizeIsSetPositionsAreBareOffsets) {
    // Clears the shared size, so the result does not depend on which tests ran before.
    LayoutUtil::resetForTests();
    EXPECT_EQ(LayoutUtil::getPosition(LayoutPositionType::RightTop, {7, 8}), engine::Vec2(7, 8));
    EXPECT_EQ(LayoutUtil::getScreenSize(), engine::Size(0, 0));
}

TEST_F(LayoutTest, FitLabelScale) {
    struct Case {
        float width, expected;
    };
    // The scale is the smaller of 0.6 and 520 / width. A width of 1040 gives 0.5; 400 would give
    // 1.3 and is held at 0.6; 866.67 lies almost exactly where the two meet. A width of 0 must not
    // be divided by and also gives 0.6.
    for (Case c : {Case{1040, 0.5f}, Case{400, 0.6f}, Case{866.67f, 0.6f}, Case{0, 0.6f}}) {
        engine::Node* label = engine::Node::create();
        label->setContentSize({c.width, 30});
        LayoutUtil::fitLabelScale(label, 520, 0.6f);
        EXPECT_NEAR(label->getScaleX(), c.expected, 1e-4f) << c.width;
        EXPECT_NEAR(label->getScaleY(), c.expected, 1e-4f) << c.width;
    }
}

// Row by row: the file each factory loads, and the mode it leaves the label in.
TEST_F(LayoutTest, BothFontTables) {
    // first is the file LayoutUtil loads and second the one Layouter loads. preset is the number
    // of the ColorType that Layouter's label ends up with.
    struct Row {
        const char* first;
        const char* second;
        int preset;
    };
    // A row's index is the FontType value, so rows cannot be reordered, and a new font type needs
    // its row in the matching place and a larger count. Row 3 shows the difference between the two
    // tables: LayoutUtil loads the red file, whereas Layouter loads the orange one and tints it
    // with preset 5.
    const Row rows[26] = {
        {"Font/Large-export.fnt", "Font/Large-export.fnt", 0},
        {"Font/Large-Chaos-export.fnt", "Font/Large-export.fnt", 7},
        {"Font/Middle_Orange-export.fnt", "Font/Middle_Orange-export.fnt", 0},
        {"Font/Middle_Red-export.fnt", "Font/Middle_Orange-export.fnt", 5},
        {"Font/Midddle_Purple-export.fnt", "Font/Middle_Orange-export.fnt", 6},
        {"Font/Middle_Blue-export.fnt", "Font/Middle_Orange-export.fnt", 3},
        {"Font/Middle_Chaos-export.fnt", "Font/Middle_Orange-export.fnt", 7},
        {"Font/Small_Orange-export.fnt", "Font/Small_Orange-export.fnt", 0},
        {"Font/Small_Red-export.fnt", "Font/Small_Orange-export.fnt", 5},
        {"Font/Small_Purple-export.fnt", "Font/Small_Orange-export.fnt", 6},
        {"Font/Small_Blue-export.fnt", "Font/Small_Orange-export.fnt", 3},
        {"Font/Small_Chaos-export.fnt", "Font/Small_Orange-export.fnt", 7},
        {"Font/Fill_Orange-export.fnt", "Font/Fill_Orange-export-local.fnt", 0},
        {"Font/Fill_Red-export.fnt", "Font/Fill_Red-export-local.fnt", 0},
        {"Font/Fill_Purple-export.fnt", "Font/Fill_Purple-export-local.fnt", 0},
        {"Font/Fill_Blue-export.fnt", "Font/Fill_Blue-export-local.fnt", 0},
        {"Font/Fill_Chaos-export.fnt", "Font/Fill_Chaos-export-local.fnt", 0},
        {"Font/Small_Number-export.fnt", "Font/Small_Number-export-local.fnt", 0},
        {"Font/Gold_Number-export.fnt", "Font/Gold_Number-export-local.fnt", 0},
        {"Font/Small_Gold_Number-export.fnt", "Font/Small_Gold_Number-export-local.fnt", 0},
        {"Font/Course_Number-export.fnt", "Font/Course_Number-export-local.fnt", 0},
        {"Font/phase_number-export.fnt", "Font/phase_number-export.fnt", 0},
        {"Font/records_number-export.fnt", "Font/records_number-export.fnt", 0},
        {"Font/System_Font1-export.fnt", "Font/System_Font1-export.fnt", 0},
        {"Font/System_Font2-export.fnt", "Font/System_Font2-export.fnt", 0},
        {"Font/System_Font3-export.fnt", "Font/System_Font3-export.fnt", 0},
    };
    for (int value = 0; value < 26; ++value) {
        const Row& row = rows[value];
        const auto font = static_cast<FontType>(value);

        CustomLabel* plain = LayoutUtil::createBMFont(scene, font, "12", {10, 20}, 3);
        // The label reports the full path with the data directory in front, so the factory looks
        // the file up before it makes the label. A label made directly from a relative name
        // reports that name.
        EXPECT_EQ(plain->getFontFilePath(), PACK + row.first) << value;
        EXPECT_EQ(plain->getMode(), Mode::Normal) << value;
        EXPECT_EQ(plain->getString(), "12");
        EXPECT_EQ(plain->getPosition(), engine::Vec2(10, 20));
        EXPECT_EQ(plain->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
        EXPECT_EQ(plain->getLocalZOrder(), 3);
        EXPECT_EQ(plain->getParent(), scene);

        // The label is taken out of the builder at once, because the next create call binds the
        // shared instance to something else.
        CustomLabel* tinted = Layouter::createBMFont(font, "34")->getLabel();
        ASSERT_NE(tinted, nullptr) << value;
        EXPECT_EQ(tinted->getFontFilePath(), PACK + row.second) << value;
        EXPECT_EQ(tinted->getMode(), Mode::Color) << value;  // every label, preset 0 included
        EXPECT_EQ(static_cast<int>(tinted->getColorType()), row.preset) << value;
        EXPECT_EQ(tinted->getString(), "34");
        // Layouter does not attach what it creates; that takes a separate parent() call in the
        // chain.
        EXPECT_EQ(tinted->getParent(), nullptr);
    }
}

TEST_F(LayoutTest, ChaosFontsFallBackWhenTheirFileIsMissing) {
    // A package with only the fallback fonts.
    libtest::TempDir temp;
    const fs::path dir = temp.path();
    // An empty path means that no temporary directory could be made, and the copies below would
    // have nowhere to go.
    ASSERT_FALSE(dir.empty());
    fs::create_directories(dir / "Font");
    // The .fnt file describes the letters and the .png holds their picture, so a font needs both.
    // Five fonts make ten files.
    for (const char* name : {"Large-export", "Middle_Orange-export", "Small_Orange-export",
                             "Fill_Orange-export", "Fill_Orange-export-local"}) {
        for (const char* ext : {".fnt", ".png"})
            fs::copy_file(PACK + "Font/" + name + ext, dir / "Font" / (std::string(name) + ext),
                          fs::copy_options::overwrite_existing);
    }
    // Replaces the search paths instead of adding to them, so the full data directory can no
    // longer supply the files left out here.
    engine::FileUtils::getInstance()->setSearchPaths({dir.string() + "/"});
    const std::string base = dir.string() + "/Font/";
    // No parent is given, so the label is created without being attached.
    EXPECT_EQ(LayoutUtil::createBMFont(nullptr, FontType::LargeChaos, "", 0)->getFontFilePath(),
              base + "Large-export.fnt");
    EXPECT_EQ(LayoutUtil::createBMFont(nullptr, FontType::MiddleChaos, "", 0)->getFontFilePath(),
              base + "Middle_Orange-export.fnt");
    EXPECT_EQ(LayoutUtil::createBMFont(nullptr, FontType::SmallChaos, "", 0)->getFontFilePath(),
              base + "Small_Orange-export.fnt");
    EXPECT_EQ(LayoutUtil::createBMFont(nullptr, FontType::FillChaos, "", 0)->getFontFilePath(),
              base + "Fill_Orange-export.fnt");
    // Layouter has its own fallback for this font, the orange file of the -local kind, which is
    // why that file was copied as well.
    EXPECT_EQ(Layouter::createBMFont(FontType::FillChaos, "")->getLabel()->getFontFilePath(),
              base + "Fill_Orange-export-local.fnt");

    // Any other missing font: the text still shows, in the system font.
    ::testing::internal::CaptureStderr();
    // LayoutUtil wants the red file here and does not turn to the orange one, although that is
    // present. The error output is captured around these calls to keep it out of the test log.
    CustomLabel* missing = LayoutUtil::createBMFont(scene, FontType::SmallRed, "7", 0);
    // Small red would prove nothing through Layouter, which loads the orange file for it and would
    // find that. The gold number font has no file here under either name.
    CustomLabel* missingTinted = Layouter::createBMFont(FontType::GoldNumber, "8")->getLabel();
    ::testing::internal::GetCapturedStderr();
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(missing->isBitmapFont());
    EXPECT_EQ(missing->getString(), "7");
    EXPECT_EQ(missing->getParent(), scene);
    ASSERT_NE(missingTinted, nullptr);
    EXPECT_EQ(missingTinted->getString(), "8");
}

TEST_F(LayoutTest, CreateFunctionsAndTheirDefaults) {
    engine::Node* node = LayoutUtil::createNode(scene, {1, 2}, 4, true);
    EXPECT_EQ(node->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_TRUE(node->isCascadeOpacityEnabled());
    EXPECT_EQ(node->getLocalZOrder(), 4);
    // In this overload the anchor comes between the position and the z-order; the shorter one
    // above centres the anchor.
    EXPECT_EQ(LayoutUtil::createNode(scene, {0, 0}, {0, 1}, 0, false)->getAnchorPoint(),
              engine::Vec2(0, 1));

    engine::Sprite* sprite = LayoutUtil::createSprite(scene, "common_window.png", {5, 6});
    EXPECT_EQ(sprite->getContentSize(), engine::Size(75, 71));
    EXPECT_EQ(sprite->getPosition(), engine::Vec2(5, 6));
    EXPECT_EQ(sprite->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->getLocalZOrder(), 0);
    // An int in this place is the z-order, and the position is then left out.
    EXPECT_EQ(LayoutUtil::createSprite(scene, "common_window.png", 9)->getLocalZOrder(), 9);
    EXPECT_EQ(LayoutUtil::createSprite(nullptr, "common_window.png")->getParent(), nullptr);
    // The same call without a frame name gives a sprite with no picture yet.
    engine::Sprite* empty = LayoutUtil::createSprite(scene, 2);
    EXPECT_EQ(empty->getSpriteFrame(), nullptr);
    EXPECT_EQ(empty->getLocalZOrder(), 2);
    ::testing::internal::CaptureStderr();
    // An unknown frame name still yields a sprite, so callers can go on setting it up.
    EXPECT_NE(LayoutUtil::createSprite(scene, "no_such_frame.png"), nullptr);
    ::testing::internal::GetCapturedStderr();

    CustomLabel* label = LayoutUtil::createLabel(scene, 20, "text", {7, 8}, 1);
    EXPECT_EQ(label->getTTFConfig().fontFilePath, "Font/novel.otf");
    EXPECT_FLOAT_EQ(label->getTTFConfig().fontSize, 20);
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(label->getPosition(), engine::Vec2(7, 8));
    EXPECT_EQ(LayoutUtil::createLabel(30)->getString(), "");
    // A size of 0 is replaced by 12. Passed on as it is, it would make CustomLabel::createWithTTF
    // return null.
    EXPECT_EQ(LayoutUtil::createLabel(scene, 0, "x", 0)->getTTFConfig().fontSize, 12);

    engine::LabelAtlas* atlas = LayoutUtil::createLabelAtlas(scene, "Font/music_play_score.png", 32,
                                                             48, {50, 60}, {1, 0}, 5);
    // The call passes no text, so "0" is the default. It is also the first character of the
    // picture, since 48 is the code of the digit 0.
    EXPECT_EQ(atlas->getString(), "0");
    EXPECT_EQ(atlas->getStartChar(), 48);
    EXPECT_EQ(atlas->getPosition(), engine::Vec2(50, 60));
    EXPECT_EQ(atlas->getAnchorPoint(), engine::Vec2(1, 0));
    EXPECT_EQ(atlas->getParent(), scene);
}

TEST_F(LayoutTest, TheBuilderBindsAndChains) {
    // Each step returns the builder, and the getter ends the chain. The z-order is given before
    // the parent here and must still be in force once the sprite is attached.
    engine::Sprite* sprite = Layouter::createSprite("common_window.png")
                                 ->zOrder(6)
                                 ->parent(scene)
                                 ->positionFromRightTop({-10, -10})
                                 ->anchor({1, 1})
                                 ->scale(2)
                                 ->opacity(128)
                                 ->color({1, 2, 3})
                                 ->getSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getParent(), scene);
    EXPECT_EQ(sprite->getLocalZOrder(), 6);
    // Relies on a 960 x 540 layout band: 960 - 10 and 540 - 10.
    EXPECT_EQ(sprite->getPosition(), engine::Vec2(950, 530));
    EXPECT_EQ(sprite->getAnchorPoint(), engine::Vec2(1, 1));
    EXPECT_FLOAT_EQ(sprite->getScaleY(), 2);
    EXPECT_EQ(sprite->getOpacity(), 128);
    EXPECT_EQ(sprite->getColor(), engine::Color3B(1, 2, 3));
    EXPECT_EQ(Layouter::instance->getNode(), sprite);  // still bound

    // A label is not a sprite; binding the sprite again gives it back.
    EXPECT_EQ(Layouter::createLabel(24, "hi")->getSprite(), nullptr);
    EXPECT_NE(Layouter::instance->getLabel(), nullptr);
    EXPECT_EQ(Layouter::bind(sprite)->getSprite(), sprite);
    EXPECT_EQ(Layouter::bind(sprite)->getButton(), nullptr);
    // With nothing bound, a setter has to do nothing and still return the builder, or the chain
    // would break on null.
    EXPECT_EQ(Layouter::bind(nullptr)->position({1, 1})->getNode(), nullptr);

    EXPECT_EQ(Layouter::createLabelAtlas("Font/music_play_score.png", 32, 48)
                  ->getLabelAtlas()
                  ->getString(),
              "0");
    vexelLib::Button* button =
        Layouter::createButton("common_yes_button.png", "common_no_button.png", true)
            ->positionFromCenterMiddle({0, -100})
            ->getButton();
    ASSERT_NE(button, nullptr);
    EXPECT_NE(button->getPressedSprite(), nullptr);
    // The offset is counted from the centre of the band: (480 + 0, 270 - 100).
    EXPECT_EQ(button->getPosition(), engine::Vec2(480, 170));
    EXPECT_NE(Layouter::createButton(engine::Sprite::create(), false)->getButton(), nullptr);
    // A button can be made without a picture node, and the builder still has a button to bind.
    EXPECT_NE(Layouter::createButton(nullptr, false)->getButton(), nullptr);

    // The stretchable centre is a single unit of the 75 x 71 picture: 37 + 1 + 37 across and 35 +
    // 1 + 35 up. The borders keep their size when the window grows to 300 x 200.
    engine::Sprite* window = Layouter::createScale9Sprite("common_window.png", {37, 35, 1, 1})
                                 ->contentSize({300, 200})
                                 ->getSprite();
    // getSprite() hands the window out as a plain Sprite, so the cast is needed to see that it
    // really is the stretchable kind.
    ASSERT_NE(dynamic_cast<engine::Scale9Sprite*>(window), nullptr);
    EXPECT_EQ(window->getContentSize(), engine::Size(300, 200));

    engine::Node* holder = Layouter::createNode()->visible(false)->cascadeOpacity(true)->getNode();
    engine::Node* child = engine::Node::create();
    // addChild() leaves the builder bound to the holder, so the position and scale that follow go
    // to the holder and not to the child.
    Layouter::bind(holder)->addChild(child)->positionX(3)->positionY(4)->scaleX(5)->scaleY(6);
    EXPECT_EQ(child->getParent(), holder);
    EXPECT_FALSE(holder->isVisible());
    EXPECT_TRUE(holder->isCascadeOpacityEnabled());
    EXPECT_EQ(holder->getPosition(), engine::Vec2(3, 4));
    EXPECT_FLOAT_EQ(holder->getScaleX(), 5);
    EXPECT_FLOAT_EQ(holder->getScaleY(), 6);

    // Loads a picture file by its path, where createSprite() takes the name of a sprite frame.
    engine::Sprite* wave = Layouter::createSpriteFromFile("Common/wave.png")->getSprite();
    EXPECT_EQ(wave->getContentSize(), engine::Size(960, 540));
}

TEST_F(LayoutTest, PositionsFromEveryAnchorAndFitScreenScale) {
    // A screen wider than the band puts its left edge at 120. At 960 x 540 that edge would be 0,
    // and a mix-up of band and screen could go unnoticed.
    LayoutUtil::setScreenSize({1200, 540});
    engine::Node* node = Layouter::createNode()->getNode();
    using Op = Layouter* (Layouter::*)(const engine::Vec2&);
    // Listed in the order of LayoutPositionType, so that the same number picks both the method and
    // the anchor it is compared with.
    const Op ops[9] = {&Layouter::positionFromLeftTop,      &Layouter::positionFromCenterTop,
                       &Layouter::positionFromRightTop,     &Layouter::positionFromLeftMiddle,
                       &Layouter::positionFromCenterMiddle, &Layouter::positionFromRightMiddle,
                       &Layouter::positionFromLeftBottom,   &Layouter::positionFromCenterBottom,
                       &Layouter::positionFromRightBottom};
    for (int type = 0; type < 9; ++type) {
        (Layouter::bind(node)->*ops[type])({1, 2});
        // For LeftTop, offset (1, 2) gives (121, 542) on this screen.
        EXPECT_EQ(node->getPosition(),
                  LayoutUtil::getPosition(static_cast<LayoutPositionType>(type), {1, 2}))
            << type;
    }
    engine::Sprite* wave =
        Layouter::createSprite("common_window.png")->fitScreenScale()->getSprite();
    // Each axis is scaled on its own, so the picture fills the band and does not keep its
    // proportions. The width is taken from the band of 960, not from the screen of 1200: 960 / 75
    // = 12.8.
    EXPECT_FLOAT_EQ(wave->getScaleX(), 960.0f / 75);
    EXPECT_FLOAT_EQ(wave->getScaleY(), 540.0f / 71);
}

}  // namespace
