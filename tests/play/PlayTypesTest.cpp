/*
 * Pins the numbers and the record layout that other play code depends on. The enum test compares
 * enumerators with literal values through one helper, which also checks the storage type while
 * compiling, so a change of width stops the build and a renumbering fails the run. The record test
 * first proves at compile time that the struct is plain, then compares field offsets and default
 * values at run time.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <type_traits>

#include "play/notes/Note.h"
#include "play/notes/NoteType.h"
#include "play/types/FastSlowType.h"
#include "play/types/JudgeType.h"
#include "play/types/NoteClearType.h"
#include "play/types/ResultData.h"

using murex::FastSlowType;
using murex::JudgeType;
using murex::Note;
using murex::NoteClearType;
using murex::NoteType;
using murex::ResultData;

namespace {

template <typename E>
int value(E e) {
    // Checked for each enum type the helper is instantiated with, so passing an enumerator here is
    // enough to cover its whole type.
    static_assert(std::is_same_v<std::underlying_type_t<E>, int32_t>, "stored as int32");
    return static_cast<int>(e);
}

// These values are stored (clear types in the score table), come from the chart format
// (note types) or are compared by range, so a renumbering must fail here.
TEST(PlayTypesTest, EnumValuesAreTheStoredAndComparedOnes) {
    // The index is the expected value: Good stands at 4 and Perfect at 6. A new enumerator has to
    // be put at its own number and the loop bound raised with it.
    const JudgeType judges[] = {JudgeType::None,       JudgeType::Miss, JudgeType::Bad,
                                JudgeType::BadChained, JudgeType::Good, JudgeType::Great,
                                JudgeType::Perfect};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(value(judges[i]), i);
    EXPECT_LT(JudgeType::BadChained, JudgeType::Good) << "hits are Good..Perfect";

    EXPECT_EQ(value(FastSlowType::None), 0);
    EXPECT_EQ(value(FastSlowType::Fast), 1);
    EXPECT_EQ(value(FastSlowType::Slow), 2);

    const NoteClearType clears[] = {NoteClearType::None,      NoteClearType::Failed,
                                    NoteClearType::Clear,     NoteClearType::HardClear,
                                    NoteClearType::FullCombo, NoteClearType::AllPerfect};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(value(clears[i]), i);

    // Note types have gaps, such as 3 to 10 and 22 to 30, so an index can't serve as the expected
    // value and each type carries its own. Begin, end and middle aren't numbered in playing order:
    // ChargeEnd is 21 and ChargeMiddle 22.
    const struct {
        NoteType type;
        int value;
    } types[] = {
        {NoteType::SoundEvent, 0},     {NoteType::BgmStart, 1},
        {NoteType::BpmChange, 2},      {NoteType::SpeedChange, 3},
        {NoteType::Normal, 10},        {NoteType::ChargeBegin, 20},
        {NoteType::ChargeEnd, 21},     {NoteType::ChargeMiddle, 22},
        {NoteType::ChainBegin, 30},    {NoteType::ChainPoint, 31},
        {NoteType::ChainEnd, 32},      {NoteType::ChainMiddle, 33},
        {NoteType::Wide, 40},          {NoteType::WideChargeBegin, 50},
        {NoteType::WideChargeEnd, 51}, {NoteType::WideChargeMiddle, 52},
    };
    for (const auto& t : types) EXPECT_EQ(value(t.type), t.value);

    // PreRemove is numbered 5, after Remove at 4, although its name suggests an earlier stage.
    // Sorting the list by meaning would break the index check.
    const Note::State states[] = {Note::State::Normal,       Note::State::Stop,
                                  Note::State::PreJudgeWait, Note::State::JudgeWait,
                                  Note::State::Remove,       Note::State::PreRemove};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(value(states[i]), i);
}

// A plain value: zero until filled, copied whole, fields in the order the result flow
// and the course runner fill and read them.
TEST(PlayTypesTest, ResultDataIsAZeroedPlainRecordInItsFieldOrder) {
    static_assert(std::is_standard_layout_v<ResultData>);
    static_assert(std::is_trivially_copyable_v<ResultData>);
    // offsetof is only guaranteed for standard-layout types, which the assertion above establishes
    // first.
    const size_t offsets[] = {
        offsetof(ResultData, musicId),
        offsetof(ResultData, noteId),
        offsetof(ResultData, clearType),
        offsetof(ResultData, rank),
        offsetof(ResultData, score),
        offsetof(ResultData, maxCombo),
        offsetof(ResultData, perfectCount),
        offsetof(ResultData, greatCount),
        offsetof(ResultData, goodCount),
        offsetof(ResultData, missCount),
        offsetof(ResultData, fastCount),
        offsetof(ResultData, slowCount),
        offsetof(ResultData, gauge),
        offsetof(ResultData, point),
        offsetof(ResultData, firstClearBonusPoint),
        offsetof(ResultData, hardClearBonusPoint),
        offsetof(ResultData, fullComboBonusPoint),
        offsetof(ResultData, isNewScore),
        offsetof(ResultData, isNewMaxCombo),
        offsetof(ResultData, isNewRank),
        offsetof(ResultData, achievement),
    };
    // Compares neighbours, so the printed index is that of the later field of a wrong pair. A
    // field added to the struct is not noticed until it is listed above.
    for (size_t i = 1; i < std::size(offsets); ++i) EXPECT_LT(offsets[i - 1], offsets[i]) << i;

    // A const object without an initializer compiles only if the type supplies its own defaults or
    // a default constructor, so the zeros below come from ResultData itself.
    const ResultData r;
    EXPECT_EQ(r.musicId, 0);
    EXPECT_EQ(r.noteId, 0);
    EXPECT_EQ(r.clearType, NoteClearType::None);
    EXPECT_EQ(r.rank, 0);
    EXPECT_EQ(r.score, 0);
    EXPECT_EQ(r.maxCombo, 0);
    EXPECT_EQ(r.perfectCount + r.greatCount + r.goodCount + r.missCount, 0);
    EXPECT_EQ(r.fastCount + r.slowCount, 0);
    EXPECT_EQ(r.gauge, 0.0f);
    EXPECT_EQ(r.point + r.firstClearBonusPoint + r.hardClearBonusPoint + r.fullComboBonusPoint, 0);
    EXPECT_FALSE(r.isNewScore || r.isNewMaxCombo || r.isNewRank);
    EXPECT_EQ(r.achievement, 0.0f);
}

}  // namespace
