#include "platform/base/random.h"

namespace tl {

std::mt19937_64& Random::engine() {
    static std::mt19937_64 source{0x7261'6d6c'6f6f'70ULL};
    return source;
}

void Random::seed(std::uint64_t seed) {
    engine().seed(seed);
}

int Random::range(int low, int high) {
    if (high <= low)
        return low;
    // Computed in 64 bits so that ranges spanning most of int do not overflow.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low);
    std::uniform_int_distribution<std::uint64_t> pick(0, span - 1);
    return static_cast<int>(static_cast<std::int64_t>(low) +
                            static_cast<std::int64_t>(pick(engine())));
}

float Random::range(float low, float high) {
    if (high <= low)
        return low;
    // 24 random bits spread over [0, 1] inclusive, so both ends can be drawn.
    const auto bits = static_cast<std::uint32_t>(engine()() >> 40);
    const float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
    return low + (high - low) * t;
}

float Random::value() {
    return range(0.0f, 1.0f);
}

}  // namespace tl
