#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/jni/HostActivity.h"

namespace engine {

// How the Java side answers one kind of request that the phone answers later.
struct HostAnswer {
    enum class Mode {
        NORMAL,  // as the phone would: sign in; transfer the file for real
        FAIL,    // sign-in refused (false); a transfer fails with `code`, moving nothing
        NEVER,   // no answer at all
    };
    Mode mode = Mode::NORMAL;
    std::int32_t code = 0;  // FAIL of a transfer: not 0
};

// What the desktop host tells the default Java side (DefaultJavaSide). Copied at
// registration; the hook is called on the thread making the JNI call (the main thread).
struct HostSettings {
    // The engine's writable directory: the Java side's log files go here, and
    // removeDirectory, uploadFile and downloadFile touch nothing outside it.
    std::string writablePath;
    // Folder standing in for the signed-in player's cloud storage (created on upload).
    std::string cloudPath;
    std::string versionName = "1.0.0";
    std::int32_t versionCode = 1;
    // The view's multi-touch switch ("setMultiTouchEnable"); empty: only recorded.
    std::function<void(bool)> setMultiTouchEnable;
    bool twitterInstalled = true;
    // The answer of a post whose image file exists (or that has none).
    bool postSucceeds = true;
    // Signed in from the start, and how the sign-in screen, uploads and downloads answer.
    bool signedIn = false;
    HostAnswer signIn;
    HostAnswer upload;
    HostAnswer download;
    // The message of a successful (or a scripted failed) upload or download; the game
    // shows it as the user id.
    std::string accountId = "desktop-player";
    // Whether loading an interstitial succeeds.
    bool interstitialLoads = true;
    HostNatives natives;
};

}  // namespace engine
