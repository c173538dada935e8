#pragma once

#include <functional>
#include <string>

namespace vexelLib {

// Posting to X through the host activity. Main thread only; the host's answer comes
// back through the native twitterPostCallback (HostNatives.h), which hands it to the
// main thread, so `callback` is only ever read and written there.
class SocialUtility {
public:
    // Called with the post's success on the main thread, in the frame after the host
    // answered; kept until the next post replaces it (so it gets every later answer).
    static std::function<void(bool)> callback;

    // Stores the callback (the old one is dropped uncalled), then asks the host to post
    // the text with the image file. Without the host method nothing is posted and the
    // callback stays stored.
    static void postMessage(const std::string& text, const std::string& imagePath,
                            std::function<void(bool)> callback);
    // The same with no image.
    static void postMessage(const std::string& text, std::function<void(bool)> callback);
    // False when the host cannot tell.
    static bool isInstalledTwitter();
    // Always false.
    static bool hasTwitterSession();
};

}  // namespace vexelLib
