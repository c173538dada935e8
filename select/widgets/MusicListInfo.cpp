/*
 * Switches one set of sprites and labels between a chart's record and a course's record. Both
 * setData overloads set the visibility of the parts they use and hide the other's, so they can be
 * called in any order and repeatedly. Until the first call, the parts show the placeholder content
 * from init.
 */
#include "select/widgets/MusicListInfo.h"

#include "library/CustomLabel.h"
#include "library/LayoutUtil.h"
#include "library/Utility.h"
#include "platform/engine/nodes/Sprite.h"

namespace murex {

using vexelLib::LayoutUtil;
using vexelLib::Utility;

namespace {

// By rank 1 (D) to 6 (S+) and by clear type 1 (failed) to 5 (all perfect); index 0 unused.
const char* const RANK_IMAGES[] = {
    "",
    "music_select_info_rank_d.png",
    "music_select_info_rank_c.png",
    "music_select_info_rank_b.png",
    "music_select_info_rank_a.png",
    "music_select_info_rank_s.png",
    "music_select_info_rank_s_plus.png",
};
// Indexed directly by the state of both record kinds, so the order of the entries is fixed.
const char* const CLEAR_IMAGES[] = {
    "",
    "music_select_info_failed.png",
    "mucis_select_info_clear.png",
    "mucis_select_info_hard_clear.png",
    "music_select_info_fullcombo.png",
    "music_select_info_all_perfect.png",
};

// A value with an image shows it; any other value hides the sprite.
void showImage(engine::Sprite* sprite, const char* const* images, int count, int value) {
    // count includes the unused entry 0: with 7 rank entries, 1 to 6 show an image, while 0 and 7
    // hide the sprite.
    if (value < 1 || value >= count) {
        sprite->setVisible(false);
        return;
    }
    sprite->setVisible(true);
    sprite->setSpriteFrame(images[value]);
}

}  // namespace

bool MusicListInfo::init() {
    if (!engine::Node::init()) return false;
    setCascadeOpacityEnabled(true);
    songBackground = LayoutUtil::createSprite(this, "music_select_info.png", {0, 0}, 0);
    courseBackground = LayoutUtil::createSprite(this, "music_select_course_info.png", {0, 0}, 0);
    rankImage = LayoutUtil::createSprite(this, "music_select_info_rank_s.png", {-45, -25}, 0);
    clearImage = LayoutUtil::createSprite(this, "mucis_select_info_clear.png", {75, -25}, 0);
    // Anchored at the right edge, so numbers of different length stay aligned at x = 100 and grow
    // to the left.
    scoreLabel =
        LayoutUtil::createBMFont(this, FontType::SmallNumber, "1000000", {100, 25}, {1, 0}, 0);
    comboLabel =
        LayoutUtil::createBMFont(this, FontType::SmallNumber, "1000000", {100, 2}, {1, 0}, 0);
    achievementLabel =
        LayoutUtil::createBMFont(this, FontType::CourseNumber, "100%", {-50, -2}, {0.5f, 0.5f}, 0);
    return true;
}

void MusicListInfo::setData(const ScoreData& score) {
    songBackground->setVisible(true);
    scoreLabel->setVisible(true);
    comboLabel->setVisible(true);
    courseBackground->setVisible(false);
    achievementLabel->setVisible(false);
    // The clear image is shared with the course layout, which moves it, so each overload has to
    // set its position again.
    clearImage->setPosition(75, -25);
    scoreLabel->setString(Utility::toString<int>(score.score));
    comboLabel->setString(Utility::toString<int>(score.max_combo));
    showImage(rankImage, RANK_IMAGES, 7, score.getRank());
    showImage(clearImage, CLEAR_IMAGES, 6, score.state);
}

void MusicListInfo::setData(const CourseScoreData& course) {
    courseBackground->setVisible(true);
    achievementLabel->setVisible(true);
    songBackground->setVisible(false);
    rankImage->setVisible(false);
    scoreLabel->setVisible(false);
    comboLabel->setVisible(false);
    clearImage->setPosition(68, -12);
    clearImage->setVisible(true);
    achievementLabel->setString(Utility::toString<int>(course.achievement) + "%");
    // Also guards the array access below, which has no check of its own. A course with state 0
    // ends up showing just the course background.
    if (course.state < 1 || course.state > 5) {
        clearImage->setVisible(false);
        achievementLabel->setVisible(false);
        return;
    }
    clearImage->setSpriteFrame(CLEAR_IMAGES[course.state]);
}

}  // namespace murex
