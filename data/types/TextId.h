/*
 * Numbers the UI text entries explicitly, so moving a line changes nothing, while renumbering one
 * makes its name select another entry's text.
 */
#pragma once

namespace murex {

// Keys of the bilingual UI text table (MasterText). The values are fixed: 0 to 33.
enum class TextId : int {
    DataTransfer = 0,
    Yes = 1,
    No = 2,
    Backup = 3,
    Restore = 4,
    DataTransferProcedure = 5,
    BackupConfirmGoogleX = 6,
    BackupConfirmGoogleAppleX = 7,
    BackupSucceeded = 8,
    RestoreConfirm = 9,
    RestoreSucceeded = 10,
    AccountLinkFailed = 11,
    BackupFailed = 12,
    RestoreFailed = 13,
    SaveDataNotFound = 14,
    UnlockConfirm = 15,
    OfficialX = 16,
    CacheClear = 17,
    CacheClearConfirm = 18,
    PrivacyPolicy = 19,
    NetworkError = 20,
    Unlocked = 21,
    TimingAdjust = 22,
    Language = 23,
    SelectLanguage = 24,
    Japanese = 25,
    English = 26,
    AppUpdateRequired = 27,
    Update = 28,
    Retry = 29,
    Back = 30,
    UnlockConditions = 31,
    XLogout = 32,
    // The highest key in use; giving a further name one of the values above would make both names
    // select the same text.
    XLogoutConfirm = 33,
};

}  // namespace murex
