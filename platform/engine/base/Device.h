#pragma once

#include <string>

namespace engine {

// Facts of the phone that the host reports: so far the device language. The host sets
// them before the game starts (tests set them too). Main thread only.
class Device {
public:
    // Two-letter language code of the device, "ja" or "en" and so on; "en" until set.
    static const std::string& getLanguageCode() { return _languageCode(); }
    static void setLanguageCode(const std::string& code) { _languageCode() = code; }
    static bool isJapanese() { return getLanguageCode() == "ja"; }

private:
    static std::string& _languageCode() {
        static std::string code = "en";
        return code;
    }
};

}  // namespace engine
