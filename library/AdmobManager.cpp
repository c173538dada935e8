/*
 * Forwards advertisement and consent requests by method name to the host class through JniUtility.
 * Nothing is remembered here, so readiness is asked of the host anew each time.
 */
#include "library/AdmobManager.h"

#include "library/HostClasses.h"
#include "library/JniUtility.h"

namespace vexelLib {

AdmobManager::~AdmobManager() = default;

// Makes no host call, so getInstance() alone starts no loading; initialize() does that.
bool AdmobManager::init() { return true; }

void AdmobManager::initialize() { loadInterstitial(); }

void AdmobManager::loadInterstitial() {
    JniUtility::callMethod(SOCIAL_SHARE_CLASS_NAME, "loadInterstitialAd");
}

void AdmobManager::showInterstitial() {
    JniUtility::callMethod(SOCIAL_SHARE_CLASS_NAME, "showInterstitialAd");
}

bool AdmobManager::isAvailableInterstitial() {
    return JniUtility::callMethodBool(SOCIAL_SHARE_CLASS_NAME, "isLoadedInterstitialAd", false);
}

void AdmobManager::requestConsentForm() {
    JniUtility::callMethod(SOCIAL_SHARE_CLASS_NAME, "requestConsentForm");
}

void AdmobManager::resetConsentStatus() {
    JniUtility::callMethod(SOCIAL_SHARE_CLASS_NAME, "resetConsentStatus");
}

}  // namespace vexelLib
