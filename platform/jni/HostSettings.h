#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/jni/HostActivity.h"

namespace engine {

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
    // Signed in from the start, and the answer of the sign-in screen.
    bool signedIn = false;
    bool signInSucceeds = true;
    // The message of a successful upload or download (the game shows it as the user id).
    std::string accountId = "desktop-player";
    // Whether loading an interstitial succeeds.
    bool interstitialLoads = true;
    HostNatives natives;
};

}  // namespace engine
