// The wide views stretch to the note's width: both pictures at the main picture's height,
// the bar of a wide hold begin at its own.
#include <functional>

#include "platform/engine/nodes/Sprite.h"
#include "play/views/WideChargeBeginNoteNode.h"
#include "play/views/WideNoteNode.h"
#include "tests/play/PlayTestSupport.h"

namespace playtest {
namespace {

using murex::NoteNode;

struct WideCase {
    const char* view;
    std::function<NoteNode*()> make;
    float height;  // of the main picture's frame
};

class WideViewWidth : public PlayTest, public ::testing::WithParamInterface<WideCase> {};

TEST_P(WideViewWidth, BothPicturesTakeTheWidthAtTheMainPicturesHeight) {
    const WideCase& c = GetParam();
    NoteNode* view = c.make();
    scene->addChild(view);
    for (float width : {282.0f, 94.0f}) {
        view->setWidth(width);
        EXPECT_EQ(view->getMainSprite()->getContentSize(), engine::Size(width, c.height)) << c.view;
        EXPECT_EQ(view->getCoincidentSprite()->getContentSize(), engine::Size(width, c.height))
            << c.view;
        EXPECT_EQ(view->getWidth(), width) << c.view;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryWideView, WideViewWidth,
    ::testing::Values(WideCase{"wide", [] { return murex::WideNoteNode::create(); }, 81.0f},
                      WideCase{"wide hold end",
                               [] { return murex::WideChargeEndNoteNode::create(); }, 81.0f},
                      // Its coincident frame is a pixel shorter than its main one.
                      WideCase{"wide hold begin",
                               [] { return murex::WideChargeBeginNoteNode::create(); }, 72.0f}));

class WideBeginBar : public PlayTest {};

TEST_F(WideBeginBar, TakesTheWidthAndKeepsItsOwnHeight) {
    auto* begin = murex::WideChargeBeginNoteNode::create();
    scene->addChild(begin);
    begin->setWidth(282.0f);
    EXPECT_EQ(begin->getMidSprite()->getContentSize().width, 282.0f);
    EXPECT_EQ(begin->getMidSprite()->getContentSize().height, 1.0f);
}

}  // namespace
}  // namespace playtest
