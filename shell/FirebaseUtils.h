#pragma once

#include <functional>
#include <string>

namespace murex {

// The player's account and cloud files, provided by the host activity. Main thread only.
// Every request is answered later by the host through one of three natives
// (HostNatives.h); the natives may be called on any thread and hand the answer to the
// main thread, where the stored callable runs in the next frame. So the stored callables
// are only ever read and written on the main thread.
class FirebaseUtils {
public:
    // Each kind keeps its last callable until the next request of that kind replaces it;
    // an answer leaves it in place, so two requests in a row both answer the second.
    static std::function<void(bool signedIn)> onAuthComplete;
    // code 0 is success; any other code is the host's own failure code. message is the
    // host's text (the player's user id).
    static std::function<void(int code, const std::string& message)> onUploadComplete;
    static std::function<void(int code, const std::string& message)> onDownloadComplete;

    // Shows the host's sign-in screen; the answer says whether the player is signed in
    // (the host's word only: ask isAuthorized() as well).
    static void showAuthUI(std::function<void(bool)> callback);
    // False when the host cannot tell.
    static bool isAuthorized();
    // Uploads the local file under remoteName into the signed-in player's storage.
    static void uploadFile(const std::string& localPath, const std::string& remoteName,
                           std::function<void(int, const std::string&)> callback);
    // Downloads remoteName of the player's storage to the local path.
    static void downloadFile(const std::string& localPath, const std::string& remoteName,
                             std::function<void(int, const std::string&)> callback);
};

}  // namespace murex
