/*
 * Builds a frameless dialog from one backdrop and three buttons, and wires the buttons so that any
 * outward action runs before the shared close(true).
 */
#include "select/popups/MusicListQuestionnairePopup.h"

#include "library/Button.h"
#include "library/LayoutUtil.h"
#include "library/SystemUtility.h"

namespace murex {

bool MusicListQuestionnairePopup::init() {
    if (!vexelLib::PopupBase::initWithoutFrame()) return false;
    vexelLib::LayoutUtil::createSprite(contentNode, "music_select_review_dialog.png", {0, 0}, 0);
    reportButton = vexelLib::Button::create("music_select_review_report_button.png", "", false);
    writeButton = vexelLib::Button::create("music_select_review_write_button.png", "", false);
    laterButton = vexelLib::Button::create("music_select_review_later_button.png", "", false);
    // A button that could not be created ends init here, before the lines below dereference the
    // three pointers.
    if (!reportButton || !writeButton || !laterButton) return false;
    reportButton->setPosition(0, -100);
    writeButton->setPosition(-100, 20);
    laterButton->setPosition(100, 20);
    // Turns off this button's own sound; the other two keep the default setting.
    laterButton->setIsPlaySound(false);
    for (vexelLib::Button* button : {reportButton, writeButton, laterButton})
        contentNode->addChild(button);
    reportButton->setOnTouchEnd([this] {
        vexelLib::SystemUtility::openQuestionnaireForm();
        close(true);
    });
    writeButton->setOnTouchEnd([this] {
        vexelLib::SystemUtility::openStorePage();
        close(true);
    });
    // Closes in the same way as the other two, with nothing opened first.
    laterButton->setOnTouchEnd([this] { close(true); });
    return true;
}

}  // namespace murex
