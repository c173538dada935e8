/*
 * Builds three fixed rows up front, each a label with two overlapping marks, and fills them later
 * from the unlock rules. init leaves the rows hidden; setNoteId hides them again, fetches the
 * conditions, picks the row spacing and shows one row per condition, up to ROWS. Because it starts
 * from hidden rows each time, setNoteId can be called again for another target. It uses the nodes
 * init created, so init must have succeeded first.
 */
#include "select/popups/MusicSelectSecretUnlockConditionPopup.h"

#include <algorithm>
#include <vector>

#include "data/MasterText.h"
#include "data/UnlockManager.h"
#include "data/UserData.h"
#include "library/Button.h"
#include "library/CustomLabel.h"
#include "library/LayoutUtil.h"
#include "platform/engine/nodes/Sprite.h"

namespace murex {

using vexelLib::LayoutUtil;

namespace {
// Heights from the top row down, 110 apart. _placeRows reads ROWS entries, so each table must hold
// at least that many.
const float FEW_ROWS_Y[] = {40, -70, -180};
// Tighter spacing, 90 apart, for when the third row is filled.
const float MANY_ROWS_Y[] = {70, -20, -110};
}  // namespace

bool MusicSelectSecretUnlockConditionPopup::init() {
    if (!vexelLib::PopupBase::initWithoutFrame()) return false;
    LayoutUtil::createSprite(contentNode, "music_select_secret_condition_window.png", {0, 0});
    vexelLib::Button* closeButton =
        vexelLib::Button::create("music_select_notification_close.png", "", true);
    if (!closeButton) return false;
    closeButton->setPosition(320, 130);
    contentNode->addChild(closeButton);
    closeButton->setOnTouchEnd([this] { close(true); });

    titleLabel = LayoutUtil::createBMFont(contentNode, FontType::MiddleOrange,
                                          MasterText::getText(TextId::UnlockConditions),
                                          {-335, 135}, {0, 0.5f}, 1);
    titleLabel->setScale(UserData::getInstance()->isEnglish() ? 0.45f : 0.8f);
    for (int i = 0; i < ROWS; ++i) {
        conditionLabels[i] =
            LayoutUtil::createBMFont(contentNode, FontType::MiddleOrange, "", {0, 0}, {0, 0.5f}, 1);
        conditionLabels[i]->setVerticalAlignment(engine::TextVAlignment::CENTER);
        conditionLabels[i]->setScale(LABEL_SCALE);
        // Both marks are made for every row at the same spot; setNoteId shows exactly one of them
        // in a filled row.
        satisfiedMarks[i] =
            LayoutUtil::createSprite(contentNode, "music_select_secret_clear_on.png", {0, 0});
        unsatisfiedMarks[i] =
            LayoutUtil::createSprite(contentNode, "music_select_secret_clear_off.png", {0, 0});
    }
    _placeRows(FEW_ROWS_Y);
    for (int i = 0; i < ROWS; ++i) {
        conditionLabels[i]->setVisible(false);
        satisfiedMarks[i]->setVisible(false);
        unsatisfiedMarks[i]->setVisible(false);
    }
    return true;
}

void MusicSelectSecretUnlockConditionPopup::_placeRows(const float* ys) {
    for (int i = 0; i < ROWS; ++i) {
        conditionLabels[i]->setPosition(-300, ys[i]);
        satisfiedMarks[i]->setPosition(270, ys[i]);
        unsatisfiedMarks[i]->setPosition(270, ys[i]);
    }
}

void MusicSelectSecretUnlockConditionPopup::setNoteId(int id) {
    // Without this, going from a target with three conditions to one with a single condition would
    // leave two old rows on screen.
    for (int i = 0; i < ROWS; ++i) {
        conditionLabels[i]->setVisible(false);
        satisfiedMarks[i]->setVisible(false);
        unsatisfiedMarks[i]->setVisible(false);
    }
    UnlockManager* unlocks = UnlockManager::getInstance();
    const std::vector<UnlockData> conditions = unlocks->getUnlockData(id);
    // Two conditions sit at 40 and -70; three or more use 70, -20 and -110.
    _placeRows(conditions.size() >= ROWS ? MANY_ROWS_Y : FEW_ROWS_Y);
    // Five conditions give 3; none gives 0, which leaves only the title and the window.
    const int shown = std::min<int>(static_cast<int>(conditions.size()), ROWS);
    for (int k = 0; k < shown; ++k) {
        conditionLabels[k]->setString(conditions[k].text);
        conditionLabels[k]->setVisible(true);
        // Comes after setString, since the fit depends on the text now in the label.
        LayoutUtil::fitLabelScale(conditionLabels[k], LABEL_MAX_WIDTH, LABEL_SCALE);
        const bool satisfied = unlocks->isSatisfied(conditions[k]);
        satisfiedMarks[k]->setVisible(satisfied);
        unsatisfiedMarks[k]->setVisible(!satisfied);
    }
}

}  // namespace murex
