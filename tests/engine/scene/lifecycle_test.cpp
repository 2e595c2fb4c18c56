// Lifecycle order: creation step, enable, start before the first update, deferred destroy.
#include "support/engine_fixture.h"

#include "engine/core/ref.h"
#include "engine/resources/resources.h"

using namespace engine;
using namespace enginetest;

namespace {

// Pins down when component hooks run, by letting Recorder components write to one shared journal
// and comparing it with an expected sequence. Waking happens while objects are built or activated,
// whereas Start, Update and deferred destruction need eng.RunFrames. Tests therefore clear or
// filter the journal to isolate the step they examine. Ref handles show when an object has really
// died, which a raw pointer cannot tell. Later tests stress the same rules with hooks that create
// and destroy objects themselves.
class Lifecycle : public EngineTest {};

TEST_F(Lifecycle, ActiveObjectAwakensAtOnceAndStartsBeforeItsFirstUpdate) {
    auto* o = SceneObject::Create("A");
    o->AddComponent<Recorder>(&journal, "a");
    // Both hooks have already run inside AddComponent, because the object is active and no
    // construction scope is open. Start still waits for a frame.
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
    eng.RunFrames(2);
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
}

TEST_F(Lifecycle, InactiveObjectAwakensAtItsFirstActivationOnly) {
    auto* parent = SceneObject::Create("P");
    parent->SetActive(false);
    auto* child = SceneObject::Create("C", parent);
    child->AddComponent<Recorder>(&journal, "c");
    eng.RunFrames(3);
    EXPECT_TRUE(journal.empty());
    parent->SetActive(true);
    EXPECT_EQ(journal, (Journal{"c.Awake", "c.OnEnable"}));
    parent->SetActive(false);
    parent->SetActive(true);
    eng.RunFrames(1);
    // Awake appears once although the parent was activated twice. Start is missing from the first
    // activation because the component was disabled again before a frame ran.
    EXPECT_EQ(journal, (Journal{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable", "c.Start", "c.Update"}));
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrameBeforeItsUpdate) {
    auto* o = SceneObject::Create("A");
    auto* a = o->AddComponent<Recorder>(&journal, "a");
    bool added = false;
    a->onUpdate = [&](Recorder& self) {
        // Without this guard the second frame would add another "b" and spoil the expected
        // journal.
        if (added) return;
        added = true;
        self.object()->AddComponent<Recorder>(&journal, "b");
    };
    eng.RunFrames(2);
    // The new component wakes inside frame 1 but is started and updated in frame 2. An update in
    // the frame that added it would show up here as a second "b.Update".
    EXPECT_EQ(Only(journal, "b."), (Journal{"b.Awake", "b.OnEnable", "b.Start", "b.Update"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndTakesTheChildren) {
    auto* parent = SceneObject::Create("P");
    auto* child = SceneObject::Create("C", parent);
    auto* p = parent->AddComponent<Recorder>(&journal, "p");
    child->AddComponent<Recorder>(&journal, "c");
    Ref<SceneObject> parentRef(parent), childRef(child);
    Ref<Recorder> compRef(p);
    eng.RunFrames(1);
    // Drops the waking, Start and first Update entries, so the final comparison covers just the
    // frame that destroys.
    journal.clear();

    bool destroyedThisFrame = false;
    p->onUpdate = [&](Recorder& self) {
        if (destroyedThisFrame) return;
        destroyedThisFrame = true;
        Destroy(self.object());
        EXPECT_TRUE(childRef) << "still alive until the frame ends";
    };
    eng.RunFrames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(compRef.get(), nullptr);
    // Disable hooks of the whole subtree run before any destroy hook.
    EXPECT_EQ(journal, (Journal{"p.Update", "c.Update", "p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_TRUE(eng.world().roots().empty());
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
    auto* o = SceneObject::Create("A");
    auto* a = o->AddComponent<Recorder>(&journal, "a");
    o->AddComponent<Recorder>(&journal, "b");
    Ref<Recorder> ref(a);
    eng.RunFrames(1);
    // Called between frames, Destroy still waits: the handle stays true until the next frame has
    // run.
    Destroy(a);
    EXPECT_TRUE(ref);
    eng.RunFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(o->components().size(), 1u);
    EXPECT_EQ(Only(journal, "a.").back(), "a.OnDestroy");
}

TEST_F(Lifecycle, ObjectThatWasNeverActiveGetsNoHooksWhenDestroyed) {
    auto* o = SceneObject::Create("A");
    o->SetActive(false);
    o->AddComponent<Recorder>(&journal, "a");
    // The component was added to an inactive object and so never woke. Its destruction must
    // therefore stay silent too, with neither OnDisable nor OnDestroy.
    Destroy(o);
    eng.RunFrames(1);
    EXPECT_TRUE(journal.empty());
}

// Creating and destroying objects from inside the hooks while the tree is walked.
TEST_F(Lifecycle, HooksMayCreateAndDestroyWhileTheTreeIsWalked) {
    // Handles rather than pointers, because many of these objects die while the frames run and are
    // examined afterwards.
    std::vector<Ref<SceneObject>> spawned;
    for (int i = 0; i < 20; ++i) {
        const std::string name = std::string("O").append(std::to_string(i));
        auto* o = SceneObject::Create(name);
        auto* r = o->AddComponent<Recorder>(&journal, "o");
        r->onUpdate = [&, i](Recorder& self) {
            // Odd numbers spawn a child under themselves and even ones a new root, so both the
            // child lists and the root list grow during the walk.
            auto* s = SceneObject::Create("spawn", i % 2 ? self.object() : nullptr);
            s->AddComponent<Recorder>(&journal, "s");
            spawned.emplace_back(s);
            if (i % 3 == 0) Destroy(self.object());
            // Each object also destroys its successor in a ring: O4 looks for O5, and O19 wraps
            // round to O0. Some objects are thus destroyed twice in a frame, by themselves and by
            // a neighbour. Destruction is deferred, so this loop can go on reading the roots.
            for (auto& other : eng.world().roots())
                if (other != self.object() && other->name() == std::string("O").append(std::to_string((i + 1) % 20)))
                    Destroy(other);
        };
        r->onDestroy = [&](Recorder& self) {
            // A dying component makes a new object and gives the dying subtree another component.
            SceneObject::Create("late")->AddComponent<Recorder>(&journal, "late");
            self.object()->AddComponent<Recorder>(&journal, "orphan");
            SceneObject::Create("orphanChild", self.object())->AddComponent<Recorder>(&journal, "orphan");
        };
    }
    eng.RunFrames(3);
    // Clears the world without a further frame. The destroy hooks still create objects at this
    // point, yet the component count must come out as zero.
    eng.world().Clear();
    for (auto& s : spawned) EXPECT_FALSE(s);
    EXPECT_EQ(eng.world().componentCount(), 0u);
}

TEST_F(Lifecycle, ConstructionScopeDefersCreationStepsUntilItCloses) {
    Recorder* wired = nullptr;
    {
        // The inner block sets the scope's lifetime. Its closing brace releases the waiting
        // creation steps.
        World::ConstructionScope scope(eng.world());
        auto* root = SceneObject::Create("Root");
        auto* a = root->AddComponent<Recorder>(&journal, "a");
        auto* child = SceneObject::Create("Hidden", root);
        child->SetActive(false);
        child->AddComponent<Recorder>(&journal, "hidden");
        // The hook can be set after AddComponent because Awake is still held back. It reads
        // "wired" by reference and so sees the assignment on the next line.
        a->onAwake = [&](Recorder& self) { EXPECT_EQ(wired, &self) << "fields are wired before Awake"; };
        wired = a;
        EXPECT_TRUE(journal.empty());
    }
    // Nothing from "hidden" appears: closing the scope wakes active objects, and that child was
    // switched off inside it.
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
}

TEST_F(Lifecycle, TemplateInstancesAreFreshTreesAwakenedAfterWiring) {
    Resources::RegisterTemplate("Test/Tile", [&](SceneObject* parent) {
        auto* root = SceneObject::Create("Tile", parent);
        // Compares sizes rather than testing for an empty journal, because the second instance is
        // built when the first has already left two entries.
        const auto before = journal.size();
        root->AddComponent<Recorder>(&journal, "tile");
        SceneObject::Create("Face", root);
        EXPECT_EQ(journal.size(), before) << "no hook runs while the builder wires the tree";
        return root;
    });
    auto* a = Resources::Instantiate("Test/Tile");
    auto* b = Resources::Instantiate("Test/Tile");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_NE(a->Find("Face"), b->Find("Face"));
    EXPECT_EQ(journal, (Journal{"tile.Awake", "tile.OnEnable", "tile.Awake", "tile.OnEnable"}));
    EXPECT_EQ(Resources::Instantiate("Test/Missing"), nullptr);
    // The builder captures this fixture, so it must not remain registered once the test is over.
    Resources::ClearTemplates();
}

TEST_F(Lifecycle, PauseResumeAndQuitReachEveryLiveComponent) {
    auto* a = SceneObject::Create("A");
    a->AddComponent<Recorder>(&journal, "a");
    auto* b = SceneObject::Create("B");
    b->AddComponent<Recorder>(&journal, "b");
    b->SetActive(false);  // awoken, now inactive: still alive
    journal.clear();
    eng.SendPause(true);
    eng.SendPause(false);
    eng.SendQuit();
    // One signal reaches both components before the next is sent, and "b" receives them although
    // its object is inactive.
    EXPECT_EQ(journal, (Journal{"a.Pause", "b.Pause", "a.Resume", "b.Resume", "a.Quit", "b.Quit"}));
    EXPECT_TRUE(eng.quitRequested());
}

TEST_F(Lifecycle, DisabledComponentSkipsUpdateAndStartsOnceEnabled) {
    auto* o = SceneObject::Create("A");
    auto* a = o->AddComponent<Recorder>(&journal, "a");
    a->SetEnabled(false);
    eng.RunFrames(2);
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    EXPECT_FALSE(a->isActiveAndEnabled());
    a->SetEnabled(true);
    eng.RunFrames(1);
    // The frames spent disabled did not use up Start. It comes with the first enabled frame, just
    // before Update.
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start", "a.Update"}));
}

}  // namespace

namespace {

// A component that leaves something behind whenever it dies.
class Spawner : public engine::Component {
protected:
    // The replacement is another Spawner, so destroying it with its hook would leave yet another,
    // without end.
    void OnDestroy() override { SceneObject::Create("Leftover")->AddComponent<Spawner>(); }
};

// Clear has to break the chain itself: emptying the world by running hooks until nothing is left
// would never finish here.
TEST_F(Lifecycle, ShutdownEndsEvenWhenDestroyHooksKeepSpawning) {
    SceneObject::Create("First")->AddComponent<Spawner>();
    eng.world().Clear();
    EXPECT_TRUE(eng.world().roots().empty());
    EXPECT_EQ(eng.world().componentCount(), 0u);
}

}  // namespace
