// The tree is locked while a teardown's hooks run: what they add, move and destroy is applied
// after the walk, in the order documented in engine/scene/world.h.
#include "support/engine_fixture.h"

#include "engine/core/ref.h"

using namespace engine;
using namespace enginetest;

namespace {

class TeardownLock : public EngineTest {};

TEST_F(TeardownLock, WhatHooksChangeWaitsForTheWalkAndAppliesInOrder) {
    auto* parent = SceneObject::Create("Parent");
    auto* p = parent->AddComponent<Recorder>(&journal, "parent");
    auto* child = SceneObject::Create("Child", parent);
    child->AddComponent<Recorder>(&journal, "child");
    auto* outside = SceneObject::Create("Outside");
    auto* other = SceneObject::Create("Other");
    other->AddComponent<Recorder>(&journal, "other");
    Ref<SceneObject> effect, orphan, escaped(child), moved(outside);

    p->onDisable = [&](Recorder&) {
        // Made while the subtree is being disabled: an effect elsewhere, a part of the dying one.
        auto* fx = SceneObject::Create("Effect");
        fx->AddComponent<Recorder>(&journal, "effect");
        effect = Ref<SceneObject>(fx);
        auto* o = SceneObject::Create("Orphan", parent);
        o->AddComponent<Recorder>(&journal, "orphan");
        orphan = Ref<SceneObject>(o);
        child->SetParent(nullptr);   // moving out of a dying subtree does not save it
        outside->SetParent(fx);      // a move elsewhere waits for the walk
        journal.push_back(std::string("outside is a root: ") + (outside->parent() ? "no" : "yes"));
    };
    p->onDestroy = [&](Recorder&) { Destroy(other); };

    Destroy(parent);
    eng.RunFrames(1);

    EXPECT_EQ(journal, (Journal{"parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable",
                                "other.Awake", "other.OnEnable", "parent.Start", "child.Start", "other.Start",
                                "parent.Update", "child.Update", "other.Update",
                                // 1. the subtree's OnDisable hooks, then its OnDestroy hooks
                                "parent.OnDisable", "outside is a root: yes", "child.OnDisable",
                                "parent.OnDestroy", "child.OnDestroy",
                                // 3. what the hooks made elsewhere wakes after the walk
                                "effect.Awake", "effect.OnEnable",
                                // 4. then what they destroyed
                                "other.OnDisable", "other.OnDestroy"}));
    // 2. freed with the subtree: the part attached to it (it never woke) and the child moved out
    EXPECT_FALSE(orphan);
    EXPECT_FALSE(escaped);
    ASSERT_TRUE(effect);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->parent(), effect.get());
    EXPECT_EQ(eng.world().componentCount(), 1u);
}

TEST_F(TeardownLock, AStageChangeTearsDownWhatTheDyingStageMadeAndNoMore) {
    auto* keeper = SceneObject::Create("Keeper");
    keeper->AddComponent<Recorder>(&journal, "keeper");
    DontDestroyOnLoad(keeper);
    auto* doomed = SceneObject::Create("Doomed")->AddComponent<Recorder>(&journal, "doomed");
    doomed->onDestroy = [&](Recorder&) {
        // A new object of the old stage (torn down in the second walk, with its hooks), and a part
        // given to the survivor (it wakes and stays).
        auto* leftover = SceneObject::Create("Leftover")->AddComponent<Recorder>(&journal, "leftover");
        leftover->onDestroy = [&](Recorder&) {
            SceneObject::Create("Late")->AddComponent<Recorder>(&journal, "late");  // never wakes
        };
        SceneObject::Create("Gift", keeper)->AddComponent<Recorder>(&journal, "gift");
    };
    journal.clear();

    eng.world().DestroyAllButSurvivors();

    EXPECT_EQ(journal, (Journal{"doomed.OnDisable", "doomed.OnDestroy", "leftover.Awake", "leftover.OnEnable",
                                "gift.Awake", "gift.OnEnable", "leftover.OnDisable", "leftover.OnDestroy"}));
    ASSERT_EQ(eng.world().roots().size(), 1u);
    EXPECT_EQ(eng.world().roots()[0], keeper);
    EXPECT_NE(keeper->Find("Gift"), nullptr);
    EXPECT_EQ(eng.world().componentCount(), 2u);
}

}  // namespace
