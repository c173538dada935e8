#include "library/SocialUtility.h"

#include "library/HostClasses.h"
#include "library/HostNatives.h"
#include "library/JniUtility.h"
#include "platform/engine/base/MainThreadQueue.h"

namespace vexelLib {

std::function<void(bool)> SocialUtility::callback;

void SocialUtility::postMessage(const std::string& text, const std::string& imagePath,
                                std::function<void(bool)> callback) {
    SocialUtility::callback = std::move(callback);
    JniUtility::callMethod(SOCIAL_SHARE_CLASS_NAME, "postToTwitter", text, imagePath);
}

void SocialUtility::postMessage(const std::string& text, std::function<void(bool)> callback) {
    postMessage(text, std::string(), std::move(callback));
}

bool SocialUtility::isInstalledTwitter() {
    return JniUtility::callMethodBool(SOCIAL_SHARE_CLASS_NAME, "isInstalledTwitter", false);
}

bool SocialUtility::hasTwitterSession() { return false; }

}  // namespace vexelLib

extern "C" JNIEXPORT void JNICALL
Java_jp_vexel_tessaroll_AppActivity_twitterPostCallback(JNIEnv*, jclass, jboolean result) {
    const bool posted = result != JNI_FALSE;
    // The stored callback changes screens and player data: read and run it on the main
    // thread only. A copy runs, so a callback that posts again may replace itself.
    engine::MainThreadQueue::getInstance().post([posted] {
        std::function<void(bool)> stored = vexelLib::SocialUtility::callback;
        if (stored) stored(posted);
    });
}
