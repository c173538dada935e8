#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/engine/base/VirtualClock.h"

namespace engine {

// Facts of the phone that the host reports: the device language and the current time.
// The host sets them before the game starts (tests set them too). Main thread only.
class Device {
public:
    // 2024-01-01 00:00:00 UTC: a fixed start, so two runs give the same numbers.
    static constexpr std::int64_t DEFAULT_START_TIME = 1704067200;

    // Two-letter language code of the device, "ja" or "en" and so on; "en" until set.
    static const std::string& getLanguageCode() { return _languageCode(); }
    static void setLanguageCode(const std::string& code) { _languageCode() = code; }
    static bool isJapanese() { return getLanguageCode() == "ja"; }

    // The phone's clock: the start time (Unix seconds) the host was given plus the virtual
    // clock, so it moves with the frames and never reads the machine's own clock.
    static void setStartTime(std::int64_t unixSeconds) { _startTime() = unixSeconds; }
    static std::int64_t getStartTime() { return _startTime(); }
    static double getCurrentTime() {
        return static_cast<double>(_startTime()) + VirtualClock::now();
    }
    // Whole seconds, as time(nullptr) gives them (what the game seeds rand() with).
    static std::int64_t getCurrentTimeSeconds() {
        return _startTime() + static_cast<std::int64_t>(std::floor(VirtualClock::now()));
    }

private:
    static std::string& _languageCode() {
        static std::string code = "en";
        return code;
    }
    static std::int64_t& _startTime() {
        static std::int64_t start = DEFAULT_START_TIME;
        return start;
    }
};

}  // namespace engine
