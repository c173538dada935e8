#pragma once

#include <deque>
#include <string>
#include <vector>

#include "data/records/NotificationData.h"
#include "library/CreateFunc.h"
#include "library/PopupBase.h"

namespace vexelLib {
class Button;
class CustomLabel;
}  // namespace vexelLib

namespace murex {

// One notification: title, date and body (the body may hold line breaks). The scene adds it
// at z 1000, sets its on-closed callback and opens it with open(false); the close button
// closes and removes it. Built per use. Main thread only.
class NewsPopup : public vexelLib::PopupBase, public CreateFunc<NewsPopup> {
public:
    using CreateFunc<NewsPopup>::create;
    bool init();
    void setData(const NotificationData& notification);

    vexelLib::CustomLabel* titleLabel = nullptr;
    vexelLib::CustomLabel* bodyLabel = nullptr;
    vexelLib::CustomLabel* dateLabel = nullptr;
    vexelLib::Button* closeButton = nullptr;
};

// A queue of short messages shown one after another (the scene announces songs just
// opened): a tap anywhere goes on with the click sound; the window slides out and back in
// with the next message, and after the last it slides out and is removed. The scene adds it
// at z 1000, calls setMessageList, then show() (only with at least one message). Built per
// use. Main thread only.
class SecretNotificationPopup : public vexelLib::PopupBase,
                                public CreateFunc<SecretNotificationPopup> {
public:
    using CreateFunc<SecretNotificationPopup>::create;
    static constexpr float MAX_WIDTH = 600.0f;

    ~SecretNotificationPopup() override = default;
    bool init() override;
    // Appends, in order.
    void setMessageList(std::vector<std::string> messages);
    // Shows the front message (scaled to at most 600 wide) and takes it off the queue.
    void show();
    void next();

    vexelLib::CustomLabel* messageLabel = nullptr;
    size_t getQueuedCount() const { return messageQueue.size(); }

private:
    std::deque<std::string> messageQueue;
};

}  // namespace murex
