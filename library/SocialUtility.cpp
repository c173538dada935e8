/*
 * Keeps the latest post's callback and passes sharing requests to the host through JNI.
 */
#include "library/SocialUtility.h"

#include "library/HostClasses.h"
#include "library/JniUtility.h"

namespace vexelLib {

std::function<void(bool)> SocialUtility::callback;

void SocialUtility::postMessage(const std::string& text, const std::string& imagePath,
                                std::function<void(bool)> callback) {
    // Stored before the host is asked, so an answer finds the new callback; the class name is
    // needed because the parameter hides the member.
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
