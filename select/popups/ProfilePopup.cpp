/*
 * Builds the records popup and fills its two sections from the master tables and the player's
 * saved results. init lays out the widgets, hooks up the two toggle buttons, copies songs and
 * scores into the static lists, and runs each section's update once for its starting choice. From
 * then on a toggle only calls updateSkillExam or updateChartRecords again, which rewrite a sprite
 * frame and label texts and create no nodes. The exam section asks its tables anew on each call,
 * while the chart section works on the copied lists, so a score saved after init shows there only
 * once another init has run.
 */
#include "select/popups/ProfilePopup.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <unordered_map>

#include "data/GlobalVariables.h"
#include "data/UserData.h"
#include "data/records/CourseData.h"
#include "data/records/CourseScoreData.h"
#include "data/tables/MasterCourse.h"
#include "data/tables/MasterMusic.h"
#include "data/tables/PrivateCourseScore.h"
#include "data/tables/PrivateScore.h"
#include "library/Button.h"
#include "library/CustomLabel.h"
#include "library/LayoutUtil.h"
#include "library/Layouter.h"
#include "library/SequentialToggleButton.h"
#include "library/Utility.h"
#include "platform/engine/nodes/Sprite.h"

namespace murex {

// Shared by all instances: a later popup's init replaces the contents for an older one that still
// exists.
std::vector<MusicData> ProfilePopup::allMusic;
std::vector<ScoreData> ProfilePopup::allScores;

namespace {

const char* const TOGGLE_FRAME = "music_select_sort_button.png";
const char* const TOGGLE_PRESSED_FRAME = "music_select_sort_button_on.png";
const char* const NO_DATA_FRAME = "music_select_records_dan_nodata.png";
const engine::Vec2 OVERLAY_OFFSET(12, 0);
// Sizes the frame table, the label column and the tally array alike, and is also the highest clear
// state that is tallied. RANK_COUNT plays the same part for ranks.
constexpr int CLEAR_TYPE_COUNT = 5;
constexpr int RANK_COUNT = 6;

// The format must hold exactly one integer conversion. snprintf bounds the result to 127
// characters and always terminates it, so an overlong name is cut rather than written past the
// buffer.
std::string formatted(const char* format, int number) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, number);
    return buffer;
}

// The arguments are consumed in the order number, then text: 3 and "ja" turn "dan_%d_%s.png" into
// "dan_3_ja.png".
std::string formatted(const char* format, int number, const char* text) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, number, text);
    return buffer;
}

vexelLib::CustomLabel* countLabel(engine::Node* parent, const engine::Vec2& position, float scale) {
    vexelLib::CustomLabel* label = vexelLib::LayoutUtil::createBMFont(
        parent, FontType::RecordsNumber, "0", position, engine::Vec2(0.5f, 0.5f), 0);
    label->setScale(scale);
    return label;
}

}  // namespace

ProfilePopup* ProfilePopup::create() {
    ProfilePopup* popup = new (std::nothrow) ProfilePopup();
    // Until autorelease is called the popup belongs to this function, so a failed init has to
    // delete it here. The same path handles a failed allocation, since deleting null does nothing.
    if (popup && popup->init()) {
        popup->autorelease();
        return popup;
    }
    delete popup;
    return nullptr;
}

ProfilePopup::~ProfilePopup() = default;

// The position in this list is the index the category button reports, so the order here is the
// order of cycling. There are eight fixed entries followed by one per level.
std::vector<ProfilePopup::ChartCategory> ProfilePopup::chartCategories(int requiredVersion) {
    std::vector<ChartCategory> list = {
        {"music_select_records_category_all.png", ChartCategoryType::All, 0},
        {"music_select_records_category_easy.png", ChartCategoryType::Difficulty, 0},
        {"music_select_records_category_normal.png", ChartCategoryType::Difficulty, 1},
        {"music_select_records_category_hard.png", ChartCategoryType::Difficulty, 2},
        {"music_select_records_category_extra.png", ChartCategoryType::Difficulty, 3},
        {"music_select_records_category_extra_plus.png", ChartCategoryType::Difficulty, 4},
        {"music_select_records_category_chaos.png", ChartCategoryType::ChaosDifficulty, 0},
        {"music_select_records_category_chaos_plus.png", ChartCategoryType::ChaosDifficulty, 1},
    };
    // Version 251 stops at level 12 and gives 20 entries; version 252 adds level 13 and gives 21.
    const int topLevel = requiredVersion > LAST_VERSION_WITHOUT_LEVEL_13 ? 13 : 12;
    for (int level = 1; level <= topLevel; ++level)
        list.push_back({formatted("music_select_records_category_lv_%d.png", level),
                        ChartCategoryType::Level, level});
    return list;
}

bool ProfilePopup::init() {
    if (!vexelLib::PopupBase::initWithoutFrame(engine::Color4B(0, 0, 0, 200))) return false;
    const bool english = UserData::getInstance()->isEnglish();

    vexelLib::Layouter::createScale9Sprite("music_select_records_frame.png",
                                           engine::Rect(39, 0, 1, 446))
        ->parent(contentNode)
        ->contentSize(engine::Size(800, 446))
        ->position(engine::Vec2(0, 0));
    vexelLib::LayoutUtil::createSprite(contentNode, "music_select_records_title.png",
                                       engine::Vec2(-400, 223), engine::Vec2(0, 1), 0);

    vexelLib::Button* closeButton =
        vexelLib::Button::create("music_select_notification_close.png", "", true);
    if (closeButton) {
        closeButton->setPosition(352, 184);
        closeButton->setOnTouchEnd([this] { close(false); });
        contentNode->addChild(closeButton);
    }

    // Frame index and version differ by one: with a newest version of 4 the frames stand for
    // versions 1 to 4 and the button starts at index 3. With no version the frame list is empty
    // and the start index is -1.
    const int newestVersion = MasterCourse::getInstance()->getNewestVersion();
    std::vector<std::string> versionFrames;
    for (int version = 1; version <= newestVersion; ++version)
        versionFrames.push_back(formatted("music_select_records_dan_ver_%d.png", version));
    versionButton = vexelLib::SequentialToggleButton::create(
        TOGGLE_FRAME, TOGGLE_PRESSED_FRAME, versionFrames, OVERLAY_OFFSET, newestVersion - 1);
    if (!versionButton) return false;
    versionButton->setPosition(-280, 125);
    contentNode->addChild(versionButton);

    vexelLib::LayoutUtil::createSprite(contentNode, "music_select_records_dan_star.png",
                                       engine::Vec2(-283, 58), 0);
    vexelLib::LayoutUtil::createSprite(contentNode, "music_select_records_dan_star2.png",
                                       engine::Vec2(-283, 47), 0);
    engine::Sprite* examCaption = vexelLib::LayoutUtil::createSprite(
        contentNode,
        english ? "music_select_records_dan_en.png" : "music_select_records_dan_ja.png",
        engine::Vec2(-92, 55), 0);
    examRankSprite =
        vexelLib::LayoutUtil::createSprite(contentNode, NO_DATA_FRAME, engine::Vec2(110, 55), 0);
    if (english) {
        examCaption->setScale(0.8f);
        examRankSprite->setScale(0.8f);
    }
    percentLabel = countLabel(contentNode, engine::Vec2(english ? 300.0f : 265.0f, 60), 1.0f);
    percentLabel->setString("0%");

    // Kept as a member because the button's callback looks entries up long after init has
    // returned. The frames are taken from it in the same order, so an index means the same in
    // both.
    categories = chartCategories(GlobalVariables::getInstance()->getRequiredVersion());
    std::vector<std::string> categoryFrames;
    for (const ChartCategory& category : categories) categoryFrames.push_back(category.frame);
    categoryButton = vexelLib::SequentialToggleButton::create(TOGGLE_FRAME, TOGGLE_PRESSED_FRAME,
                                                              categoryFrames, OVERLAY_OFFSET, 0);
    if (!categoryButton) return false;
    categoryButton->setPosition(-280, -10);
    contentNode->addChild(categoryButton);

    totalLabel = countLabel(contentNode, engine::Vec2(-5, -2), 1.0f);
    vexelLib::LayoutUtil::createSprite(contentNode, "music_select_records_charts.png",
                                       engine::Vec2(135, -10), 0);

    // Listed top to bottom, which is descending clear state: row i stands for state 5 - i, from
    // all perfect (5) to failed (1). Reordering the rows would put counts beside the wrong
    // pictures.
    const char* const clearFrames[CLEAR_TYPE_COUNT] = {
        "music_select_records_state_ap.png", "music_select_records_state_fc.png",
        "music_select_records_state_hc.png", "music_select_records_state_clear.png",
        "music_select_records_state_failed.png"};
    for (int i = 0; i < CLEAR_TYPE_COUNT; ++i) {
        vexelLib::LayoutUtil::createSprite(contentNode, clearFrames[i],
                                           engine::Vec2(-196, -57.0f - 35.0f * i), 0);
        clearTypeLabels.push_back(
            countLabel(contentNode, engine::Vec2(-17, -51.0f - 35.0f * i), 0.7f));
    }
    // Also in descending order: row i stands for rank 6 - i, from S+ (6) to D (1). Six rows 28
    // apart span the same 140 units as five clear rows 35 apart, so both columns run from -57 to
    // -197.
    const char* const rankFrames[RANK_COUNT] = {
        "music_select_records_rank_s_plus.png", "music_select_records_rank_s.png",
        "music_select_records_rank_a.png",      "music_select_records_rank_b.png",
        "music_select_records_rank_c.png",      "music_select_records_rank_d.png"};
    // Needed only so that two of the pictures can be shifted after the loop.
    std::vector<engine::Sprite*> rankPictures;
    for (int i = 0; i < RANK_COUNT; ++i) {
        rankPictures.push_back(vexelLib::LayoutUtil::createSprite(
            contentNode, rankFrames[i], engine::Vec2(104, -57.0f - 28.0f * i), 0));
        rankLabels.push_back(countLabel(contentNode, engine::Vec2(224, -51.0f - 28.0f * i), 0.7f));
    }
    // The wider S+ and the narrower C sit a little off the column.
    rankPictures[0]->setPositionX(108);
    rankPictures[4]->setPositionX(102);

    // Index 0 is version 1, hence the + 1.
    versionButton->setOnChanged(
        [this](int index) { updateSkillExam(examRankSprite, percentLabel, index + 1); });
    // Matches the button's starting index, newestVersion - 1, so the section agrees with the
    // version frame on show.
    updateSkillExam(examRankSprite, percentLabel, newestVersion);

    // Counted from the bottom row up: clear type 1 and rank 1 first.
    const std::vector<vexelLib::CustomLabel*> clearsUp(clearTypeLabels.rbegin(),
                                                       clearTypeLabels.rend());
    // After the reversal ranksUp[0] is the D label and ranksUp[5] the S+ label, which is the
    // ascending order updateChartRecords expects. The member vectors keep the top-to-bottom order.
    const std::vector<vexelLib::CustomLabel*> ranksUp(rankLabels.rbegin(), rankLabels.rend());
    // The reversed vectors are captured by value because they are locals of init and the callback
    // outlives them.
    categoryButton->setOnChanged([this, clearsUp, ranksUp](int index) {
        if (index < 0 || index >= static_cast<int>(categories.size())) return;
        const ChartCategory& category = categories[static_cast<size_t>(index)];
        updateChartRecords(category.type, category.parameter, clearsUp, ranksUp, totalLabel);
    });

    // Both lists must be filled before the first updateChartRecords call, which reads nothing else
    // for songs and scores.
    allMusic = MasterMusic::getInstance()->getAll();
    allScores = PrivateScore::getInstance()->getAll();
    updateChartRecords(ChartCategoryType::All, 0, clearsUp, ranksUp, totalLabel);
    return true;
}

// Gathers the version's courses in ascending id order and walks down from the highest until one
// qualifies. The picture number is the course's place in that sorted list, not its id: for ids 11,
// 12 and 13 with states 2, 3 and 0, course 13 is skipped and course 12 gives picture 2 together
// with its own achievement.
void ProfilePopup::updateSkillExam(engine::Sprite* rankSprite,
                                   vexelLib::CustomLabel* percentLabelToFill, int version) {
    std::vector<CourseData> courses;
    for (const CourseData& course : MasterCourse::getInstance()->getAll())
        if (course.version == version) courses.push_back(course);
    std::sort(courses.begin(), courses.end(),
              [](const CourseData& a, const CourseData& b) { return a.id < b.id; });

    for (int k = static_cast<int>(courses.size()) - 1; k >= 0; --k) {
        const CourseScoreData record =
            PrivateCourseScore::getInstance()->get(courses[static_cast<size_t>(k)].id);
        // States 0 and 1 do not count as cleared, so the search moves on to the next lower course.
        if (record.state < 2) continue;
        const bool english = UserData::getInstance()->isEnglish();
        rankSprite->setSpriteFrame(
            formatted("music_select_records_dan_%d_%s.png", k + 1, english ? "en" : "ja"));
        percentLabelToFill->setString(vexelLib::Utility::toString<int>(record.achievement) + "%");
        return;
    }
    // Reached when the version has no course or none qualifies. Both widgets must be reset here,
    // as they may still show the result of the version selected before.
    rankSprite->setSpriteFrame(NO_DATA_FRAME);
    percentLabelToFill->setString("0%");
}

// Works in three steps: pick the category's charts, tally the records found for them, then write
// the labels. Both label vectors must be in ascending order, lowest rank or state first.
void ProfilePopup::updateChartRecords(ChartCategoryType type, int parameter,
                                      std::vector<vexelLib::CustomLabel*> clearLabels,
                                      std::vector<vexelLib::CustomLabel*> rankLabelsToFill,
                                      vexelLib::CustomLabel* totalLabelToFill) {
    // Indexes the scores by chart id so that each chart needs one lookup instead of a scan.
    // emplace keeps the first record if an id occurs twice. The pointers refer into allScores,
    // which must not change during this call.
    std::unordered_map<int, const ScoreData*> scoreByChart;
    for (const ScoreData& score : allScores) scoreByChart.emplace(score.note_id, &score);

    int total = 0;
    std::vector<const ScoreData*> collected;
    // An id of 0 or below marks no chart and is left out even of the total. A valid chart raises
    // the total whether or not it has a record; only recorded ones go on to the tallies.
    auto count = [&](int chartId) {
        if (chartId <= 0) return;
        ++total;
        auto found = scoreByChart.find(chartId);
        if (found != scoreByChart.end()) collected.push_back(found->second);
    };

    for (const MusicData& song : allMusic) {
        switch (type) {
            case ChartCategoryType::All:
                for (int chartId : song.note_id_list) count(chartId);
                break;
            case ChartCategoryType::Difficulty:
            case ChartCategoryType::ChaosDifficulty:
                // The chaos flag must agree with the category, since both kinds use difficulty
                // indices starting at 0. This break leaves the switch only, and the loop goes on
                // with the next song.
                if (song.chaos != (type == ChartCategoryType::ChaosDifficulty)) break;
                // For song 1200, chart 1203 has index 3 and so falls under parameter 3.
                for (int chartId : song.note_id_list)
                    if (chartId > 0 && chartId - song.id == parameter) count(chartId);
                break;
            case ChartCategoryType::Level: {
                // Levels and chart ids are paired by position, so the shorter list sets the limit.
                // A song with two charts at the chosen level adds both.
                const size_t n = std::min(song.level_list.size(), song.note_id_list.size());
                for (size_t i = 0; i < n; ++i)
                    if (song.level_list[i] == parameter) count(song.note_id_list[i]);
                break;
            }
        }
    }

    // One slot more than there are values, so a state or rank serves directly as the index. Slot 0
    // stays unused.
    int clears[CLEAR_TYPE_COUNT + 1] = {};
    int ranks[RANK_COUNT + 1] = {};
    for (const ScoreData* score : collected) {
        const int rank = score->getRank();
        // The range checks keep an unexpected value from writing outside the arrays. Rank and
        // state are judged separately: a record with rank 0 and state 1 adds to the failed count
        // but to no rank.
        if (rank >= 1 && rank <= RANK_COUNT) ++ranks[rank];
        if (score->state >= 1 && score->state <= CLEAR_TYPE_COUNT) ++clears[score->state];
    }

    // Label i takes tally i + 1. The size test lets a caller pass fewer labels, in which case the
    // higher values are not shown.
    for (size_t i = 0; i < rankLabelsToFill.size() && i < RANK_COUNT; ++i)
        rankLabelsToFill[i]->setString(vexelLib::Utility::toString<int>(ranks[i + 1]));
    for (size_t i = 0; i < clearLabels.size() && i < CLEAR_TYPE_COUNT; ++i)
        clearLabels[i]->setString(vexelLib::Utility::toString<int>(clears[i + 1]));
    // Can exceed the sum of either column, because charts without a record are in the total alone.
    totalLabelToFill->setString(vexelLib::Utility::toString<int>(total));
}

}  // namespace murex
