// The easing table: Penner's curves, exact ends, mirror symmetries and a few known values.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/tween/ease.h"

using namespace engine;

namespace {

// Tests the easing curves by shared properties first and by single values after that. The table
// groups the In, Out and InOut forms of a family, so one loop can compare them with each other.
// The known values then fix the actual shapes, which symmetry alone would not.
struct Family { Ease in, out, inOut; const char* name; };
const Family kFamilies[] = {
    {Ease::InSine, Ease::OutSine, Ease::InOutSine, "Sine"},
    {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, "Quad"},
    {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, "Cubic"},
    {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, "Quart"},
    {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, "Quint"},
    {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, "Expo"},
    {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, "Circ"},
    {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, "Elastic"},
    {Ease::InBack, Ease::OutBack, Ease::InOutBack, "Back"},
    {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, "Bounce"},
};

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    // Unset and Linear belong to no family and are added by hand.
    std::vector<Ease> all{Ease::Unset, Ease::Linear};
    for (auto& f : kFamilies) all.insert(all.end(), {f.in, f.out, f.inOut});
    for (Ease e : all) {
        // Exact comparison is intended: a small error at either end would leave a finished tween
        // slightly off its target.
        EXPECT_EQ(Evaluate(e, 0), 0.0f) << int(e);
        EXPECT_EQ(Evaluate(e, 1), 1.0f) << int(e);
    }
}

TEST(Ease, OutMirrorsInAndInOutIsPointSymmetric) {
    for (auto& f : kFamilies)
        for (float t = 0; t <= 1.0001f; t += 0.05f) {
            // For Quad at t = 0.25, Out gives 0.4375, which is 1 minus In(0.75) = 0.5625.
            EXPECT_NEAR(Evaluate(f.out, t), 1 - Evaluate(f.in, 1 - t), 2e-5f) << f.name << " t=" << t;
            // At t = 0.5 both sides use the same point, which forces the value 0.5.
            EXPECT_NEAR(Evaluate(f.inOut, t), 1 - Evaluate(f.inOut, 1 - t), 2e-5f) << f.name << " t=" << t;
            // InOut is the In curve compressed into the first half (Penner widens Elastic's period
            // and Back's overshoot for InOut, so those two differ).
            const bool own = f.in == Ease::InElastic || f.in == Ease::InBack;
            if (t <= 0.5f && !own) {
                // For Quad at t = 0.25, InOut gives 0.125, half of In(0.5) = 0.25.
                EXPECT_NEAR(Evaluate(f.inOut, t), 0.5f * Evaluate(f.in, 2 * t), 2e-5f) << f.name << " t=" << t;
            }
        }
}

TEST(Ease, KnownValues) {
    const float pi = 3.14159265f;
    struct Case { Ease e; float t; float v; };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::Unset, 0.5f, 0.75f},  // the default is OutQuad
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InSine, 0.5f, 1 - std::cos(pi / 4)},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InBack, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},
    };
    // The InBack entry works out to about -0.088: that curve dips below zero before it rises, so
    // results are not confined to 0..1.
    for (auto& k : cases) EXPECT_NEAR(Evaluate(k.e, k.t), k.v, 1e-5f) << int(k.e) << " at " << k.t;
}

TEST(Ease, BackOvershootsByTheStandardAmount) {
    // s = 1.70158 gives a 10 % overshoot.
    float peak = 0;
    // Scans in fine steps because the peak lies inside the range, not at its end.
    for (float t = 0; t <= 1; t += 0.001f) peak = std::max(peak, Evaluate(Ease::OutBack, t));
    EXPECT_NEAR(peak, 1.1f, 1e-3f);
}

}  // namespace
