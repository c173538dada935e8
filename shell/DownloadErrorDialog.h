#pragma once

#include <functional>

#include "library/PopupBase.h"

namespace vexelLib {
class CommonButton;
}

namespace murex {

// The download screen's error dialog: "Network Error" with the buttons "Retry" and "Back"
// in the player's language. Releasing a button calls its callback when one is set; the
// dialog never closes or hides itself (its owner shows and hides it by visibility). An
// engine node made by create(); the callbacks are its own. Main thread only.
class DownloadErrorDialog : public vexelLib::PopupBase {
public:
    using Callback = std::function<void()>;

    static DownloadErrorDialog* create();
    bool init() override;

    virtual Callback getRetryCallback() const { return retryCallback; }
    virtual void setRetryCallback(Callback callback) { retryCallback = std::move(callback); }
    virtual Callback getBackCallback() const { return backCallback; }
    virtual void setBackCallback(Callback callback) { backCallback = std::move(callback); }

    vexelLib::CommonButton* getRetryButton() const { return retryButton; }
    vexelLib::CommonButton* getBackButton() const { return backButton; }

protected:
    DownloadErrorDialog() = default;

private:
    Callback retryCallback;
    Callback backCallback;
    vexelLib::CommonButton* retryButton = nullptr;
    vexelLib::CommonButton* backButton = nullptr;
};

}  // namespace murex
