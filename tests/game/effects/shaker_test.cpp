/*
 * Runs MyShaker frame by frame and judges it by how the local position of its object moves.
 * RunShake switches off the pull towards rest, so that every change it sees is an offset from the
 * shake, and returns their number and last size in a ShakeRun. Two tests compare these with the
 * duration and the damper; the last one leaves the pull on and moves the object by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "game/effects/my_shaker.h"

using engine::SceneObject;
using tessaro::MyShaker;

namespace {

struct ShakeRun {
    int offsets = 0;
    float lastStrength = 0;  // the larger component of the last offset
};

// Shakes with the pull switched off and watches every offset the routine adds.
ShakeRun RunShake(float force, float duration, float damper) {
    engine::Engine eng;
    auto* o = SceneObject::Create("Tray");
    auto* shaker = o->AddComponent<MyShaker>();
    shaker->ReturnToNormalSpeed = 0;
    eng.RunFrames(1);
    ShakeRun run;
    engine::Vector3 before = o->localPosition();
    auto observe = [&] {
        engine::Vector3 d = o->localPosition() - before;
        if (d.x != 0 || d.y != 0) {
            ++run.offsets;
            run.lastStrength = std::max(std::abs(d.x), std::abs(d.y));
        }
        before = o->localPosition();
    };
    shaker->Shake(force, duration, damper);
    // Looks once before any frame runs, so an offset added inside Shake itself is counted too.
    observe();
    for (int i = 0; i < 120; ++i) {
        eng.RunFrames(1);
        observe();
    }
    return run;
}

}  // namespace

TEST(MyShaker, OffsetCountFollowsDuration) {
    struct Case { float duration; int offsets; };
    const Case cases[] = {{-0.1f, 0}, {0, 1}, {0.5f, 31}};
    for (const auto& c : cases) {
        auto run = RunShake(1, c.duration, 0.98f);
        EXPECT_NEAR(run.offsets, c.offsets, c.offsets > 1 ? 1 : 0) << c.duration;
    }
}

TEST(MyShaker, StrengthDampsOrGrows) {
    auto damped = RunShake(1, 0.5f, 0.98f);
    // The components vary, so only an upper bound holds: 0.98 to the 29th is about 0.557, and with
    // growth 1.05 to the 31st is about 4.54.
    EXPECT_LE(damped.lastStrength, std::pow(0.98f, 29) + 1e-4f);
    auto grows = RunShake(1, 0.5f, 1.05f);
    EXPECT_LE(grows.lastStrength, std::pow(1.05f, 31) + 1e-4f);
    EXPECT_GT(grows.offsets, 0);
}

TEST(MyShaker, PullReturnsToRestAndLongFrameSnaps) {
    engine::Engine eng;
    auto* o = SceneObject::Create("Tray");
    o->SetLocalPosition({10, 20, 0});
    auto* shaker = o->AddComponent<MyShaker>();
    eng.RunFrames(1);
    o->SetLocalPosition({50, 60, 0});
    eng.Frame(1.0 / 60);
    const float pulled = o->localPosition().x;
    // The pull covers 8/60 of the 40 units left: 50 - 5.33 = 44.67.
    EXPECT_NEAR(pulled, 50 - 40 * (8.0f / 60), 1e-3);
    eng.Frame(0.2);  // longer than 1/8 s: factor clamps to 1
    EXPECT_EQ(o->localPosition(), (engine::Vector3{10, 20, 0}));
    (void)shaker;
}
