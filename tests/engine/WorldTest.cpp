// Object lifecycle: wake order, Start before Update, activation, destruction at the end of
// the frame, weak references.

#include <nlohmann/json.hpp>

#include "EngineTestSupport.h"
#include "engine/Prefab.h"
#include "engine/Transform.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Ref;

// Checks the engine's object lifecycle by comparing logged callbacks, as lines such as x.Awake,
// with the exact order expected. A test builds objects, advances frames with Step and reads the
// log with Take, which also empties it, so an expectation covers just what happened since the
// previous Take. A filtered Take drops the lines that do not match too. The two derived recorders
// add no behaviour of their own: they are separate types so that they can be registered with
// different execution orders.
struct EarlyRecorder : Recorder {};
struct LateRecorder : Recorder {};

class WorldTest : public RuntimeTest {
protected:
    // Runs once before the first test of the suite. The names let the scene JSON refer to the
    // types, and the plain Recorder, registered without an order, is expected between -100 and 50.
    static void SetUpTestSuite() {
        engine::ComponentRegistry::Register<Recorder>("Recorder");
        engine::ComponentRegistry::Register<EarlyRecorder>("EarlyRecorder", -100);
        engine::ComponentRegistry::Register<LateRecorder>("LateRecorder", 50);
    }
};

TEST_F(WorldTest, SceneWakesByExecutionOrderThenSceneOrder) {
    auto scene = nlohmann::json::parse(R"({"objects": [
        {"name": "late", "components": [{"type": "LateRecorder"}]},
        {"name": "a", "components": [{"type": "Recorder"}],
         "children": [{"name": "a1", "components": [{"type": "Recorder"}]}]},
        {"name": "early", "components": [{"type": "EarlyRecorder"}]},
        {"name": "b", "components": [{"type": "Recorder"}]}]})");
    engine::BuildScene(scene, "test");
    // Each object gets Awake and OnEnable as a pair before the next one wakes, and a1 comes
    // between a and b because children follow their parent. All this happens inside BuildScene,
    // before any frame.
    EXPECT_EQ(Take(), (Lines{"early.Awake", "early.OnEnable", "a.Awake", "a.OnEnable", "a1.Awake", "a1.OnEnable",
                             "b.Awake", "b.OnEnable", "late.Awake", "late.OnEnable"}));
    Step();
    EXPECT_EQ(Take("Start"), (Lines{"early.Start", "a.Start", "a1.Start", "b.Start", "late.Start"}));
}

TEST_F(WorldTest, StartRunsOnceBeforeTheFirstUpdate) {
    GameObject* go = GameObject::Create("x");
    go->AddComponent<Recorder>();
    EXPECT_EQ(Take(), (Lines{"x.Awake", "x.OnEnable"}));
    Step(2);
    EXPECT_EQ(Take(), (Lines{"x.Start", "x.Update", "x.LateUpdate", "x.Update", "x.LateUpdate"}));
}

// Created during another behaviour's Update: it wakes at once, starts and updates next frame.
TEST_F(WorldTest, BehaviourAddedDuringUpdateStartsNextFrame) {
    struct Spawner : engine::Behaviour {
        bool spawned = false;
        void Update() override {
            // Without this guard the second Step would spawn another child and add its wake lines
            // to the log.
            if (spawned) return;
            spawned = true;
            GameObject::Create("child")->AddComponent<Recorder>();
        }
    };
    GameObject::Create("spawner")->AddComponent<Spawner>();
    Step();
    EXPECT_EQ(Take(), (Lines{"child.Awake", "child.OnEnable"}));
    Step();
    EXPECT_EQ(Take(), (Lines{"child.Start", "child.Update", "child.LateUpdate"}));
}

TEST_F(WorldTest, InactiveObjectWakesWhenFirstActivated) {
    GameObject* parent = GameObject::Create("p");
    parent->SetActive(false);
    // The child is active itself but sits under an inactive parent, which is enough to hold back
    // its Awake.
    GameObject* child = GameObject::Create("c", &parent->GetTransform());
    auto* r = child->AddComponent<Recorder>();
    Step();
    EXPECT_TRUE(Take().empty());
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"c.Awake", "c.OnEnable"}));
    Step();
    EXPECT_EQ(Take("Start"), Lines{"c.Start"});
    parent->SetActive(false);
    EXPECT_EQ(Take(), Lines{"c.OnDisable"});
    // The behaviour's own enabled flag was never changed; the inactive parent alone makes this
    // false.
    EXPECT_FALSE(r->IsActiveAndEnabled());
    Step();
    EXPECT_TRUE(Take("Update").empty());
}

TEST_F(WorldTest, DisabledBehaviourAwakesButStartsOnlyWhenEnabled) {
    GameObject* go = GameObject::Create("x");
    // Deactivating first matters: on an active object AddComponent would wake and enable the
    // recorder before SetEnabled(false) could act.
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->SetEnabled(false);
    go->SetActive(true);
    EXPECT_EQ(Take(), Lines{"x.Awake"});
    Step();
    EXPECT_TRUE(Take().empty());
    r->SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), (Lines{"x.OnEnable", "x.Start", "x.Update", "x.LateUpdate"}));
}

TEST_F(WorldTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    GameObject* parent = GameObject::Create("p");
    parent->AddComponent<Recorder>();
    GameObject* child = GameObject::Create("c", &parent->GetTransform());
    child->AddComponent<Recorder>();
    Step();
    Take();
    // The raw pointers dangle once the frame ends, so survival is checked through these weak
    // references.
    Ref<GameObject> parentRef(parent);
    Ref<Recorder> childBehaviour(child->GetComponent<Recorder>());
    world.Destroy(parent);
    EXPECT_TRUE(parentRef);  // still there until the frame ends
    EXPECT_TRUE(parent->IsDestroying());
    EXPECT_TRUE(child->IsDestroying());
    Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childBehaviour);
    // Objects marked for destruction still get their last Update and LateUpdate. Then OnDisable
    // reaches parent and child before the first OnDestroy runs.
    EXPECT_EQ(Take(), (Lines{"p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate", "p.OnDisable", "c.OnDisable",
                             "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_EQ(world.ObjectCount(), 0u);
    EXPECT_TRUE(world.Roots().empty());
}

TEST_F(WorldTest, DestroyingAComponentKeepsTheObject) {
    GameObject* go = GameObject::Create("x");
    auto* r = go->AddComponent<Recorder>();
    Ref<Recorder> ref(r);
    world.Destroy(r);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);  // pending removal is not found again
    Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(world.ObjectCount(), 1u);
    EXPECT_EQ(go->Components().size(), 1u);  // the transform
    EXPECT_EQ(Take("OnDestroy"), Lines{"x.OnDestroy"});
}

TEST_F(WorldTest, OnDestroyMayDestroyMoreInTheSameFlush) {
    struct Chain : engine::Behaviour {
        Ref<GameObject> next;
        void OnDestroy() override {
            if (next) GetGameObject().GetWorld().Destroy(next.Get());
        }
    };
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->AddComponent<Chain>()->next = b;
    Ref<GameObject> bRef(b);
    world.Destroy(a);
    // One Step must be enough: b is queued while a is being destroyed, and the same flush has to
    // pick it up.
    Step();
    EXPECT_FALSE(bRef);
}

// DestroyImmediate between frames, of an object already updating and of one created after
// it in the same frame, leaves the update list consistent for the next frames.
TEST_F(WorldTest, DestroyImmediateBetweenFramesKeepsUpdating) {
    GameObject* old = GameObject::Create("old");
    old->AddComponent<Recorder>();
    Step();
    // Created after the Step, so at its destruction it has woken but has not yet started or
    // updated.
    GameObject* fresh = GameObject::Create("fresh");
    fresh->AddComponent<Recorder>();
    GameObject::Create("keep")->AddComponent<Recorder>();
    world.DestroyImmediate(old);
    world.DestroyImmediate(fresh);
    Take();
    Step(2);
    EXPECT_EQ(Take("Update"), (Lines{"keep.Update", "keep.LateUpdate", "keep.Update", "keep.LateUpdate"}));
}

TEST_F(WorldTest, PauseAndQuitReachActiveBehaviours) {
    GameObject::Create("on")->AddComponent<Recorder>();
    GameObject* off = GameObject::Create("off");
    off->AddComponent<Recorder>();
    off->SetActive(false);
    Take();
    runtime.Pause(true);
    runtime.Pause(false);
    runtime.Quit();
    // The calls arrive without a Step, so even a behaviour that has not started receives them,
    // while the inactive object gets none.
    EXPECT_EQ(Take(), (Lines{"on.Pause", "on.Resume", "on.Quit"}));
}

TEST_F(WorldTest, UpdatesFollowExecutionOrderWhateverTheCreationOrder) {
    GameObject::Create("late")->AddComponent<LateRecorder>();
    GameObject::Create("plain")->AddComponent<Recorder>();
    GameObject::Create("early")->AddComponent<EarlyRecorder>();
    Step();
    Take();
    Step();
    // The leading dot keeps LateUpdate lines out, which the filter "Update" would let through.
    EXPECT_EQ(Take(".Update"), (Lines{"early.Update", "plain.Update", "late.Update"}));
}

}  // namespace
}  // namespace enginetest
