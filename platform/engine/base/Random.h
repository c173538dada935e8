#pragma once

#include <cstdint>

namespace engine {

// The engine's random generator: one process-wide Mersenne Twister (std::mt19937, whose
// sequence the C++ standard fixes) with our own mapping to numbers, so a seed gives the
// same numbers on every machine, build type and sanitizer. It starts from DEFAULT_SEED;
// the host reseeds it from its options before the game starts. Main thread only.
//
// Decision: the C library's rand() is not this generator; the game seeds that one itself
// (from Device::getCurrentTimeSeconds, which the host also fixes).
class Random {
public:
    static constexpr std::uint32_t DEFAULT_SEED = 5489u;

    static void seed(std::uint32_t value);
    // A uniform real in [min, max); min when max <= min.
    static float real(float min, float max);
    // A uniform whole number in [min, max], both included; min when max <= min.
    static int integer(int min, int max);
    // The next raw 32-bit output.
    static std::uint32_t next();
};

}  // namespace engine
