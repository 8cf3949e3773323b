// The Tweens facade and its shortcuts, stepped by the runtime's frame loop.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/CanvasGroup.h"
#include "engine/Graphic.h"
#include "engine/Material.h"
#include "engine/RectTransform.h"
#include "engine/Tweens.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::TweenRef;
using engine::Tweens;

// Rotations equal up to the sign of the quaternion.
testing::AssertionResult SameRotation(const glm::quat& a, const glm::quat& b) {
    // For unit quaternions this is the cosine of half the angle between the rotations; the
    // absolute value makes q and -q equal.
    const float dot = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
    // A cosine within 1e-6 of one allows about 0.16 degrees of difference. Euler angles are worked
    // out only for the failure message.
    if (dot > 1.0f - 1e-6f) return testing::AssertionSuccess();
    const glm::vec3 ea = Transform::QuatToEuler(a), eb = Transform::QuatToEuler(b);
    return testing::AssertionFailure() << "euler (" << ea.x << ", " << ea.y << ", " << ea.z << ") vs (" << eb.x << ", "
                                       << eb.y << ", " << eb.z << ")";
}

glm::quat Euler(float x, float y, float z) { return Transform::EulerToQuat({x, y, z}); }

// Seconds rounds to the nearest whole frame instead of cutting off, so a product slightly below a
// whole number doesn't lose a frame: 0.25 s is 15 frames and 0.6 s is 36.
class TweenShortcutsTest : public RuntimeTest {
protected:
    // 1/60 s frames, as RuntimeTest steps them.
    void Seconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
};

// The colour a graphic's mesh is drawn in: a colour tween must rebuild the mesh, not only
// change the property.
glm::vec4 DrawnColor(GameObject& go) {
    const auto& mesh = go.GetComponent<engine::Graphic>()->Mesh();
    // No case expects -1, so a graphic without a mesh fails the comparison, and front() is never
    // called on an empty mesh.
    return mesh.empty() ? glm::vec4(-1) : glm::vec4(mesh.front().color);
}

TEST_F(TweenShortcutsTest, ShortcutsAnimateTheirProperty) {
    // One row per shortcut. start prepares the object and returns a tween of one second, read
    // packs the animated property into four floats padded with zeros, and half and end are what
    // read must give in the middle and after the end.
    struct Case {
        std::string name;
        // Asks for an object with a RectTransform.
        bool rect;
        std::function<TweenRef(GameObject&)> start;
        std::function<glm::vec4(GameObject&)> read;
        glm::vec4 half, end;
    };
    auto position = [](GameObject& go) { return glm::vec4(go.GetTransform().LocalPosition(), 0); };
    auto scale = [](GameObject& go) { return glm::vec4(go.GetTransform().LocalScale(), 0); };
    // The cast is valid only in rows whose rect flag is true, since other objects have a plain
    // Transform.
    auto rect = [](GameObject& go) -> engine::RectTransform& {
        return static_cast<engine::RectTransform&>(go.GetTransform());
    };
    const std::vector<Case> cases = {
        {"LocalMove",
         false,
         [](GameObject& go) {
             return Tweens::LocalMove(go.GetTransform(), {2, 4, 6}, 1);
         },
         position,
         {1, 2, 3, 0},
         {2, 4, 6, 0}},
        {"LocalMoveX",
         false,
         [](GameObject& go) {
             // The y and z values differ from zero to show that a tween of one axis leaves the
             // others alone: halfway, x is 2 while y and z are still 1 and 2.
             go.GetTransform().SetLocalPosition({0, 1, 2});
             return Tweens::LocalMoveX(go.GetTransform(), 4, 1);
         },
         position,
         {2, 1, 2, 0},
         {4, 1, 2, 0}},
        {"LocalMoveY",
         false,
         [](GameObject& go) {
             go.GetTransform().SetLocalPosition({1, 0, 2});
             return Tweens::LocalMoveY(go.GetTransform(), 4, 1);
         },
         position,
         {1, 2, 2, 0},
         {1, 4, 2, 0}},
        {"Move (world, under a moved and scaled parent)",
         false,
         [](GameObject& go) {
             Transform& parent = GameObject::Create("parent")->GetTransform();
             parent.SetLocalPosition({10, 0, 0});
             parent.SetLocalScale(glm::vec3(2));
             // Passing false keeps the local position at zero, so the world position starts at the
             // parent's, (10,0,0). Halfway to 20 is world 15, which is local (15 - 10) / 2 = 2.5;
             // read puts that local x in the fourth component so that both spaces are checked.
             go.GetTransform().SetParent(&parent, false);
             return Tweens::Move(go.GetTransform(), {20, 0, 0}, 1);
         },
         [](GameObject& go) { return glm::vec4(go.GetTransform().Position(), go.GetTransform().LocalPosition().x); },
         {15, 0, 0, 2.5f},
         {20, 0, 0, 5}},
        {"Scale",
         false,
         [](GameObject& go) { return Tweens::Scale(go.GetTransform(), glm::vec3(3, 5, 7), 1); },
         scale,
         {2, 3, 4, 0},
         {3, 5, 7, 0}},
        {"Scale (uniform)",
         false,
         [](GameObject& go) { return Tweens::Scale(go.GetTransform(), 3.0f, 1); },
         scale,
         {2, 2, 2, 0},
         {3, 3, 3, 0}},
        {"AnchorPos",
         true,
         [&](GameObject& go) {
             return Tweens::AnchorPos(rect(go), {10, 20}, 1);
         },
         [&](GameObject& go) { return glm::vec4(rect(go).AnchoredPosition(), 0, 0); },
         {5, 10, 0, 0},
         {10, 20, 0, 0}},
        {"SizeDelta",
         true,
         [&](GameObject& go) {
             // The expected middle (150,75) lies between a starting size of (100,100) and the end
             // (200,50), so this row also relies on the size a new rectangle has.
             return Tweens::SizeDelta(rect(go), {200, 50}, 1);
         },
         [&](GameObject& go) { return glm::vec4(rect(go).SizeDelta(), 0, 0); },
         {150, 75, 0, 0},
         {200, 50, 0, 0}},
        {"CanvasGroup Fade", true,
         [](GameObject& go) { return Tweens::Fade(*go.AddComponent<engine::CanvasGroup>(), 0, 1); },
         [](GameObject& go) { return glm::vec4(go.GetComponent<engine::CanvasGroup>()->alpha); }, glm::vec4(0.5f),
         glm::vec4(0)},
        {"Graphic Color",
         true,
         [](GameObject& go) {
             // The middle value (0.5, 0.75, 1, 0.5) follows from a graphic that starts out opaque
             // white.
             return Tweens::Color(*go.AddComponent<engine::Graphic>(), {0, 0.5f, 1, 0}, 1);
         },
         DrawnColor,
         {0.5f, 0.75f, 1, 0.5f},
         {0, 0.5f, 1, 0}},
        {"Graphic Fade (alpha only)",
         true,
         [](GameObject& go) {
             auto* g = go.AddComponent<engine::Graphic>();
             // Red is set before the tween exists, so a fade that touched more than alpha would
             // show in the other components. Alpha goes from 1 to 0.2 and passes 0.6 halfway.
             g->color = {1, 0, 0, 1};
             return Tweens::Fade(*g, 0.2f, 1);
         },
         DrawnColor,
         {1, 0, 0, 0.6f},
         {1, 0, 0, 0.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& go = *GameObject::Create(c.name, nullptr, c.rect);
        TweenRef tween = c.start(go);
        // Half the time gives half the distance only with a linear ease. The ease can still be
        // changed here because no frame has run since the tween was made.
        tween.SetEase(engine::Ease::Linear);
        Seconds(0.5f);
        const glm::vec4 half = c.read(go);
        // The middle is compared more loosely than the end, because it depends on a sum of thirty
        // rounded frame times.
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(half[i], c.half[i], 1e-3) << "component " << i;
        // Brings the total to 1.1 s, past the one-second duration whatever the rounding, so the
        // tween must have ended and let go of its handle.
        Seconds(0.6f);
        EXPECT_FALSE(tween.IsActive());
        const glm::vec4 end = c.read(go);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(end[i], c.end[i], 1e-5) << "component " << i;
    }
}

TEST_F(TweenShortcutsTest, EulerRotationsTakeTheShortWayOrTurnByExactlyTheGivenDegrees) {
    Transform& shortWay = GameObject::Create("short")->GetTransform();
    Transform& relative = GameObject::Create("relative")->GetTransform();
    Transform& fullTurn = GameObject::Create("full turn")->GetTransform();
    Transform& parent = GameObject::Create("parent")->GetTransform();
    Transform& world = GameObject::Create("world", &parent)->GetTransform();
    // From 350 to 10 is 20 degrees through 0, or 340 degrees the other way. The middle of the two
    // routes tells them apart: 0 or 180.
    shortWay.SetLocalEulerAngles({0, 350, 0});
    relative.SetLocalEulerAngles({10, 20, 0});
    parent.SetLocalEulerAngles({0, 90, 0});
    Tweens::LocalRotate(shortWay, {0, 10, 0}, 1).SetEase(engine::Ease::Linear);
    // Relative degrees are added to the start: y goes from 20 to 110 and passes 65 halfway, while
    // x keeps its 10.
    Tweens::LocalRotate(relative, {0, 90, 0}, 1).SetRelative().SetEase(engine::Ease::Linear);
    // As a target orientation, 360 degrees equals the start and nothing would move. Being
    // relative, it is a real turn, which the check at 180 halfway proves, since the end looks like
    // the start.
    Tweens::LocalRotate(fullTurn, {0, 360, 0}, 1).SetRelative().SetEase(engine::Ease::Linear);
    // This one keeps the default ease, so only its end is checked: world 180 under a parent turned
    // by 90 leaves a local 90.
    Tweens::Rotate(world, {0, 180, 0}, 1);

    Seconds(0.5f);
    EXPECT_TRUE(SameRotation(shortWay.LocalRotation(), Euler(0, 0, 0)));  // through 0, not through 180
    EXPECT_TRUE(SameRotation(relative.LocalRotation(), Euler(10, 65, 0)));
    EXPECT_TRUE(SameRotation(fullTurn.LocalRotation(), Euler(0, 180, 0)));
    Seconds(0.6f);
    EXPECT_TRUE(SameRotation(shortWay.LocalRotation(), Euler(0, 10, 0)));
    EXPECT_TRUE(SameRotation(relative.LocalRotation(), Euler(10, 110, 0)));
    // The angle read back is checked too, not only the rotation it stands for.
    EXPECT_NEAR(relative.LocalEulerAngles().y, 110.0f, 1e-3);
    EXPECT_TRUE(SameRotation(fullTurn.LocalRotation(), Euler(0, 0, 0)));
    EXPECT_TRUE(SameRotation(world.Rotation(), Euler(0, 180, 0)));
    EXPECT_TRUE(SameRotation(world.LocalRotation(), Euler(0, 90, 0)));
}

TEST_F(TweenShortcutsTest, QuaternionRotationsInLocalAndWorldSpace) {
    Transform& parent = GameObject::Create("parent")->GetTransform();
    Transform& local = GameObject::Create("local", &parent)->GetTransform();
    Transform& world = GameObject::Create("world", &parent)->GetTransform();
    // Both children have no local rotation, so they now face 90 degrees in the world. That is
    // where the world-space tween starts: on its way to 0 it passes 45.
    parent.SetLocalEulerAngles({0, 90, 0});
    Tweens::LocalRotateQuaternion(local, Euler(90, 0, 0), 1).SetEase(engine::Ease::Linear);
    Tweens::RotateQuaternion(world, Euler(0, 0, 0), 1).SetEase(engine::Ease::Linear);
    Seconds(0.5f);
    EXPECT_TRUE(SameRotation(local.LocalRotation(), Euler(45, 0, 0)));
    EXPECT_TRUE(SameRotation(world.Rotation(), Euler(0, 45, 0)));
    Seconds(0.6f);
    EXPECT_TRUE(SameRotation(local.LocalRotation(), Euler(90, 0, 0)));
    EXPECT_TRUE(SameRotation(world.Rotation(), Euler(0, 0, 0)));
}

TEST_F(TweenShortcutsTest, MaterialsAndValues) {
    auto material = std::make_shared<engine::Material>();
    material->SetColor({1, 1, 1, 1});
    std::vector<float> values;
    // The tint goes to a property given by name, while the fade below uses the material's default
    // colour. The final checks show that neither writes into the other: the default colour ends as
    // (1,1,1,0) and the tint keeps its alpha of 1.
    Tweens::Color(*material, {1, 0, 0, 1}, 1, "_TintColor");
    Tweens::Fade(*material, 0, 1);
    Tweens::Offset(*material, {1, 2}, 1);
    // The callback gets the current number on each update, here from 2 to 4 with 3 in the middle.
    // It holds a reference to the local vector, which must therefore live as long as the tween
    // runs.
    Tweens::Value(2, 4, 1, [&](float v) { values.push_back(v); }).SetEase(engine::Ease::Linear);
    Seconds(0.5f);
    EXPECT_NEAR(values.back(), 3.0f, 1e-3);
    Seconds(0.6f);
    EXPECT_EQ(material->GetColor("_TintColor"), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(material->GetColor(), glm::vec4(1, 1, 1, 0));
    EXPECT_EQ(material->mainTextureOffset, glm::vec2(1, 2));
    EXPECT_EQ(values.back(), 4.0f);
}

TEST_F(TweenShortcutsTest, KillAndCompleteFindTheShortcutsByTheirObject) {
    Transform& moved = GameObject::Create("moved")->GetTransform();
    auto* graphic = GameObject::Create("graphic", nullptr, true)->AddComponent<engine::Graphic>();
    Tweens::LocalMove(moved, {10, 0, 0}, 1).SetEase(engine::Ease::Linear);
    Tweens::Scale(moved, 2.0f, 1).SetEase(engine::Ease::Linear);
    Tweens::Fade(*graphic, 0, 1).SetEase(engine::Ease::Linear);
    Seconds(0.25f);

    // The result counts the tweens ended: the move and the scale. The fade has the graphic as its
    // object and goes on.
    EXPECT_EQ(Tweens::Kill(moved), 2);
    EXPECT_EQ(Tweens::Complete(moved), 0);
    Seconds(0.25f);
    // The move stands where the kill caught it, at a quarter of 10, while the fade has used the
    // second quarter of a second as well and is at 0.5.
    EXPECT_NEAR(moved.LocalPosition().x, 2.5f, 1e-3);
    EXPECT_NEAR(graphic->color.a, 0.5f, 1e-3);
    // Completing writes the end value during the call, so alpha is exactly 0 without another
    // frame.
    EXPECT_EQ(Tweens::Complete(*graphic), 1);
    EXPECT_EQ(graphic->color.a, 0.0f);
}

TEST_F(TweenShortcutsTest, DestroyingTheObjectEndsItsTweensQuietly) {
    GameObject* go = GameObject::Create("doomed");
    int callbacks = 0;
    Tweens::LocalMove(go->GetTransform(), {10, 0, 0}, 1).OnComplete([&] { ++callbacks; }).OnKill([&] { ++callbacks; });
    Tweens::Fade(*go->AddComponent<engine::CanvasGroup>(), 0, 1).OnUpdate([&] { ++callbacks; });
    Seconds(0.25f);
    // The fade's updates have been counting until now, so later checks need this as their base.
    // The callbacks of the move must never add to it.
    const int before = callbacks;
    world.Destroy(go);  // freed at the end of this frame
    // The first frame still updates the tweens before the object is freed; the second shows that
    // nothing runs afterwards.
    Step(2);
    EXPECT_EQ(callbacks, before + 1);  // the fade's update in the frame of the Destroy call
    EXPECT_EQ(Tweens::Manager().ActiveTweens(), 0);
}

TEST_F(TweenShortcutsTest, AnOwnedTweenEndsSilentlyWithItsOwnerAsItsRoutinesDo) {
    struct Case {
        const char* what;
        std::function<void(engine::Behaviour&)> act;  // between frames, 0.25 s into a 1 s tween
        // Tells whether the timeline survives the action and so reaches its end, with both
        // callbacks run and x at 10.
        bool runsToTheEnd;
    };
    const Case cases[] = {
        {"destroyed", [this](engine::Behaviour& b) { world.Destroy(&b.GetGameObject()); }, false},
        {"object switched off", [](engine::Behaviour& b) { b.GetGameObject().SetActive(false); }, false},
        {"switched off and on again",
         [](engine::Behaviour& b) {
             b.GetGameObject().SetActive(false);
             b.GetGameObject().SetActive(true);
         },
         false},
        {"only the behaviour disabled", [](engine::Behaviour& b) { b.SetEnabled(false); }, true},
        {"nothing happens", [](engine::Behaviour&) {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Behaviour& owner = *GameObject::Create("owner")->AddComponent<engine::Behaviour>();
        // Animates another object, so that only the owner can end it.
        GameObject* moved = GameObject::Create("moved");
        int completes = 0, kills = 0;
        // Only the sequence is given an owner. The move inside it is driven by the sequence and so
        // ends with it.
        engine::SequenceRef timeline = Tweens::Sequence().SetOwner(owner);
        timeline.Append(Tweens::LocalMoveX(moved->GetTransform(), 10, 1).SetEase(engine::Ease::Linear));
        timeline.AppendCallback([&] { ++completes; });
        timeline.OnKill([&] { ++kills; });
        Seconds(0.25f);
        c.act(owner);
        Step();  // a destruction takes effect at the end of this frame
        // Read after the extra frame, because a destroyed owner may let the timeline move once
        // more. From here on x must stand still if the owner ended it.
        const float x = moved->GetTransform().LocalPosition().x;
        // Together with the earlier frames this passes the one-second end, so a timeline still
        // alive has finished.
        Seconds(1.0f);
        EXPECT_EQ(completes, c.runsToTheEnd ? 1 : 0);
        EXPECT_EQ(kills, c.runsToTheEnd ? 1 : 0);  // an owner's end runs no callback at all
        EXPECT_EQ(moved->GetTransform().LocalPosition().x, c.runsToTheEnd ? 10.0f : x);
        EXPECT_FALSE(timeline.IsActive());
    }

    // Owned by an object already switched off, a tween never runs, even once it is back on.
    GameObject* off = GameObject::Create("off");
    engine::Behaviour& sleeping = *off->AddComponent<engine::Behaviour>();
    // The order matters: the owner is already off when SetOwner is called below, and switching it
    // on again must not bring the tween to life.
    off->SetActive(false);
    int updates = 0;
    Tweens::Value(0, 1, 0.5f, [&](float) { ++updates; }).SetOwner(sleeping);
    off->SetActive(true);
    // Twice the tween's duration, enough for any update to have shown up.
    Seconds(1.0f);
    EXPECT_EQ(updates, 0);
}

}  // namespace
}  // namespace enginetest
