#include "engine/core/random.h"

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
    if (max <= min) return min;
    // uniform_real_distribution is half-open; nextafter makes max reachable.
    std::uniform_real_distribution<float> d(min, std::nextafter(max, max + 1.0f));
    float v = d(Generator());
    return v > max ? max : v;
}

}  // namespace engine
