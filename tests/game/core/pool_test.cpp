/*
 * Tests the object pool and the component that destroys its object after a set time. Spawn hands
 * out a resting copy or makes a numbered new one, and Despawn switches a copy off so that it can
 * be handed out again. The pool's state is static, so it is reset around each test to keep one
 * engine's objects from reaching the next.
 */
#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "game/core/auto_destroy.h"
#include "game/core/vask_pool.h"

using engine::SceneObject;
using tessaro::VaskPool;

namespace {

struct PoolTest : ::testing::Test {
    engine::Engine eng;
    // Must stay declared after eng, because creating an object needs a running engine.
    SceneObject* parent = SceneObject::Create("Parent");
    void SetUp() override {
        VaskPool::Reset();
        engine::Resources::RegisterTemplate("Test/Coin", [](SceneObject* p) { return SceneObject::Create("Coin", p); });
    }
    void TearDown() override { VaskPool::Reset(); }
};

}  // namespace

TEST_F(PoolTest, SpawnNamesCopiesInOrder) {
    auto* a = VaskPool::Spawn("Test/Coin", parent);
    auto* b = VaskPool::Spawn("Test/Coin", parent);
    EXPECT_EQ(a->name(), "Coin (1)");
    EXPECT_EQ(b->name(), "Coin (2)");
    VaskPool::Despawn(b);
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(b->parent(), parent);  // stays where it is
    EXPECT_EQ(VaskPool::Spawn("Test/Coin", parent), b);
}

TEST_F(PoolTest, PreloadReadiesCopies) {
    VaskPool::Preload("Test/Coin", parent, 4);
    for (int i = 0; i < 4; ++i) VaskPool::Spawn("Test/Coin", parent);
    EXPECT_EQ(parent->childCount(), 4u);
    // The four preloaded copies took numbers 1 to 4 and were used up by the loop, so this fifth
    // one is new.
    EXPECT_EQ(VaskPool::Spawn("Test/Coin", parent)->name(), "Coin (5)");
}

TEST_F(PoolTest, DespawnKillsTweensAndSkipsDestroyedCopies) {
    auto* a = VaskPool::Spawn("Test/Coin", parent);
    bool completed = false;
    engine::tween::LocalMoveX(a, 100, 1)->OnComplete([&] { completed = true; });
    eng.Advance(0.1);
    VaskPool::Despawn(a);
    // The tween had 0.9 seconds left, so it would have completed here had Despawn not killed it.
    eng.Advance(2);
    EXPECT_FALSE(completed);

    engine::Destroy(a);
    eng.RunFrames(1);
    auto* fresh = VaskPool::Spawn("Test/Coin", parent);
    // The destroyed copy was resting in the pool and must be skipped; its number is not given out
    // again.
    EXPECT_EQ(fresh->name(), "Coin (2)");
}

TEST_F(PoolTest, DespawnOfUnpooledObjectDestroysIt) {
    // The Ref turns false once the object is destroyed, which a raw pointer could not show.
    engine::Ref<SceneObject> loose = SceneObject::Create("Loose", parent);
    VaskPool::Despawn(loose.get());
    eng.RunFrames(1);
    EXPECT_FALSE(loose);
}

TEST_F(PoolTest, AutoDestroyCountsFromLastEnable) {
    engine::Ref<SceneObject> fx = SceneObject::Create("Fx", parent);
    fx->AddComponent<tessaro::AutoDestroy>()->DestructionTime = 1;
    eng.Advance(0.8);
    fx->SetActive(false);
    fx->SetActive(true);
    // 1.6 seconds have passed in all, but only 0.8 since the object was switched on again. The 5
    // seconds at time scale 0 add nothing, and the last 0.3 bring the count to 1.1, past the limit
    // of 1.
    eng.Advance(0.8);
    EXPECT_TRUE(fx);
    engine::Time::SetTimeScale(0);
    eng.Advance(5);
    EXPECT_TRUE(fx);  // game time stands still
    engine::Time::SetTimeScale(1);
    eng.Advance(0.3);
    EXPECT_FALSE(fx);
}
