/*
 * Implements two windows: a notice filled by setData, and a message queue that reuses one window
 * for each message. The queue alternates between show and next: show takes the front message and
 * listens for a tap, and next stops listening and closes, with show as the on-closed callback
 * while messages remain.
 */
#include "select/popups/NewsPopup.h"

#include "library/AudioManager.h"
#include "library/Button.h"
#include "library/CustomLabel.h"
#include "library/LayoutUtil.h"
#include "library/TouchUtil.h"

namespace murex {

using vexelLib::LayoutUtil;

bool NewsPopup::init() {
    if (!vexelLib::PopupBase::initWithoutFrame()) return false;
    LayoutUtil::createSprite(contentNode, "music_select_notification_back.png", {0, 0}, 0);
    titleLabel =
        LayoutUtil::createBMFont(contentNode, FontType::MiddleRed, "", {-405, 103}, {0, 0.5f}, 1);
    titleLabel->setScale(0.7f);
    // Anchored at its top left corner, so a body with more lines grows downwards from y 65.
    bodyLabel =
        LayoutUtil::createBMFont(contentNode, FontType::MiddleOrange, "", {-380, 65}, {0, 1}, 1);
    bodyLabel->setScale(0.7f);
    dateLabel =
        LayoutUtil::createBMFont(contentNode, FontType::SmallOrange, "", {-25, 100}, {0, 0.5f}, 1);
    closeButton = vexelLib::Button::create("music_select_notification_close.png", "", true);
    if (!closeButton) return false;
    closeButton->setPosition(420, 165);
    contentNode->addChild(closeButton, 2);
    closeButton->setOnTouchEnd([this] { close(true); });
    return true;
}

void NewsPopup::setData(const NotificationData& notification) {
    titleLabel->setString(notification.title);
    bodyLabel->setString(notification.body);
    dateLabel->setString(notification.date);
}

bool SecretNotificationPopup::init() {
    if (!vexelLib::PopupBase::init(engine::Size(700, 200))) return false;
    messageLabel =
        LayoutUtil::createBMFont(contentNode, FontType::MiddleOrange, "", {0, 10}, {0.5f, 0.5f}, 1);
    messageLabel->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
    return true;
}

void SecretNotificationPopup::setMessageList(std::vector<std::string> messages) {
    for (std::string& message : messages) messageQueue.push_back(std::move(message));
}

void SecretNotificationPopup::show() {
    // The last two callbacks both call next, so the queue moves on whichever of them ends the
    // touch.
    vexelLib::TouchUtil::addEventListenerTouchOneByOneAllArea(
        contentNode, [](const engine::Vec2&) { return true; }, nullptr,
        [this](const engine::Vec2&) { next(); }, [this](const engine::Vec2&) { next(); }, true);
    messageLabel->setString(messageQueue.empty() ? std::string() : messageQueue.front());
    // A message that fits must not keep the reduced scale of the one before it. A width of 800
    // gives 600 / 800 = 0.75.
    messageLabel->setScale(1.0f);
    const float width = messageLabel->getContentSize().width;
    if (width > MAX_WIDTH) messageLabel->setScale(MAX_WIDTH / width);
    // Taken off now, so that next sees only the messages still to come.
    if (!messageQueue.empty()) messageQueue.pop_front();
    open(false);
}

void SecretNotificationPopup::next() {
    vexelLib::AudioManager::getInstance()->playClickSe();
    // show adds a listener each time, so the old one goes first; this also keeps a second tap
    // during the slide-out from calling next again.
    vexelLib::TouchUtil::removeEventListener(contentNode);
    if (!messageQueue.empty()) {
        setOnClosed([this] { show(); });
        close(false);
        return;
    }
    // Drops the show callback set for an earlier message, which would otherwise reopen the window
    // with an empty queue.
    setOnClosed(nullptr);
    close(true);
}

}  // namespace murex
