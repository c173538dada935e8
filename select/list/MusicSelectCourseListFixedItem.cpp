/*
 * Shows the course in the centre of the course list and starts it when the player decides. setData
 * and enable both end up in refresh, which brings the texts, the decide button and the score panel
 * in line with the entry. decide either explains the lock or stores the course's first stage as
 * the selection and moves to the next scene.
 */
#include "select/list/MusicSelectCourseListFixedItem.h"

#include "data/CourseUtils.h"
#include "data/GlobalVariables.h"
#include "data/UnlockManager.h"
#include "data/tables/PrivateCourseScore.h"
#include "library/AudioManager.h"
#include "library/CreateFunc.h"
#include "library/CustomLabel.h"
#include "library/LayoutUtil.h"
#include "select/popups/MusicSelectSecretUnlockConditionPopup.h"
#include "select/widgets/MusicListInfo.h"
#include "select/widgets/MusicSelectDecideButton.h"

namespace murex {

using vexelLib::LayoutUtil;

MusicSelectCourseListFixedItem* MusicSelectCourseListFixedItem::create(
    MusicSelectDecideButton* button, MusicListInfo* info) {
    return vexelLib::autoreleasedIfInit(
        new (std::nothrow) MusicSelectCourseListFixedItem(),
        [&](MusicSelectCourseListFixedItem* panel) { return panel->init(button, info); });
}

bool MusicSelectCourseListFixedItem::init(MusicSelectDecideButton* button, MusicListInfo* info) {
    if (!MusicSelectListFixedItem::init(button, info)) return false;
    LayoutUtil::createSprite(this, "music_select_list_course_selected_frame.png", {0, 0}, {0, 0.5f},
                             0);
    // The labels start empty and are filled through setText in refresh.
    titleHeadLabel = LayoutUtil::createBMFont(this, FontType::Large, "", {75, 0}, {0.5f, 0.5f}, 1);
    titleHeadLabel->setScale(0.9f);
    titleTailLabel =
        LayoutUtil::createBMFont(this, FontType::MiddleOrange, "", {145, 11}, {0, 0.5f}, 1);
    titleTailLabel->setLineSpacing(-15);
    subTitleLabel =
        LayoutUtil::createBMFont(this, FontType::SmallOrange, "", {150, -34}, {0, 0.5f}, 1);
    subTitleLabel->setMask(-270, 210, 230);
    return true;
}

void MusicSelectCourseListFixedItem::setData(std::shared_ptr<MusicSelectListData> entry) {
    MusicSelectListFixedItem::setData(std::move(entry));
    // The entry was moved away above, so refresh works from the stored data instead.
    refresh();
}

void MusicSelectCourseListFixedItem::enable() {
    MusicSelectListFixedItem::enable();
    // Refreshed again here because the unlock state or the score may have changed since setData.
    refresh();
    vexelLib::AudioManager::getInstance()->playBgm(SELECT_BGM, true, false);
}

void MusicSelectCourseListFixedItem::disable() {
    MusicSelectListFixedItem::disable();
    // Counterpart of the playBgm call in enable.
    vexelLib::AudioManager::getInstance()->stopBgm();
}

void MusicSelectCourseListFixedItem::refresh() {
    // Without an entry the panel keeps what it showed before. The button and the info panel are
    // optional and checked one by one.
    if (!data) return;
    setText(data->getTitleForFixedItem(), data->getSubTitle());
    const int courseId = data->getId();
    if (decideButton) {
        if (UnlockManager::getInstance()->isUnlockedCourse(courseId))
            decideButton->unlock();
        else
            decideButton->secret();
    }
    if (infoPanel) infoPanel->setData(PrivateCourseScore::getInstance()->get(courseId));
}

void MusicSelectCourseListFixedItem::decide() {
    if (!data) return;
    // The argument converts to index 0, which a course entry ignores. The lock is tested before
    // the stage lists, so a locked course without stages still shows its unlock condition.
    if (!data->isUnlocked(false)) {
        showSecretUnlockCondition();
        return;
    }
    // A copy, so the ids below do not depend on the entry staying in place.
    const CourseData course = data->getCourseData();
    if (course.music_id_list.empty() || course.note_id_list.empty()) return;
    // Comes after the last early return, so a course that cannot start leaves the earlier course
    // state and selection alone.
    CourseUtils::clear();
    const int songId = course.music_id_list.front();
    const int chartId = course.note_id_list.front();
    GlobalVariables* selection = GlobalVariables::getInstance();
    selection->setSelectedCourseId(course.id);
    selection->setSelectedMusicId(songId);
    selection->setSelectedNoteId(chartId);
    // The level index is the last digit of the chart id: 1232 gives 2.
    selection->setSelectedLevelIndex(chartId % 10);
    gotoNextScene(songId, chartId);
}

void MusicSelectCourseListFixedItem::showSecretUnlockCondition() {
    if (!data) return;
    MusicSelectSecretUnlockConditionPopup* popup = MusicSelectSecretUnlockConditionPopup::create();
    if (!popup) return;
    // The popup receives the course id here, and has to have it before it opens.
    popup->setNoteId(data->getId());
    popup->open(true);
}

}  // namespace murex
