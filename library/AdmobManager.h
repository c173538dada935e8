#pragma once

#include "library/Singleton.h"

namespace vexelLib {

// Interstitial advertisements and the consent form, shown by the host activity. The
// singleton is made by its first user (getInstance), which keeps its one reference for
// the whole run; it keeps no state of its own. Main thread only.
class AdmobManager : public Singleton<AdmobManager> {
public:
    // Null until the first getInstance() (library/Singleton.h), which runs init().
    using Singleton<AdmobManager>::instance;

    bool init() override;
    // Starts loading the first interstitial (the loading scene calls it each time).
    void initialize();
    void loadInterstitial();
    void showInterstitial();
    // False when the host cannot tell.
    bool isAvailableInterstitial();
    void requestConsentForm();
    void resetConsentStatus();

    ~AdmobManager() override;

private:
    friend class Singleton<AdmobManager>;
    AdmobManager() = default;
};

}  // namespace vexelLib
