/*
 * Forwards app and device requests by name to Java methods through JniUtility and keeps no state.
 * The feedback form is the exception: it goes through the engine's UrlOpener.
 */
#include "library/SystemUtility.h"

#include "library/HostClasses.h"
#include "library/JniUtility.h"
#include "platform/engine/files/UrlOpener.h"

namespace vexelLib {

std::string SystemUtility::getVersionName() {
    return JniUtility::callMethodString(SYSTEM_UTILITY_CLASS_NAME, "getVersionName", "1.0.0");
}

int SystemUtility::getVersionCode() {
    return JniUtility::callMethodInt(SYSTEM_UTILITY_CLASS_NAME, "getVersionCode", 0);
}

void SystemUtility::openStorePage() {
    // The string must match the Java method's name, which here differs from the C++ one.
    JniUtility::callMethod(SYSTEM_UTILITY_CLASS_NAME, "openPlayStore");
}

void SystemUtility::openQuestionnaireForm() {
    engine::UrlOpener::getInstance()->openURL(QUESTIONNAIRE_FORM_URL);
}

std::string SystemUtility::getMD5(const std::string& path) {
    // The path is the Java method's argument; the trailing empty string is the fallback, not a
    // second argument.
    return JniUtility::callMethodString(SYSTEM_UTILITY_CLASS_NAME, "getMD5", path, "");
}

void SystemUtility::removeDirectory(const std::string& path) {
    JniUtility::callMethod(SYSTEM_UTILITY_CLASS_NAME, "removeDirectory", path);
}

bool SystemUtility::hasExternalStoragePermission() {
    return JniUtility::callMethodBool(SYSTEM_UTILITY_CLASS_NAME, "hasExternalStoragePermission",
                                      false);
}

void SystemUtility::setMultiTouchEnable(bool enable) {
    // This call and the two below address SOCIAL_SHARE_CLASS_NAME, so their Java methods belong in
    // that class.
    JniUtility::callMethod(SOCIAL_SHARE_CLASS_NAME, "setMultiTouchEnable", enable);
}

void SystemUtility::log(const std::string& text) {
    JniUtility::callMethod(SOCIAL_SHARE_CLASS_NAME, "crashlyticsLog", text);
}

void SystemUtility::requestReview() {
    JniUtility::callMethod(SOCIAL_SHARE_CLASS_NAME, "requestReview");
}

}  // namespace vexelLib
