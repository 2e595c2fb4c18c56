// The scene tree: hierarchy, sibling order, transforms through parents, component lookup, Ref.
#include "support/engine_fixture.h"

#include <cmath>

using namespace engine;
using namespace enginetest;

namespace {

// Checks the object tree through its public calls: activation, paths, sibling order, transforms,
// reparenting, component lookup and handles. Most steps read the tree straight after changing it,
// since these changes take effect without a frame. Destruction is the exception and needs
// eng.RunFrames before handles turn false. The transform tests compare with a tolerance, while
// structure is compared exactly by pointer, name or index.
class SceneTree : public EngineTest {};

// Compares axis by axis with a tolerance, because rotations and scales leave small floating-point
// errors. The label tells which of several checks in a test failed.
void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

// The two empty types differ in type alone, which is what the component lookups have to tell
// apart.
class Marker : public Component {};
class OtherMarker : public Component {};

TEST_F(SceneTree, ActiveInHierarchyFollowsEveryAncestor) {
    auto* a = SceneObject::Create("A");
    auto* b = SceneObject::Create("B", a);
    auto* c = SceneObject::Create("C", b);
    a->SetActive(false);
    // The child's own flag stays set when an ancestor is switched off. That is why reactivating
    // the ancestor is enough to bring the child back.
    EXPECT_TRUE(c->activeSelf());
    EXPECT_FALSE(c->activeInHierarchy());
    a->SetActive(true);
    EXPECT_TRUE(c->activeInHierarchy());
    EXPECT_EQ(c->Path(), "A/B/C");
    EXPECT_EQ(a->Find("B/C"), c);
    EXPECT_EQ(eng.world().FindPath("A/B/C"), c);
    EXPECT_EQ(a->Find("B/X"), nullptr);
    EXPECT_EQ(c->root(), a);
    EXPECT_TRUE(c->IsChildOf(a));
}

TEST_F(SceneTree, SiblingOrderCanBeRearranged) {
    auto* p = SceneObject::Create("P");
    auto* a = SceneObject::Create("a", p);
    auto* b = SceneObject::Create("b", p);
    auto* c = SceneObject::Create("c", p);
    auto names = [&] {
        std::string s;
        for (auto* ch : p->children()) s += ch->name();
        return s;
    };
    struct Case { SceneObject* who; int index; const char* expect; };
    const Case cases[] = {
        {a, 99, "bca"}, {a, 0, "abc"}, {c, 1, "acb"}, {a, -5, "acb"}, {b, 1, "abc"},
    };
    // The cases build on one another, each starting from the order the previous one left. Index 99
    // is clamped to the end, turning "abc" into "bca", and -5 is clamped to the front, where "a"
    // already stands in "acb".
    for (auto& k : cases) {
        k.who->SetSiblingIndex(k.index);
        EXPECT_EQ(names(), k.expect) << k.who->name() << " -> " << k.index;
    }
    a->SetAsLastSibling();
    EXPECT_EQ(names(), "bca");
    EXPECT_EQ(a->GetSiblingIndex(), 2);
    a->SetAsFirstSibling();
    EXPECT_EQ(names(), "abc");
    auto* r2 = SceneObject::Create("R2");
    // Roots count as siblings of one another: P holds index 0, so the new root gets 1.
    EXPECT_EQ(r2->GetSiblingIndex(), 1);
    r2->SetAsFirstSibling();
    EXPECT_EQ(eng.world().roots().front(), r2);
}

TEST_F(SceneTree, WorldPositionGoesThroughTranslatedRotatedScaledParents) {
    auto* p = SceneObject::Create("P");
    p->SetLocalPosition({100, 50, 0});
    p->SetLocalEulerAngles({0, 0, 90});
    p->SetLocalScale({2, 2, 1});
    auto* c = SceneObject::Create("C", p);
    c->SetLocalPosition({10, 0, 0});
    // Rotated a quarter turn and doubled: local +x becomes world +y, twice as long.
    ExpectNear(c->position(), {100, 70, 0}, "position");
    c->SetPosition({0, 0, 0});
    ExpectNear(c->position(), {0, 0, 0}, "set world");
    // Undo the parent step by step: subtracting its position gives (-100, -50), turning back by 90
    // degrees gives (-50, 100), and halving gives (-25, 50).
    ExpectNear(c->localPosition(), {-25, 50, 0}, "local after set world");
    ExpectNear(p->InverseTransformPoint(p->TransformPoint({3, 4, 0})), {3, 4, 0}, "round trip");
}

TEST_F(SceneTree, ReparentKeepsWorldOrLocalCoordinatesAsAsked) {
    auto* from = SceneObject::Create("From");
    from->SetLocalPosition({10, 20, 0});
    auto* to = SceneObject::Create("To");
    to->SetLocalPosition({-100, 0, 0});
    to->SetLocalEulerAngles({0, 0, 30});
    to->SetLocalScale({0.5f, 0.5f, 1});
    auto* a = SceneObject::Create("A", from);
    a->SetLocalPosition({1, 2, 0});
    auto* b = SceneObject::Create("B", from);
    b->SetLocalPosition({1, 2, 0});

    // From is only translated, so this is (10, 20) plus (1, 2), that is (11, 22).
    Vector3 worldBefore = a->position();
    a->SetParent(to, true);
    ExpectNear(a->position(), worldBefore, "world stays");
    // To is turned by 30 degrees and scaled by half, so keeping the world pose means the local
    // rotation and scale had to be recomputed as well as the position.
    EXPECT_NEAR(a->worldRotationZ(), 0, 1e-3f);
    EXPECT_NEAR(a->lossyScale().x, 1, 1e-4f);

    b->SetParent(to, false);
    // With false the local numbers are carried over unchanged, so the object moves in the world
    // instead.
    ExpectNear(b->localPosition(), {1, 2, 0}, "local stays");
    EXPECT_EQ(b->parent(), to);
    EXPECT_EQ(from->childCount(), 0u);

    b->SetParent(nullptr, true);
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_EQ(eng.world().roots().back(), b);
    // A cycle is refused.
    to->SetParent(a);
    // A is already a child of To, so the request above would close a loop. To stays a root.
    EXPECT_EQ(to->parent(), nullptr);
}

TEST_F(SceneTree, ReparentUnderAnInactiveParentDeactivates) {
    auto& j = journal;
    auto* off = SceneObject::Create("Off");
    off->SetActive(false);
    auto* o = SceneObject::Create("O");
    o->AddComponent<Recorder>(&j, "o");
    o->SetParent(off);
    // Moving under an inactive parent fires the hook inside SetParent, without a frame and with
    // the object's own flag untouched.
    EXPECT_EQ(j.back(), "o.OnDisable");
    o->SetParent(nullptr);
    EXPECT_EQ(j.back(), "o.OnEnable");
}

TEST_F(SceneTree, ComponentsAreFoundOnSelfChildrenAndParents) {
    auto* root = SceneObject::Create("Root");
    auto* a = SceneObject::Create("A", root);
    auto* a1 = SceneObject::Create("A1", a);
    auto* b = SceneObject::Create("B", root);
    auto* ma1 = a1->AddComponent<Marker>();
    auto* mb = b->AddComponent<Marker>();
    auto* other = root->AddComponent<OtherMarker>();

    // The plain lookup stops at the object itself, although two descendants carry a Marker.
    EXPECT_EQ(root->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), ma1) << "depth first, in sibling order";
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(), (std::vector<Marker*>{ma1, mb}));
    EXPECT_EQ(a1->GetComponentInParent<OtherMarker>(), other);
    EXPECT_EQ(ma1->GetComponent<Marker>(), ma1);

    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), mb) << "inactive ones skipped by default";
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), ma1);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 2u);
    // A1 is active by its own flag but sits under the inactive A, so the default search skips even
    // the object it starts from.
    EXPECT_EQ(a1->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(a1->GetComponentInChildren<Marker>(true), ma1);
}

TEST_F(SceneTree, RefIsFalseOnceDestroyedAndComparesByTarget) {
    auto* o = SceneObject::Create("O");
    auto* m = o->AddComponent<Marker>();
    Ref<SceneObject> ro(o);
    Ref<Component> rc(m);
    Ref<Marker> rm = RefCast<Marker>(rc);
    EXPECT_TRUE(rm);
    // A cast to a type the target does not have gives an empty handle.
    EXPECT_FALSE(RefCast<OtherMarker>(rc));
    EXPECT_TRUE(rc == rm);
    EXPECT_TRUE(Ref<SceneObject>() == nullptr);
    Destroy(o);
    eng.RunFrames(1);
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rc);
    EXPECT_FALSE(rm);
    // A dead handle yields null instead of the stale address, so callers can test it.
    EXPECT_EQ(ro.operator->(), nullptr);
    EXPECT_TRUE(ro == nullptr);
    // A new object, maybe at the same address, is not reached through the old handle.
    auto* fresh = SceneObject::Create("Fresh");
    EXPECT_FALSE(ro);
    EXPECT_NE(ro.get(), fresh);
}

}  // namespace
