#pragma once

#include <cstdint>

// The game's 26 bitmap-font kinds, passed by number. LayoutUtil::createBMFont and
// Layouter::createBMFont resolve them through two different font tables.
enum FontType : int32_t {
    Large = 0,
    LargeChaos = 1,
    MiddleOrange = 2,
    MiddleRed = 3,
    MiddlePurple = 4,
    MiddleBlue = 5,
    MiddleChaos = 6,
    SmallOrange = 7,
    SmallRed = 8,
    SmallPurple = 9,
    SmallBlue = 10,
    SmallChaos = 11,
    FillOrange = 12,
    FillRed = 13,
    FillPurple = 14,
    FillBlue = 15,
    FillChaos = 16,
    SmallNumber = 17,
    GoldNumber = 18,
    SmallGoldNumber = 19,
    CourseNumber = 20,
    PhaseNumber = 21,
    RecordsNumber = 22,
    SystemFont1 = 23,
    SystemFont2 = 24,
    SystemFont3 = 25,
};
