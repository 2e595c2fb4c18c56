// The shared random source: ranges and seeding.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <set>

#include "engine/core/random.h"

using engine::Random;

namespace {

// The upper bound is left out, and an empty or reversed range gives min: {5, 3} yields 5.
TEST(Random, IntegersAreDrawnFromHalfOpenRanges) {
    struct Case { int min, max; std::set<int> expect; };
    const Case cases[] = {
        {0, 1, {0}}, {5, 5, {5}}, {5, 3, {5}}, {-3, 3, {-3, -2, -1, 0, 1, 2}}, {INT_MAX - 1, INT_MAX, {INT_MAX - 1}},
    };
    for (auto& k : cases) {
        std::set<int> seen;
        // With 2000 draws over at most six values, a value that never turns up points to a wrong
        // range, not to bad luck.
        for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(k.min, k.max));
        EXPECT_EQ(seen, k.expect) << k.min << ".." << k.max;
    }
    for (int i = 0; i < 100; ++i) {
        // The width here is 4294967295, which does not fit in an int.
        int v = Random::Range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
    }
}

TEST(Random, FloatsStayInsideClosedRanges) {
    struct Case { float min, max; };
    // From -FLT_MAX to FLT_MAX the width overflows a float to infinity, yet each draw must stay
    // within the bounds.
    const Case cases[] = {{0, 1}, {-2.5f, 2.5f}, {2, 2}, {3, 1}, {-FLT_MAX, FLT_MAX}, {1e-30f, 2e-30f}};
    for (auto& k : cases)
        for (int i = 0; i < 1000; ++i) {
            float v = Random::Range(k.min, k.max);
            if (k.max <= k.min) {
                ASSERT_EQ(v, k.min);
            } else {
                ASSERT_GE(v, k.min);
                ASSERT_LE(v, k.max);
            }
        }
    // The whole unit interval is covered, not a corner of it.
    float lo = 1, hi = 0;
    for (int i = 0; i < 5000; ++i) {
        float v = Random::Value();
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 0.01f);
    EXPECT_GT(hi, 0.99f);
}

TEST(Random, SeedMakesARunRepeatable) {
    auto draw = [] {
        std::vector<float> out;
        // Integer and float draws are mixed, so one seed must govern both.
        for (int i = 0; i < 20; ++i) out.push_back(float(Random::Range(0, 1000)) + Random::Range(0.0f, 1.0f));
        return out;
    };
    Random::Seed(1234);
    auto a = draw();
    Random::Seed(1234);
    EXPECT_EQ(a, draw());
    Random::Seed(1235);
    EXPECT_NE(a, draw());
    // Leaves the shared source unpredictable again, so later tests do not inherit seed 1235.
    Random::SeedFromEntropy();
}

}  // namespace
