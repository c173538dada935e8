#pragma once

#include <functional>
#include <string>

#include "library/PopupBase.h"

namespace murex {

// The five ready-made dialogs on the popup base, built from the caller's texts and
// callbacks (the popup reads no texts of its own):
// - one-line and three-line messages: any tap closes them (close(true));
// - yes/no: yes runs the callback then closes, no closes, the background does nothing;
// - two captioned buttons: each runs its own callback then closes;
// - one captioned button: the button runs the callback and the popup stays open.
// A caller's callback runs within the tap, while the popup is still open. None of the create
// functions opens the popup or adds it to a scene.
//
// Ownership: create returns a self-releasing popup, or nothing when its initialisation
// fails; the texts and callbacks are copied into the labels and buttons. Main thread only.
class CommonPopup : public vexelLib::PopupBase {
public:
    using Callback = std::function<void()>;

    static CommonPopup* createMessagePopup(const std::string& message);
    static CommonPopup* create3LineMessagePopup(const std::string& line1, const std::string& line2,
                                                const std::string& line3);
    static CommonPopup* create1LineMessageYesNoPopup(const std::string& message, Callback onYes);
    static CommonPopup* create1LineMessage2ButtonPopup(const std::string& message,
                                                       std::string caption1, std::string caption2,
                                                       Callback onButton1, Callback onButton2);
    static CommonPopup* create1LineMessage1ButtonPopup(const std::string& message,
                                                       std::string caption, Callback onButton);

    // Each is false only when PopupBase::init fails.
    bool initMessagePopup(const engine::Size& size, const std::string& message);
    bool init3LineMessagePopup(const engine::Size& size, const std::string& line1,
                               const std::string& line2, const std::string& line3);
    bool init1LineMessageYesNoPopup(const engine::Size& size, const std::string& message,
                                    Callback onYes);
    bool init1LineMessage2ButtonPopup(const engine::Size& size, const std::string& message,
                                      std::string caption1, std::string caption2,
                                      Callback onButton1, Callback onButton2);
    bool init1LineMessage1ButtonPopup(const engine::Size& size, const std::string& message,
                                      std::string caption, Callback onButton);

    static constexpr const char* YES_FRAME = "common_yes_button.png";
    static constexpr const char* NO_FRAME = "common_no_button.png";

private:
    // A button tap: the caller's callback (when set), then close(true) when asked.
    Callback _tap(Callback callback, bool closes);
};

}  // namespace murex
