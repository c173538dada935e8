/*
 * Checks notes on their own, without a scene or a play controller: what construction stores, how
 * tags are numbered, how removal unlinks a note, and how states and kinds are reported. A note
 * comes from new and goes back through the static Note::release, so a test releases what it made
 * after its last read of it. The tag counter is the one thing the tests share, so tags are
 * compared with each other and not with fixed numbers.
 */
#include <gtest/gtest.h>

#include "play/notes/Note.h"

using murex::JudgeType;
using murex::Note;
using murex::NoteType;

namespace {

// The caller owns the note and has to release it. Time is fixed at 1.0, which the time offset
// check relies on.
Note* make(NoteType type, float option = 0.0f) { return new Note(type, 1.0f, 0.5f, "", option); }

TEST(NoteTest, ConstructionFillsFieldsAndWidthOnlyForWideKinds) {
    Note* sound = new Note(NoteType::SoundEvent, 3.25f, 0.75f, "se.wav", 0.3f);
    EXPECT_EQ(sound->getType(), NoteType::SoundEvent);
    EXPECT_FLOAT_EQ(sound->getTime(), 3.25f);
    EXPECT_FLOAT_EQ(sound->getBasePosition(), 0.75f);
    EXPECT_FLOAT_EQ(sound->getPosition(), 0.75f);
    EXPECT_EQ(sound->getFile(), "se.wav");
    EXPECT_FLOAT_EQ(sound->getOption(), 0.3f);
    // The option was 0.3, yet the width stays 0 because a sound event is not a wide kind.
    EXPECT_FLOAT_EQ(sound->getWidth(), 0.0f);
    EXPECT_EQ(sound->getState(), Note::State::Normal);
    EXPECT_EQ(sound->getJudge(), JudgeType::None);
    EXPECT_FALSE(sound->getCoincident());
    EXPECT_FLOAT_EQ(sound->getCoincidentX(), -1.0f);
    EXPECT_EQ(sound->getNextNote(), nullptr);
    EXPECT_EQ(sound->getPrevNote(), nullptr);
    EXPECT_EQ(sound->getLeftNote(), nullptr);
    EXPECT_EQ(sound->getRightNote(), nullptr);
    EXPECT_FALSE(sound->getStopped());
    Note::release(sound);

    // Each kind gets the same option, 0.3, so only the type can decide the width: the wide kinds
    // take it over, the others report 0 and still keep 0.3 as their option.
    const struct {
        NoteType type;
        float width;
    } cases[] = {
        {NoteType::Wide, 0.3f},          {NoteType::WideChargeBegin, 0.3f},
        {NoteType::WideChargeEnd, 0.3f}, {NoteType::WideChargeMiddle, 0.3f},
        {NoteType::ChargeBegin, 0.0f},   {NoteType::Normal, 0.0f},
        {NoteType::ChainBegin, 0.0f},    {NoteType::BpmChange, 0.0f},
    };
    for (const auto& c : cases) {
        Note* note = make(c.type, 0.3f);
        EXPECT_FLOAT_EQ(note->getWidth(), c.width) << static_cast<int>(c.type);
        EXPECT_FLOAT_EQ(note->getOption(), 0.3f) << static_cast<int>(c.type);
        Note::release(note);
    }
}

TEST(NoteTest, TagsCountUpAcrossEveryNoteOfTheProcess) {
    Note* first = make(NoteType::Normal);
    Note* second = make(NoteType::ChainMiddle);
    // Copied out now because the note is gone by the time the third one is compared with it.
    const int secondTag = second->getTag();
    EXPECT_EQ(secondTag, first->getTag() + 1);
    Note::release(first);
    Note::release(second);
    // A later play continues the numbering: releasing gives no tag back.
    Note* third = make(NoteType::Normal);
    EXPECT_EQ(third->getTag(), secondTag + 1);
    Note::release(third);
}

TEST(NoteTest, RemoveCutsTheNoteOnlyFromItsNeighboursSide) {
    for (const bool pre : {false, true}) {
        Note* begin = make(NoteType::ChargeBegin);
        Note* middle = make(NoteType::ChargeMiddle);
        Note* end = make(NoteType::ChargeEnd);
        // Each link is set from both ends, giving begin, middle, end as a chain that can be walked
        // either way.
        begin->setNextNote(middle);
        middle->setPrevNote(begin);
        middle->setNextNote(end);
        end->setPrevNote(middle);

        if (pre) {
            middle->setPreRemove(JudgeType::Great);
        } else {
            middle->setRemove(JudgeType::Perfect);
        }
        EXPECT_EQ(middle->getState(), pre ? Note::State::PreRemove : Note::State::Remove);
        EXPECT_EQ(middle->getJudge(), pre ? JudgeType::Great : JudgeType::Perfect);
        EXPECT_EQ(begin->getNextNote(), nullptr);
        EXPECT_EQ(end->getPrevNote(), nullptr);
        // The removed note keeps its own two pointers, so its neighbours can still be reached from
        // it, though a walk from begin or end no longer finds it. That is why all three are
        // released one by one below.
        EXPECT_EQ(middle->getPrevNote(), begin);
        EXPECT_EQ(middle->getNextNote(), end);
        for (Note* note : {begin, middle, end}) Note::release(note);
    }
}

TEST(NoteTest, StateSettersAndTimeOffset) {
    Note* note = make(NoteType::ChargeBegin);
    note->setStop(7.5f);
    EXPECT_EQ(note->getState(), Note::State::Stop);
    EXPECT_FLOAT_EQ(note->getStoppedTime(), 7.5f);
    EXPECT_TRUE(note->getStopped());
    note->setPreJudgeWait();
    EXPECT_EQ(note->getState(), Note::State::PreJudgeWait);
    note->setJudgeWait();
    EXPECT_EQ(note->getState(), Note::State::JudgeWait);
    note->setNormal();
    EXPECT_EQ(note->getState(), Note::State::Normal);
    // The stopped flag is separate from the state: setStop raises it, and none of the three state
    // changes since has cleared it.
    EXPECT_TRUE(note->getStopped()) << "stays set after the hold";
    note->setTimeOffset(-0.25f);
    // The offset is added to the constructed time: 1.0 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(note->getTime(), 0.75f);
    Note::release(note);
}

TEST(NoteTest, KindQueries) {
    // The argument of isChain says whether middles are left out, so ChainMiddle is the one row
    // where the two chain columns differ. Wide holds count as neither long nor normal.
    const struct {
        NoteType type;
        bool chainWithoutMiddles, chainWithMiddles, isLong, isNormal;
    } cases[] = {
        {NoteType::ChainBegin, true, true, false, false},
        {NoteType::ChainPoint, true, true, false, false},
        {NoteType::ChainEnd, true, true, false, false},
        {NoteType::ChainMiddle, false, true, false, false},
        {NoteType::ChargeBegin, false, false, true, false},
        {NoteType::ChargeEnd, false, false, true, false},
        {NoteType::ChargeMiddle, false, false, true, false},
        {NoteType::WideChargeBegin, false, false, false, false},
        {NoteType::WideChargeEnd, false, false, false, false},
        {NoteType::Normal, false, false, false, true},
        {NoteType::Wide, false, false, false, false},
    };
    for (const auto& c : cases) {
        Note* note = make(c.type);
        const int type = static_cast<int>(c.type);
        EXPECT_EQ(note->isChain(true), c.chainWithoutMiddles) << type;
        EXPECT_EQ(note->isChain(false), c.chainWithMiddles) << type;
        EXPECT_EQ(note->isLong(), c.isLong) << type;
        EXPECT_EQ(note->isNormal(), c.isNormal) << type;
        Note::release(note);
    }
}

// Releasing "no note" used to be a member call on null; it is a static call now.
TEST(NoteTest, ReleasingNoNoteIsHarmless) {
    // There is nothing to expect here: the test passes if both calls return.
    Note* none = nullptr;
    Note::release(none);
    Note::release(nullptr);
}

}  // namespace
