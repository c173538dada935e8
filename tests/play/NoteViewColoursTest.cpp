// The flash colours of every note view: taps and wide notes pink, chains blue, holds green
// (pale at the begin and middle points), each fading to white.
#include <functional>
#include <string>

#include "platform/engine/nodes/Sprite.h"
#include "play/views/ChainMiddleNoteNode.h"
#include "play/views/ChainNoteNode.h"
#include "play/views/ChargeBeginNoteNode.h"
#include "play/views/ChargeEndNoteNode.h"
#include "play/views/ChargeMiddleNoteNode.h"
#include "play/views/NormalNoteNode.h"
#include "play/views/WideChargeBeginNoteNode.h"
#include "play/views/WideNoteNode.h"
#include "tests/play/PlayTestSupport.h"

namespace playtest {
namespace {

using murex::JudgeType;
using murex::NoteNode;

// Gives the channels as decimal numbers, so a failed comparison prints readable colours such as
// "255 50 165".
std::string rgb(const engine::Color3B& c) {
    return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b);
}

// One view and the flash expected of it. The factory returns the base pointer, so views of
// different classes fit in one table.
struct ColourCase {
    const char* view;
    std::function<NoteNode*()> make;
    JudgeType judge;  // one that flashes hexagon A
    const char* tint;
};

class NoteViewColours : public PlayTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(NoteViewColours, TheFlashStartsAtTheTintAndEndsWhite) {
    const ColourCase& c = GetParam();
    NoteNode* view = c.make();
    // The view joins the scene before its effect starts, since the frames run below have to carry
    // the fade on.
    scene->addChild(view);
    bool ended = false;
    view->playEffect(c.judge, [&]() { ended = true; });
    // Read before any frame has run, so playEffect itself has to set the tint; setting it in the
    // first step of the fade would be too late.
    EXPECT_EQ(rgb(view->getHexagonA()->getColor()), c.tint) << c.view;
    // 24 frames are 0.4 s at 60 a second. Both the end callback and the fade to white must be done
    // by then, so a longer effect needs more frames here.
    director->runFrames(24);
    EXPECT_TRUE(ended) << c.view;
    EXPECT_EQ(rgb(view->getHexagonA()->getColor()), "255 255 255") << c.view;
}

// These are compared as text with the result of rgb(), so they must keep its form: three decimal
// numbers with single spaces.
constexpr const char PINK[] = "255 50 165";
constexpr const char BLUE[] = "50 163 255";
constexpr const char PALE_GREEN[] = "148 255 127";
constexpr const char GREEN[] = "84 255 50";

// The test names end in the row's index, 0 for "tap" to 8 for "wide hold end", so a row added in
// the middle renumbers those after it; the view text in the messages tells which one failed.
INSTANTIATE_TEST_SUITE_P(
    EveryView, NoteViewColours,
    ::testing::Values(
        ColourCase{"tap", [] { return murex::NormalNoteNode::create(); }, JudgeType::Good, PINK},
        ColourCase{"chain", [] { return murex::ChainNoteNode::create(); }, JudgeType::Great, BLUE},
        ColourCase{"chain middle", [] { return murex::ChainMiddleNoteNode::create(); },
                   JudgeType::Miss, BLUE},
        ColourCase{"hold begin", [] { return murex::ChargeBeginNoteNode::create(); },
                   JudgeType::Perfect, PALE_GREEN},
        ColourCase{"hold middle", [] { return murex::ChargeMiddleNoteNode::create(); },
                   JudgeType::Perfect, PALE_GREEN},
        ColourCase{"hold end", [] { return murex::ChargeEndNoteNode::create(); }, JudgeType::Good,
                   GREEN},
        ColourCase{"wide", [] { return murex::WideNoteNode::create(); }, JudgeType::Good, PINK},
        ColourCase{"wide hold begin", [] { return murex::WideChargeBeginNoteNode::create(); },
                   JudgeType::Great, PALE_GREEN},
        ColourCase{"wide hold end", [] { return murex::WideChargeEndNoteNode::create(); },
                   JudgeType::Perfect, GREEN}));

// A fixture of its own because this check takes no parameter, while NoteViewColours needs one for
// each test.
class HoldGlowColour : public PlayTest {};

TEST_F(HoldGlowColour, OfABeginViewIsPaleGreen) {
    murex::ChargeBeginNoteNode* begin = murex::ChargeBeginNoteNode::create();
    scene->addChild(begin);
    // No end callback is needed: the glow is read after one frame, without waiting for the effect
    // to end.
    begin->playEffect(JudgeType::Great, nullptr);
    director->runFrame();  // the glow shows from its first step
    EXPECT_TRUE(begin->isHolding());
    EXPECT_EQ(rgb(begin->getHoldGlowA()->getColor()), PALE_GREEN);
    EXPECT_EQ(rgb(begin->getHoldGlowB()->getColor()), PALE_GREEN);
}

}  // namespace
}  // namespace playtest
