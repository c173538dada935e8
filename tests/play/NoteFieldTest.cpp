/*
 * Drives a NoteLayer with hand-made notes and checks the views it lends them. addNote takes a view
 * from the pool of the note's type, setNotePosition places it for a given time and speed, and
 * removeNote or removeNoteWithEffect gives it back, at once or after a flash. Group links are set
 * by hand before addNote, because that call makes the group line. The pixel figures share one
 * scale: position 0 is x 80, position 1 is x 880, and a note due now is at y 100.
 */
#include <memory>
#include <vector>

#include "platform/engine/nodes/Sprite.h"
#include "play/notes/Note.h"
#include "play/views/ChargeBeginNoteNode.h"
#include "play/views/ChargeMiddleNoteNode.h"
#include "play/views/WideChargeBeginNoteNode.h"
#include "play/views/WideNoteNode.h"
#include "tests/play/PlayTestSupport.h"

namespace playtest {
namespace {

using murex::JudgeType;
using murex::Note;
using murex::NoteLayer;
using murex::NoteType;

// Keeps the notes of a test: note() records what it makes and TearDown releases it, so a test body
// must not release those notes itself.
class NoteFieldTest : public PlayTest {
public:
    // The base set-up comes first because the layer is added to its scene.
    void SetUp() override {
        PlayTest::SetUp();
        layer = NoteLayer::create();
        scene->addChild(layer);
    }
    void TearDown() override {
        for (Note* n : notes) Note::release(n);
        PlayTest::TearDown();
    }
    // A note made by hand has had no parse to work out its scaled time, so it is set to the plain
    // time, as with a scroll scale of 1 throughout.
    Note* note(NoteType type, float time, float position, float option = 0.0f) {
        Note* n = new Note(type, time, position, "", option);
        n->setScaledTime(time);
        notes.push_back(n);
        return n;
    }
    NoteLayer* layer = nullptr;
    std::vector<Note*> notes;
};

// The pool starts with 30 tap views. The 31st addNote finds it empty and makes one more, which
// stays in the pool, so 31 come back.
TEST_F(NoteFieldTest, AnEmptyPoolGrowsByTheViewItLendsAndKindsWithoutViewGetNone) {
    EXPECT_EQ(layer->getPoolSize(NoteType::Normal), 30u);
    std::vector<Note*> taps;
    for (int i = 0; i < 31; ++i) {
        taps.push_back(note(NoteType::Normal, 5.0f, 0.5f));
        layer->addNote(taps.back());
    }
    EXPECT_EQ(layer->getPoolSize(NoteType::Normal), 0u);
    for (Note* n : taps) layer->removeNote(n);
    EXPECT_EQ(layer->getPoolSize(NoteType::Normal), 31u);

    // A wide hold's middle has no view: getNode gives null, and placing or removing the note has
    // to cope with that.
    Note* hidden = note(NoteType::WideChargeMiddle, 5.0f, 0.5f, 0.3f);
    layer->addNote(hidden);
    EXPECT_EQ(layer->getNode(hidden), nullptr);
    layer->setNotePosition(hidden, 1.0f, 600.0f);  // nothing to place: nothing happens
    layer->removeNoteWithEffect(hidden);
}

// The height is 100 plus the scaled time still to go times the speed. The map doubles the scale
// from 4.5 s, so 5.0 s reads 4.5 + 0.5 x 2 = 5.5, and the tap at 10 is 4.5 x 600 = 2700 px above y
// 100.
TEST_F(NoteFieldTest, PlacementFollowsTheScaledClockAndAHoldEndIsDrawnOnTop) {
    layer->calculateTimeScaleMap({{0.0f, 1.0f}, {4.5f, 2.0f}, {100000.0f, 1.0f}});
    Note* tap = note(NoteType::Normal, 10.0f, 0.25f);
    tap->setScaledTime(10.0f);
    layer->addNote(tap);
    EXPECT_FLOAT_EQ(layer->getNotePositionY(tap, 4.0f, 600.0f), 100.0f + 6.0f * 600.0f);
    // At 5.0 s the scaled clock reads 5.5.
    EXPECT_FLOAT_EQ(layer->getNotePositionY(tap, 5.0f, 600.0f), 100.0f + 4.5f * 600.0f);
    layer->setNotePosition(tap, 5.0f, 600.0f);
    // 80 + 0.25 x 800.
    EXPECT_FLOAT_EQ(layer->getNode(tap)->getPositionX(), 280.0f);
    Note* end = note(NoteType::ChargeEnd, 6.0f, 0.5f);
    layer->addNote(end);
    EXPECT_EQ(layer->getNode(end)->getLocalZOrder(), 2);
    EXPECT_EQ(layer->getNode(tap)->getLocalZOrder(), 1);
}

TEST_F(NoteFieldTest, AGroupLineJoinsTheOuterNotesAndGoesWithEitherOfThem) {
    Note* left = note(NoteType::Normal, 3.0f, 0.0f);
    Note* right = note(NoteType::Normal, 3.0f, 1.0f);
    left->setCoincident(true);
    right->setCoincident(true);
    left->setCoincidentX(1.0f);
    left->setRightNote(right);
    right->setLeftNote(left);
    layer->addNote(left);
    layer->addNote(right);
    // The line is looked up by the tag of the leftmost note. It stops 35 px short of the taps'
    // centres: it runs from 80 + 35 = 115 to 880 - 35 = 845.
    engine::Sprite* line = layer->getLine(left->getTag());
    ASSERT_NE(line, nullptr);
    EXPECT_FLOAT_EQ(line->getPositionX(), 115.0f);
    EXPECT_FLOAT_EQ(line->getScaleX() * line->getContentSize().width, 845.0f - 115.0f);
    layer->setNotePosition(left, 2.0f, 600.0f);
    EXPECT_FLOAT_EQ(line->getPositionY(), layer->getNode(left)->getPositionY());
    EXPECT_TRUE(layer->getNode(left)->getCoincidentSprite()->isVisible());
    // Read while the line is in use, so that its return shows as one more.
    const size_t idle = layer->getLinePoolSize();
    right->setRemove(JudgeType::Perfect);
    layer->removeNoteWithEffect(right);
    EXPECT_EQ(layer->getLine(left->getTag()), nullptr);
    EXPECT_EQ(left->getRightNote(), nullptr);
    EXPECT_EQ(layer->getLinePoolSize(), idle + 1);
    // The sprite goes back to the pool hidden instead of being destroyed, so the pointer can still
    // be read here.
    EXPECT_FALSE(line->isVisible());
}

TEST_F(NoteFieldTest, AWideNoteStartsItsGroupLineAtItsEdgeAndTakesItsWidthAgain) {
    Note* wide = note(NoteType::Wide, 3.0f, 0.0f, 0.25f);
    Note* tap = note(NoteType::Normal, 3.0f, 1.0f);
    wide->setCoincidentX(1.0f);
    wide->setRightNote(tap);
    tap->setLeftNote(wide);
    layer->addNote(wide);
    // A wide view is 940 px times its width, 235 for 0.25, and the line starts at its right edge:
    // 80 + 235 / 2 = 197.5.
    EXPECT_FLOAT_EQ(layer->getLine(wide->getTag())->getPositionX(), 197.5f);
    EXPECT_FLOAT_EQ(layer->getNode(wide)->getMainSprite()->getContentSize().width, 235.0f);
    const float height = layer->getNode(wide)->getMainSprite()->getContentSize().height;
    layer->removeNote(wide);
    Note* narrow = note(NoteType::Wide, 3.0f, 0.5f, 0.1f);
    layer->addNote(narrow);
    // A width of 0.1 gives 94 px, with nothing left of the 235 set before; the height must not
    // change with the width.
    EXPECT_FLOAT_EQ(layer->getNode(narrow)->getMainSprite()->getContentSize().width, 94.0f);
    EXPECT_FLOAT_EQ(layer->getNode(narrow)->getMainSprite()->getContentSize().height, height);

    Note* begin = note(NoteType::WideChargeBegin, 3.0f, 0.5f, 0.3f);
    layer->addNote(begin);
    auto* view = static_cast<murex::WideChargeBeginNoteNode*>(layer->getNode(begin));
    EXPECT_FLOAT_EQ(view->getMidSprite()->getContentSize().width,
                    view->getMainSprite()->getContentSize().width);
}

TEST_F(NoteFieldTest, AHeldBeginKeepsItsHeightAndItsBarPointsAtTheNextPoint) {
    Note* begin = note(NoteType::ChargeBegin, 3.0f, 0.0f);
    Note* end = note(NoteType::ChargeEnd, 5.0f, 0.0f);
    begin->setNextNote(end);
    end->setPrevNote(begin);
    layer->addNote(begin);
    layer->addNote(end);
    layer->setNotePosition(begin, 3.0f, 600.0f);
    auto* view = static_cast<murex::ChargeBeginNoteNode*>(layer->getNode(begin));
    EXPECT_FLOAT_EQ(view->getPositionY(), 100.0f);
    EXPECT_NEAR(view->getRotation(), 0.0f, 1e-4f);  // straight up
    // The end is 2 s x 600 = 1200 px above the begin, and the bar takes that distance as its
    // vertical scale.
    EXPECT_FLOAT_EQ(view->getMidSprite()->getScaleY(), 1200.0f);
    // After setStop the begin no longer falls; unstopped it would be at 100 - 0.5 x 600 = -200 by
    // 3.5 s. Its x still follows setPosition, so the bar has to turn: the end is now 400 px to the
    // left and 900 px up, about 24 degrees off vertical.
    begin->setStop(3.0f);
    begin->setPosition(0.5f);
    layer->setNotePosition(begin, 3.5f, 600.0f);
    EXPECT_FLOAT_EQ(view->getPositionY(), 100.0f);
    EXPECT_FLOAT_EQ(view->getPositionX(), 480.0f);
    // Turned anticlockwise (leaning left), towards the end at lane 0; the end turned alike.
    EXPECT_LT(view->getRotation(), 0.0f);
    EXPECT_GT(view->getRotation(), -90.0f);
    layer->setNotePosition(end, 3.5f, 600.0f);
    // The end's angle is the same direction written as a positive number: about -24 on the begin
    // matches 336 here.
    EXPECT_NEAR(layer->getNode(end)->getRotation(), 360.0f + view->getRotation(), 1e-3f);
}

TEST_F(NoteFieldTest, AMissGoesBackAtOnceAndAHitAfterItsFlash) {
    Note* missed = note(NoteType::Normal, 3.0f, 0.5f);
    Note* hit = note(NoteType::Normal, 3.0f, 0.5f);
    layer->addNote(missed);
    layer->addNote(hit);
    missed->setRemove(JudgeType::Miss);
    hit->setRemove(JudgeType::Great);
    layer->removeNoteWithEffect(missed);
    layer->removeNoteWithEffect(hit);
    // Two of the 30 views were lent. The miss is back already, which makes 29, and the hit's view
    // stays active until its flash has run.
    EXPECT_EQ(layer->getPoolSize(NoteType::Normal), 29u);
    EXPECT_EQ(layer->getActiveViewCount(), 1u);
    director->runFrames(20);
    EXPECT_EQ(layer->getPoolSize(NoteType::Normal), 30u);
    EXPECT_EQ(layer->getActiveViewCount(), 0u);
}

TEST_F(NoteFieldTest, AHoldingBeginStopsItsGlowWhateverTheJudgeAndAMiddleFlashesOnlyPerfect) {
    auto* begin = murex::ChargeBeginNoteNode::create();
    scene->addChild(begin);
    begin->playEffect(JudgeType::Good, nullptr);
    director->runFrames(2);
    EXPECT_TRUE(begin->isHolding());
    int ends = 0;
    // None ends the hold. The sprites are hidden at once, but the callback and the end of
    // isHolding come some frames later.
    begin->playEffect(JudgeType::None, [&]() { ++ends; });
    EXPECT_FALSE(begin->getMainSprite()->isVisible());
    EXPECT_FALSE(begin->getMidSprite()->isVisible());
    director->runFrames(12);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(begin->isHolding());
    // Brings back the bar that the ending effect hid.
    begin->setNoteType(false);
    EXPECT_TRUE(begin->getMidSprite()->isVisible());

    auto* middle = murex::ChargeMiddleNoteNode::create();
    scene->addChild(middle);
    middle->playEffect(JudgeType::Great, [&]() { ++ends; });
    // No frame has run since playEffect, so for Great the middle calls back inside the call
    // itself. The Perfect below is given frames for its flash first.
    EXPECT_EQ(ends, 2);
    EXPECT_FALSE(middle->getHexagonA()->isVisible());
    middle->playEffect(JudgeType::Perfect, [&]() { ++ends; });
    director->runFrames(20);
    EXPECT_EQ(ends, 3);
}

}  // namespace
}  // namespace playtest
