/*
 * Builds a 600 by 250 popup with an error text above two buttons and passes each button's release
 * on to a callback its owner has set. The button handlers look the callback up at the moment of
 * the touch, so one set or replaced after create() still takes effect.
 */
#include "shell/DownloadErrorDialog.h"

#include <new>

#include "data/MasterText.h"
#include "library/CommonButton.h"
#include "library/CreateFunc.h"
#include "library/CustomLabel.h"
#include "library/LayoutUtil.h"

namespace murex {

DownloadErrorDialog* DownloadErrorDialog::create() {
    return vexelLib::autoreleasedIfInit(new (std::nothrow) DownloadErrorDialog(),
                                        [](DownloadErrorDialog* d) { return d->init(); });
}

bool DownloadErrorDialog::init() {
    if (!vexelLib::PopupBase::init(engine::Size(600, 250))) return false;
    vexelLib::LayoutUtil::createBMFont(contentNode, FontType::MiddleOrange,
                                       MasterText::getText(TextId::NetworkError),
                                       engine::Vec2(0, 70), 0);

    retryButton = vexelLib::CommonButton::create(vexelLib::CommonButtonType::Medium,
                                                 MasterText::getText(TextId::Retry));
    backButton = vexelLib::CommonButton::create(vexelLib::CommonButtonType::Medium,
                                                MasterText::getText(TextId::Back));
    // One missing button fails the whole init(), so both getters return non-null once init() has
    // succeeded.
    if (!retryButton || !backButton) return false;
    retryButton->setPosition(-140, -40);
    backButton->setPosition(140, -40);
    contentNode->addChild(retryButton);
    contentNode->addChild(backButton);
    // The callbacks may replace the screen: keep the dialog until they return.
    retryButton->setOnTouchEnd([this] {
        retain();
        // A copy is called, so a callback that sets or clears retryCallback does not destroy the
        // function object that is still running.
        if (Callback callback = retryCallback) callback();
        release();
    });
    backButton->setOnTouchEnd([this] {
        retain();
        if (Callback callback = backCallback) callback();
        release();
    });
    return true;
}

}  // namespace murex
