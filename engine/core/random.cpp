#include "engine/core/random.h"

#include <algorithm>

namespace engine {

std::mt19937_64& Random::Generator() {
    static std::mt19937_64 gen{std::random_device{}()};
    return gen;
}

void Random::Seed(std::uint64_t seed) { Generator().seed(seed); }
void Random::SeedFromEntropy() {
    std::random_device rd;
    Generator().seed((std::uint64_t(rd()) << 32) ^ rd());
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(Generator());
}

float Random::Range(float min, float max) {
    if (!(max > min)) return min;
    // A draw in [0, 1] (both ends reachable), spread in double so that even the widest float
    // range does not overflow.
    const double unit = double(Generator()()) / double(std::mt19937_64::max());
    const double v = double(min) + (double(max) - double(min)) * unit;
    return std::clamp(float(v), min, max);
}

}  // namespace engine
