// Hierarchy and placement: sibling order, find by path, re-parenting with and without
// keeping the world placement, world matrices, Euler angles, rectangles.

#include <glm/gtc/epsilon.hpp>

#include "EngineTestSupport.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Transform;

// Checks transforms by building tiny hierarchies and comparing them with values worked out by
// hand. Make creates each object in the fixture's world and hands back its transform; the tests
// then move, turn, scale or re-parent it and read the result in local or world space. Pointers and
// indices are compared exactly, while computed vectors go through ExpectNear, which allows each
// component an absolute error, 1e-4 unless the caller widens it. Rectangles follow the same path
// with a cast to their own transform type.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float eps = 1e-4f) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, eps)))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", " << expected.y
        << ", " << expected.z << ")";
}

class TransformTest : public RuntimeTest {
protected:
    Transform& Make(const char* name, Transform* parent = nullptr) {
        return GameObject::Create(name, parent)->GetTransform();
    }
};

TEST_F(TransformTest, SiblingIndexMovesAndClamps) {
    Transform& root = Make("root");
    Transform& a = Make("a", &root);
    Transform& b = Make("b", &root);
    Transform& c = Make("c", &root);
    EXPECT_EQ(b.SiblingIndex(), 1);
    c.SetSiblingIndex(0);
    EXPECT_EQ(root.GetChild(0), &c);
    // The order is now c, a, b: moving c to the front pushed a from 0 to 1.
    EXPECT_EQ(a.SiblingIndex(), 1);
    a.SetSiblingIndex(99);  // clamped to the last position
    EXPECT_EQ(root.GetChild(2), &a);
    b.SetSiblingIndex(-1);  // clamped to the first
    // The order went from c, b, a to b, c, a.
    EXPECT_EQ(root.GetChild(0), &b);
    // Roots have sibling positions too.
    Transform& second = Make("second");
    // Holds only while root is the sole other root in the world.
    EXPECT_EQ(second.SiblingIndex(), 1);
    second.SetAsFirstSibling();
    EXPECT_EQ(root.SiblingIndex(), 1);
}

TEST_F(TransformTest, FindWalksPathsIncludingParentsAndInactiveObjects) {
    Transform& root = Make("root");
    Transform& a = Make("a", &root);
    Transform& b = Make("b", &a);
    Transform& sibling = Make("s", &root);
    // Switched off so that the lookups below show that Find also reaches inactive objects.
    sibling.GetGameObject().SetActive(false);
    EXPECT_EQ(root.Find("a/b"), &b);
    // The first ".." is a, the second is root, and from there the path goes down to s.
    EXPECT_EQ(b.Find("../../s"), &sibling);
    EXPECT_EQ(root.Find(""), &root);
    EXPECT_EQ(root.Find("a/missing"), nullptr);
    // A world path begins with the name of a root object; the next check shows that a leading
    // slash is accepted as well.
    EXPECT_EQ(world.Find("root/a/b"), &b.GetGameObject());
    EXPECT_EQ(world.Find("/root/s"), &sibling.GetGameObject());
    EXPECT_EQ(world.Find("nope"), nullptr);
}

TEST_F(TransformTest, WorldPlacementComposesParents) {
    Transform& parent = Make("p");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    Transform& child = Make("c", &parent);
    child.SetLocalPosition({0, 0, 1});
    // Forward (0,0,1) turned 90 degrees about y points along +x; scaled by 2.
    ExpectNear(child.Position(), {12, 0, 0});
    ExpectNear(child.LossyScale(), {2, 2, 2});
    ExpectNear(parent.Forward(), {1, 0, 0});
    // The inverse undoes all three parts: (12,0,0) less the position is (2,0,0), turned back it is
    // (0,0,2), and halved it is (0,0,1).
    ExpectNear(parent.InverseTransformPoint(child.Position()), {0, 0, 1});
    // The world offset from the parent is (0,4,0). It lies on the rotation axis, so only the scale
    // matters: 4 / 2 = 2.
    child.SetPosition({10, 4, 0});
    ExpectNear(child.LocalPosition(), {0, 2, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldPlacementOnlyWhenAsked) {
    Transform& parent = Make("p");
    parent.SetLocalPosition({5, 0, 0});
    parent.SetLocalEulerAngles({0, 0, 90});
    parent.SetLocalScale({2, 2, 2});
    Transform& kept = Make("kept");
    kept.SetLocalPosition({1, 1, 0});
    // Keeping the placement means new local values: the offset (-4,1,0) turned back by 90 degrees
    // is (1,4,0), and halved it is (0.5,2,0), with a local scale of 0.5.
    kept.SetParent(&parent, true);
    ExpectNear(kept.Position(), {1, 1, 0});
    ExpectNear(kept.LossyScale(), {1, 1, 1});
    ExpectNear(kept.EulerAngles(), {0, 0, 0}, 1e-3f);

    Transform& local = Make("local");
    local.SetLocalPosition({1, 0, 0});
    local.SetParent(&parent, false);
    ExpectNear(local.LocalPosition(), {1, 0, 0});
    ExpectNear(local.Position(), {5, 2, 0});  // (1,0,0) turned 90 about z, scaled 2

    // A cycle is refused and changes nothing.
    parent.SetParent(&kept);
    // kept is already a child of parent, so the call would have closed a loop.
    EXPECT_EQ(parent.Parent(), nullptr);
    EXPECT_EQ(engine::Log::ErrorCount(), 1);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDisables) {
    Transform& off = Make("off");
    off.GetGameObject().SetActive(false);
    Transform& t = Make("t");
    auto* r = t.GetGameObject().AddComponent<Recorder>();
    t.SetParent(&off);
    EXPECT_FALSE(r->IsActiveAndEnabled());
    // Detaching is enough to enable the recorder again, because the active flag of t itself was
    // never changed.
    t.SetParent(nullptr);
    EXPECT_TRUE(r->IsActiveAndEnabled());
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    // The x angles stay clear of 90 degrees, where y and z turn about the same axis and can't be
    // told apart.
    const glm::vec3 cases[] = {{0, 0, 0}, {0, 90, 0}, {30, 45, 60}, {10, 270, 350}, {80, 180, 5}, {0, 0, 180}};
    for (const glm::vec3& e : cases) {
        const glm::quat q = Transform::EulerToQuat(e);
        const glm::quat back = Transform::EulerToQuat(Transform::QuatToEuler(q));
        // q and -q are the same rotation, so only the size of the dot product counts.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
    }
    ExpectNear(Transform::QuatToEuler(Transform::EulerToQuat({30, 45, 60})), {30, 45, 60}, 1e-3f);
    ExpectNear(Transform::QuatToEuler(Transform::EulerToQuat({0, -90, 0})), {0, 270, 0}, 1e-3f);
    // z is applied first, then x, then y.
    ExpectNear(Transform::EulerToQuat({90, 90, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
}

TEST_F(TransformTest, RectTransformPlacesByAnchorsInItsParent) {
    auto* canvas = GameObject::Create("canvas", nullptr, true);
    auto& root = static_cast<engine::RectTransform&>(canvas->GetTransform());
    root.SetRootSize({852, 1386});
    auto* panel = GameObject::Create("panel", &root, true);
    auto& stretch = static_cast<engine::RectTransform&>(panel->GetTransform());
    stretch.SetAnchorMin({0, 0});
    stretch.SetAnchorMax({1, 1});
    // With the anchors on opposite corners, the size delta is what is added to the parent's size,
    // so zero means an exact fit.
    stretch.SetSizeDelta({0, 0});
    EXPECT_EQ(stretch.GetRect().Size(), glm::vec2(852, 1386));
    ExpectNear(stretch.LocalPosition(), {0, 0, 0});

    auto* corner = GameObject::Create("corner", &stretch, true);
    auto& top = static_cast<engine::RectTransform&>(corner->GetTransform());
    top.SetAnchorMin({0.5f, 1});
    top.SetAnchorMax({0.5f, 1});
    top.SetPivot({0.5f, 1});
    top.SetSizeDelta({200, 100});
    top.SetAnchoredPosition({0, -20});
    // The anchor is the middle of the parent's top edge, 693 above its centre, and the pivot hangs
    // 20 below that.
    ExpectNear(top.LocalPosition(), {0, 1386 / 2.0f - 20, 0});
    top.SetLocalPosition({10, 0, 3});
    // The reverse calculation: y = 0 lies 693 below the anchor. The z of 3 has no part in the
    // anchored position.
    EXPECT_EQ(top.AnchoredPosition(), glm::vec2(10, -693));
    top.SetSizeWithCurrentAnchors(0, 300);
    EXPECT_EQ(top.GetRect().width, 300);
}

}  // namespace
}  // namespace enginetest
