#pragma once

#include "platform/engine/base/Ref.h"

namespace vexelLib {

// Interstitial advertisements and the consent form, shown by the host activity. The
// singleton is made by its first user (getInstance), which keeps its one reference for
// the whole run; it keeps no state of its own. Main thread only.
class AdmobManager : public engine::Ref {
public:
    // Null until the first getInstance().
    static AdmobManager* instance;
    // Creates the instance and runs init() on first use.
    static AdmobManager* getInstance();

    bool init();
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
    AdmobManager() = default;
};

}  // namespace vexelLib
