#pragma once
// The one uniform generator the whole app shares. Seeded from entropy unless a seed is given.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    // Integer in [min, max); min when max is not above min.
    static int Range(int min, int max);
    // Float in [min, max].
    static float Range(float min, float max);
    static float Value() { return Range(0.0f, 1.0f); }
    static void Seed(std::uint64_t seed);
    static void SeedFromEntropy();
    static std::mt19937_64& Generator();
};

}  // namespace engine
