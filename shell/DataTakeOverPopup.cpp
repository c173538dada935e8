/*
 * Runs the player's transfer of save data: a first popup offers backup or restore, and either
 * choice closes it and opens a confirmation popup. Yes there leads through sign-in to an upload or
 * a download, and a result message replaces the popup. Sign-in and transfer are both waits:
 * _startWait() arms a timeout and gives out a ticket, and _takeAnswer() lets just one of answer
 * and timeout act on it. A touch guard is held from Yes until the popup has closed, and the shared
 * alive flag tells late callbacks that the popup is gone.
 */
#include "shell/DataTakeOverPopup.h"

#include <cstdio>
#include <new>

#include "data/MasterText.h"
#include "library/Button.h"
#include "library/CommonButton.h"
#include "library/CommonPopup.h"
#include "library/CreateFunc.h"
#include "library/CustomLabel.h"
#include "library/FontType.h"
#include "library/LayoutUtil.h"
#include "library/TouchUtil.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/nodes/Scene.h"
#include "shell/FirebaseUtils.h"
#include "shell/LoadingLayer.h"
#include "shell/SaveDataFiles.h"

namespace murex {

namespace {

constexpr float TEXT_SCALE = 0.55f;

vexelLib::CommonButton* addButton(engine::Node* parent, vexelLib::CommonButtonType type,
                                  TextId text, const engine::Vec2& position, const char* name) {
    vexelLib::CommonButton* button =
        vexelLib::CommonButton::create(type, MasterText::getText(text));
    if (!button) return nullptr;
    button->setPosition(position);
    button->setName(name);
    parent->addChild(button, 1);
    return button;
}

void addText(engine::Node* parent, TextId text) {
    vexelLib::CustomLabel* label =
        vexelLib::LayoutUtil::createBMFont(parent, FontType::SystemFont3, MasterText::getText(text),
                                           engine::Vec2(-270, 170), engine::Vec2(0, 1), 1);
    if (label) label->setScale(TEXT_SCALE);
}

// Adds the popup to the running scene and opens it where it stands.
void openOverRunningScene(vexelLib::PopupBase* popup, int z) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Callers pass the result of a create() call directly, so a popup that could not be made
    // arrives here as null and nothing opens.
    if (!popup || !scene) return;
    scene->addChild(popup, z);
    popup->open(false);
}

}  // namespace

// ---- the data-transfer popup -------------------------------------------------------------

DataTakeOverPopup* DataTakeOverPopup::create() {
    return vexelLib::autoreleasedIfInit(new (std::nothrow) DataTakeOverPopup(),
                                        [](DataTakeOverPopup* p) { return p->init(); });
}

bool DataTakeOverPopup::init() {
    if (!vexelLib::PopupBase::init(engine::Size(WIDTH, HEIGHT))) return false;
    vexelLib::CommonButton* backup =
        addButton(contentNode, vexelLib::CommonButtonType::Fit, TextId::Backup,
                  engine::Vec2(-130, -120), BACKUP_BUTTON_NAME);
    vexelLib::CommonButton* restore =
        addButton(contentNode, vexelLib::CommonButtonType::Wide, TextId::Restore,
                  engine::Vec2(130, -120), RESTORE_BUTTON_NAME);
    addText(contentNode, TextId::DataTransferProcedure);
    vexelLib::Button* closeButton =
        vexelLib::Button::create("music_select_timing_close.png", "", true);
    if (!backup || !restore || !closeButton) return false;
    closeButton->setPosition(290, 190);
    closeButton->setName(CLOSE_BUTTON_NAME);
    contentNode->addChild(closeButton, 1);

    // The next popup is opened from the closed callback, so that must be set before close(). The
    // inner lambda captures nothing and so does not depend on this popup still existing.
    backup->setOnTouchEnd([this] {
        setOnClosed(
            [] { openOverRunningScene(DataTakeOverBackupPopup::create(), NEXT_POPUP_Z_ORDER); });
        close(true);
    });
    restore->setOnTouchEnd([this] {
        setOnClosed(
            [] { openOverRunningScene(DataTakeOverRestorePopup::create(), NEXT_POPUP_Z_ORDER); });
        close(true);
    });
    closeButton->setOnTouchEnd([this] { close(true); });
    return true;
}

// ---- what backup and restore share -------------------------------------------------------

DataTakeOverTransferPopup::~DataTakeOverTransferPopup() {
    *alive = false;
    // A popup that goes while a wait runs gives its guard back.
    if (holdingGuard) vexelLib::TouchUtil::popTouchGuard();
}

bool DataTakeOverTransferPopup::initTransfer(TextId confirmText) {
    if (!vexelLib::PopupBase::init(engine::Size(WIDTH, HEIGHT))) return false;
    vexelLib::CommonButton* yes = addButton(contentNode, vexelLib::CommonButtonType::Wide,
                                            TextId::Yes, engine::Vec2(-130, -120), YES_BUTTON_NAME);
    vexelLib::CommonButton* no = addButton(contentNode, vexelLib::CommonButtonType::Wide,
                                           TextId::No, engine::Vec2(130, -120), NO_BUTTON_NAME);
    addText(contentNode, confirmText);
    if (!yes || !no) return false;
    yes->setOnTouchEnd([this] { auth(); });
    // No is ignored while the guard is held: once Yes has been tapped, the popup closes through a
    // result message.
    no->setOnTouchEnd([this] {
        if (!holdingGuard) close(true);
    });

    loadingLayer = LoadingLayer::create();
    if (!loadingLayer) return false;
    loadingLayer->setVisible(false);
    addChild(loadingLayer, OVERLAY_Z_ORDER);
    return true;
}

void DataTakeOverTransferPopup::auth() {
    // A second tap must not push a second guard: holdingGuard is one flag and leads to one pop.
    if (holdingGuard || messageShown) return;
    vexelLib::TouchUtil::pushTouchGuard();
    holdingGuard = true;
    // The wait starts before the sign-in screen is asked for, since an answer given inside the
    // call itself would otherwise find no wait and be dropped.
    const unsigned ticket = _startWait(TextId::AccountLinkFailed);
    // The copy keeps the flag itself alive after the popup is destroyed. The destructor sets it to
    // false, so the callback must test it before it calls a member; the order of the two tests
    // matters.
    std::shared_ptr<bool> guard = alive;
    FirebaseUtils::showAuthUI([this, guard, ticket](bool signedIn) {
        if (!*guard || !_takeAnswer(ticket)) return;
        _onSignedIn(signedIn);
    });
}

void DataTakeOverTransferPopup::_onSignedIn(bool signedIn) {
    // Both are required: a positive answer without an authorized user is handled as a failed
    // sign-in.
    if (signedIn && FirebaseUtils::isAuthorized()) {
        _transfer();
    } else {
        showMessage(MasterText::getText(TextId::AccountLinkFailed));
    }
}

unsigned DataTakeOverTransferPopup::_startWait(TextId timeoutText) {
    waiting = true;
    // Numbers tell waits apart: if sign-in holds ticket 1, the transfer gets 2, and a late sign-in
    // answer carrying 1 no longer matches waitTicket.
    const unsigned ticket = ++waitTicket;
    unschedule(TIMEOUT_KEY);
    // The timeout claims the ticket just as an answer does, so whichever comes first wins and the
    // other is refused. During sign-in no overlay is open and _closeOverlay() does nothing.
    scheduleOnce(
        [this, ticket, timeoutText](float) {
            if (!_takeAnswer(ticket)) return;
            _closeOverlay();
            showMessage(MasterText::getText(timeoutText));
        },
        ANSWER_TIMEOUT, TIMEOUT_KEY);
    return ticket;
}

bool DataTakeOverTransferPopup::_takeAnswer(unsigned ticket) {
    if (!waiting || ticket != waitTicket) return false;
    // Clearing the flag makes a ticket good for one use: a callback invoked twice is refused the
    // second time.
    waiting = false;
    unschedule(TIMEOUT_KEY);
    return true;
}

void DataTakeOverTransferPopup::_openOverlay() {
    // The flag keeps open and close calls paired: a repeated call on either side has no effect.
    if (overlayOpen || !loadingLayer) return;
    overlayOpen = true;
    loadingLayer->open();
}

void DataTakeOverTransferPopup::_closeOverlay() {
    if (!overlayOpen || !loadingLayer) return;
    overlayOpen = false;
    loadingLayer->close();
}

void DataTakeOverTransferPopup::showMessage(const std::string& text) {
    // The first message wins. The flag is not cleared afterwards, so auth() also refuses a new
    // start while the popup is closing.
    if (messageShown) return;
    messageShown = true;
    // The text is captured by value because the caller's string may be gone when the popup has
    // closed. The guard goes back before the message opens, and holdingGuard is cleared so that
    // the destructor does not pop a second time.
    setOnClosed([this, text] {
        if (holdingGuard) {
            holdingGuard = false;
            vexelLib::TouchUtil::popTouchGuard();
        }
        CommonPopup* message = CommonPopup::createMessagePopup(text);
        if (message) message->setName(MESSAGE_POPUP_NAME);
        openOverRunningScene(message, MESSAGE_Z_ORDER);
    });
    close(true);
}

void DataTakeOverTransferPopup::showErrorMessage(const std::string& text, int code,
                                                 const std::string& message) {
    if (messageShown) return;
    messageShown = true;
    std::string lines[3];
    // _errorLines() fixes the order of the lines, which differs between backup and restore; they
    // are worked out now and copied into the callback.
    _errorLines(text, code, message, lines);
    setOnClosed([this, l0 = lines[0], l1 = lines[1], l2 = lines[2]] {
        if (holdingGuard) {
            holdingGuard = false;
            vexelLib::TouchUtil::popTouchGuard();
        }
        CommonPopup* popup = CommonPopup::create3LineMessagePopup(l0, l1, l2);
        if (popup) popup->setName(MESSAGE_POPUP_NAME);
        openOverRunningScene(popup, MESSAGE_Z_ORDER);
    });
    close(true);
}

std::string DataTakeOverTransferPopup::codeLine(int code) {
    // The longest 32-bit value, -2147483648, gives 5 + 11 characters and the closing zero, 17 of
    // the 32 bytes.
    char line[32];
    std::snprintf(line, sizeof line, "Code:%d", code);
    return line;
}

std::string DataTakeOverTransferPopup::userIdLine(const std::string& message) {
    // The host's text is a value here, never the format.
    return "User Id:" + message;
}

// ---- backup ------------------------------------------------------------------------------

DataTakeOverBackupPopup* DataTakeOverBackupPopup::create() {
    return vexelLib::autoreleasedIfInit(new (std::nothrow) DataTakeOverBackupPopup(),
                                        [](DataTakeOverBackupPopup* p) { return p->init(); });
}

bool DataTakeOverBackupPopup::init() { return initTransfer(TextId::BackupConfirmGoogleX); }

void DataTakeOverBackupPopup::backup() {
    const std::string path = SaveDataFiles::dataPath();
    // Both early exits come before the overlay opens and the new wait starts, so just the guard is
    // left to give back, which showMessage() does once the popup has closed.
    if (!engine::FileUtils::getInstance()->isFileExist(path)) {
        showMessage(MasterText::getText(TextId::SaveDataNotFound));
        return;
    }
    // A half-written state is never sent.
    if (!SaveDataFiles::settleDataFile()) {
        showMessage(MasterText::getText(TextId::BackupFailed));
        return;
    }
    _openOverlay();
    const unsigned ticket = _startWait(TextId::BackupFailed);
    std::shared_ptr<bool> guard = alive;
    FirebaseUtils::uploadFile(path, SaveDataFiles::REMOTE_NAME,
                              [this, guard, ticket](int code, const std::string& message) {
                                  if (!*guard || !_takeAnswer(ticket)) return;
                                  _closeOverlay();
                                  if (code != 0) {
                                      showErrorMessage(MasterText::getText(TextId::BackupFailed),
                                                       code, message);
                                  } else {
                                      showMessage(MasterText::getText(TextId::BackupSucceeded));
                                  }
                              });
}

void DataTakeOverBackupPopup::_errorLines(const std::string& text, int code,
                                          const std::string& message, std::string lines[3]) const {
    lines[0] = text;
    lines[1] = codeLine(code);
    lines[2] = userIdLine(message);
}

// ---- restore -----------------------------------------------------------------------------

DataTakeOverRestorePopup* DataTakeOverRestorePopup::create() {
    return vexelLib::autoreleasedIfInit(new (std::nothrow) DataTakeOverRestorePopup(),
                                        [](DataTakeOverRestorePopup* p) { return p->init(); });
}

bool DataTakeOverRestorePopup::init() { return initTransfer(TextId::RestoreConfirm); }

void DataTakeOverRestorePopup::download() {
    // A file left by an earlier attempt is never taken for this one.
    SaveDataFiles::removeStaleDownload();
    _openOverlay();
    const unsigned ticket = _startWait(TextId::RestoreFailed);
    std::shared_ptr<bool> guard = alive;
    // The file goes to downloadPath(), and replaceWithDownload() runs only after a zero code that
    // came in time. A download that ends after the timeout is refused by its ticket and does not
    // replace the save.
    FirebaseUtils::downloadFile(SaveDataFiles::downloadPath(), SaveDataFiles::REMOTE_NAME,
                                [this, guard, ticket](int code, const std::string& message) {
                                    if (!*guard || !_takeAnswer(ticket)) return;
                                    _closeOverlay();
                                    if (code != 0) {
                                        showErrorMessage(MasterText::getText(TextId::RestoreFailed),
                                                         code, message);
                                    } else if (SaveDataFiles::replaceWithDownload()) {
                                        showMessage(MasterText::getText(TextId::RestoreSucceeded));
                                    } else {
                                        // The download worked but the replacement did not: there
                                        // is no error code to show, so the plain message is used.
                                        showMessage(MasterText::getText(TextId::RestoreFailed));
                                    }
                                });
}

// User id before code, the reverse of the backup popup: for code 7 the last line is Code:7.
void DataTakeOverRestorePopup::_errorLines(const std::string& text, int code,
                                           const std::string& message, std::string lines[3]) const {
    lines[0] = text;
    lines[1] = userIdLine(message);
    lines[2] = codeLine(code);
}

}  // namespace murex
