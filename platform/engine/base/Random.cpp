#include "platform/engine/base/Random.h"

#include <cmath>
#include <random>

namespace engine {

namespace {

std::mt19937& generator() {
    static std::mt19937 engine(Random::DEFAULT_SEED);
    return engine;
}

}  // namespace

void Random::seed(std::uint32_t value) { generator().seed(value); }

std::uint32_t Random::next() { return static_cast<std::uint32_t>(generator()()); }

float Random::real(float min, float max) {
    const std::uint32_t raw = next();
    if (!(max > min)) return min;
    // 24 bits: every value of [0, 1) a float holds at equal spacing.
    const double unit = static_cast<double>(raw >> 8) / 16777216.0;
    const float value = static_cast<float>(min + (static_cast<double>(max) - min) * unit);
    // Rounding to float may reach max; the interval is half open.
    return value < max ? value : std::nextafter(max, min);
}

int Random::integer(int min, int max) {
    if (max <= min) {
        next();
        return min;
    }
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min) + 1;
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t raw;
    do {
        raw = next();
    } while (raw >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(raw % span));
}

}  // namespace engine
