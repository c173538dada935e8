#pragma once

#include <memory>
#include <string>

#include "data/types/TextId.h"
#include "library/PopupBase.h"

namespace engine {
class Node;
}

namespace murex {

class LoadingLayer;

// The data-transfer popup of the title screen: "Backup" and "Restore" slide it out and
// open the matching confirmation popup over the running scene; the close button closes it.
// Self-releasing from create; the scene graph owns it once added. Main thread only.
class DataTakeOverPopup : public vexelLib::PopupBase {
public:
    static constexpr float WIDTH = 600.0f;
    static constexpr float HEIGHT = 400.0f;
    static constexpr int NEXT_POPUP_Z_ORDER = 100;
    static constexpr const char* BACKUP_BUTTON_NAME = "backupButton";
    static constexpr const char* RESTORE_BUTTON_NAME = "restoreButton";
    static constexpr const char* CLOSE_BUTTON_NAME = "closeButton";

    static DataTakeOverPopup* create();
    bool init() override;

protected:
    DataTakeOverPopup() = default;
};

// What the backup and restore popups share: the YES / NO confirmation with its text, the
// sign-in through the host, the loading overlay while the transfer runs and the closing
// message. YES holds the touch guard once; it is released when the closing message opens.
// Main thread only.
//
// Decisions:
// - Each wait for the host (sign-in, then the transfer) ends after ANSWER_TIMEOUT seconds
//   of the game's clock: then the overlay closes and the failure message shows ("Account
//   link failed." for the sign-in, the direction's failure text for the transfer), and
//   every guard taken is released. An answer after that, or a second answer, changes
//   nothing.
// - An answer that arrives after the popup has gone does nothing.
// - The host's message is shown only as the value of "User Id:%s", never as a format.
class DataTakeOverTransferPopup : public vexelLib::PopupBase {
public:
    static constexpr float WIDTH = 600.0f;
    static constexpr float HEIGHT = 400.0f;
    static constexpr float ANSWER_TIMEOUT = 60.0f;
    static constexpr int OVERLAY_Z_ORDER = 100;
    static constexpr int MESSAGE_Z_ORDER = 100;
    static constexpr const char* YES_BUTTON_NAME = "yesButton";
    static constexpr const char* NO_BUTTON_NAME = "noButton";
    static constexpr const char* TIMEOUT_KEY = "DataTakeOver::timeout";
    static constexpr const char* MESSAGE_POPUP_NAME = "dataTakeOverMessage";

    ~DataTakeOverTransferPopup() override;

    // YES: holds the guard and asks the host to sign the player in.
    void auth();
    // Closes this popup, then (guard released) opens a message popup with the text.
    void showMessage(const std::string& text);
    // The same with three lines: the text, the code and the host's message (the order of
    // the last two is the direction's).
    void showErrorMessage(const std::string& text, int code, const std::string& message);

    LoadingLayer* getLoadingLayer() const { return loadingLayer; }
    bool isHoldingAuthGuard() const { return holdingGuard; }

    static std::string codeLine(int code);
    static std::string userIdLine(const std::string& message);

protected:
    DataTakeOverTransferPopup() = default;
    bool initTransfer(TextId confirmText);

    // The transfer after a sound sign-in.
    virtual void _transfer() = 0;
    // The direction's failure text (for a transfer that never answers).
    virtual TextId _failureText() const = 0;
    // The direction's three lines.
    virtual void _errorLines(const std::string& text, int code, const std::string& message,
                             std::string lines[3]) const = 0;

    // Starts a wait for the host; the returned ticket is valid until the next wait starts,
    // the wait times out or the popup goes.
    unsigned _startWait(TextId timeoutText);
    // True when the ticket's wait still runs; ends the wait.
    bool _takeAnswer(unsigned ticket);
    void _openOverlay();
    void _closeOverlay();

    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

private:
    void _onSignedIn(bool signedIn);

    LoadingLayer* loadingLayer = nullptr;
    bool overlayOpen = false;
    bool holdingGuard = false;
    bool messageShown = false;
    unsigned waitTicket = 0;
    bool waiting = false;
};

// Uploads "data.db" to the player's cloud storage as "data.db".
class DataTakeOverBackupPopup : public DataTakeOverTransferPopup {
public:
    static DataTakeOverBackupPopup* create();
    bool init() override;
    // No "data.db": "Save data does not exist."; else the upload behind the overlay.
    void backup();

protected:
    DataTakeOverBackupPopup() = default;
    void _transfer() override { backup(); }
    TextId _failureText() const override { return TextId::BackupFailed; }
    void _errorLines(const std::string& text, int code, const std::string& message,
                     std::string lines[3]) const override;
};

// Downloads "data.db" of the player's cloud storage to "data.db.tmp" and, when it is a
// sound player database, puts it in place of "data.db" (shell/SaveDataFiles.h).
class DataTakeOverRestorePopup : public DataTakeOverTransferPopup {
public:
    static DataTakeOverRestorePopup* create();
    bool init() override;
    void download();

protected:
    DataTakeOverRestorePopup() = default;
    void _transfer() override { download(); }
    TextId _failureText() const override { return TextId::RestoreFailed; }
    void _errorLines(const std::string& text, int code, const std::string& message,
                     std::string lines[3]) const override;
};

}  // namespace murex
