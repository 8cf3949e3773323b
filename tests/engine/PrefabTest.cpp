// Templates and scenes: building by type name, serialized fields, references by relative
// path resolved before Awake, cloning live objects, resource roots and missing resources.

#include "EngineTestSupport.h"
#include "engine/CanvasGroup.h"
#include "engine/Fields.h"
#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Transform;

// The panel prefab sets the last value, C, so a mode that was not read from the file would still
// show the default A.
enum class Mode { A, B, C };

// A behaviour with one field of each kind; it records whether its reference was already
// resolved when it woke.
class Linker : public engine::Behaviour {
public:
    // These initial values are what remains when a serialized member is rejected: the bad-content
    // test expects speed to still be 1.0 after "fast" was offered for it.
    float speed = 1.0f;
    std::string label;
    Mode mode = Mode::A;
    Ref<Transform> target;
    Ref<GameObject> parentRef;
    std::vector<Ref<GameObject>> list;
    bool targetSetAtAwake = false;

    // The strings are the member names used in a component's JSON, so renaming one here also means
    // changing the prefab and scene data that sets it.
    void Fields(engine::FieldVisitor& v) override {
        v("speed", speed);
        v("label", label);
        v("mode", mode);
        v("target", target);
        v("parentRef", parentRef);
        v("list", list);
    }
    // The result is stored because the order cannot be seen afterwards: once Instantiate returns,
    // the target is set whether it was resolved before or after Awake.
    void Awake() override { targetSetAtAwake = static_cast<bool>(target); }
};

class PrefabTest : public ::testing::Test {
protected:
    // Registration runs once, before the first test, because prefabs name this behaviour by the
    // string "Linker" and cannot build it until that name is known.
    static void SetUpTestSuite() { engine::ComponentRegistry::Register<Linker>("Linker"); }
    // The runtime member is constructed before this body runs, so Reset also drops whatever its
    // start logged and each test counts errors from zero.
    PrefabTest() {
        engine::Log::SetEchoToStderr(false);
        engine::Log::Reset();
    }
    ~PrefabTest() override { engine::Log::SetEchoToStderr(true); }

    // The order of the two roots matters: the resource test relies on assets being searched before
    // assets2.
    engine::Runtime runtime{engine::RuntimeConfig{
        {std::filesystem::path(BOXPAINT_TEST_DATA) / "assets", std::filesystem::path(BOXPAINT_TEST_DATA) / "assets2"},
        {}}};
};

TEST_F(PrefabTest, InstantiateBuildsFieldsAndResolvesReferencesBeforeAwake) {
    auto prefab = engine::Resources::Load<engine::Prefab>("Prefab/panel");
    ASSERT_TRUE(prefab);
    GameObject* holder = GameObject::Create("holder");
    // The holder is passed as parent at creation, because parentRef points above the prefab's own
    // root and has to resolve to it.
    GameObject* panel = engine::Instantiate(*prefab, &holder->GetTransform());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->Name(), "panel(Clone)");
    EXPECT_NE(dynamic_cast<engine::RectTransform*>(&panel->GetTransform()), nullptr);

    auto* linker = panel->GetComponent<Linker>();
    ASSERT_TRUE(linker);
    EXPECT_FLOAT_EQ(linker->speed, 2.5f);
    EXPECT_EQ(linker->label, "標題");
    EXPECT_EQ(linker->mode, Mode::C);
    Transform* title = panel->GetTransform().Find("content/title");
    EXPECT_EQ(linker->target.Get(), title);
    EXPECT_TRUE(linker->targetSetAtAwake);
    EXPECT_EQ(linker->parentRef.Get(), holder);
    // The list keeps its three slots even though the last path leads nowhere, so the positions of
    // later or earlier entries do not shift.
    ASSERT_EQ(linker->list.size(), 3u);
    EXPECT_EQ(linker->list[1].Get(), &title->GetGameObject());
    EXPECT_FALSE(linker->list[2]);  // unresolved: logged, left null
    // The one error belongs to the third list entry, which also shows that the other references
    // resolved without complaint.
    EXPECT_EQ(engine::Log::ErrorCount(), 1);
    EXPECT_FLOAT_EQ(panel->GetComponent<engine::CanvasGroup>()->alpha, 0.5f);

    // Find goes through inactive objects too; "content" is inactive, yet both it and its child
    // "title" are reached by path.
    Transform* content = panel->GetTransform().Find("content");
    EXPECT_FALSE(content->GetGameObject().ActiveSelf());
    EXPECT_EQ(content->LocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(content->LocalScale(), glm::vec3(2, 2, 2));
    // The title's behaviour sits under an inactive object: built, not yet awake.
    EXPECT_FALSE(title->GetGameObject().GetComponent<Linker>()->targetSetAtAwake);
    // The reference is already set although Awake has not run, so resolving does not wait for
    // activation. This one points upwards, from the title back to the panel.
    EXPECT_EQ(title->GetGameObject().GetComponent<Linker>()->target.Get(), &panel->GetTransform());
}

TEST_F(PrefabTest, CloningALiveObjectCopiesStateAndRetargetsInternalReferences) {
    auto prefab = engine::Resources::Load<engine::Prefab>("Prefab/panel");
    GameObject* outside = GameObject::Create("outside");
    GameObject* original = engine::Instantiate(*prefab);
    auto* linker = original->GetComponent<Linker>();
    // Speed and parentRef are changed on the live object before cloning, so a copy built again
    // from the prefab would show 2.5 instead of 7 and fail.
    linker->speed = 7.0f;
    linker->parentRef = outside;
    // Two kinds of reference are told apart here: target lies inside the cloned tree and must move
    // to the copy's own title, while parentRef lies outside it and must keep pointing at the same
    // object.
    GameObject* copy = engine::Instantiate(*original);
    auto* copied = copy->GetComponent<Linker>();
    // Each Instantiate appends its own suffix to the source's name, so cloning a clone carries
    // two.
    EXPECT_EQ(copy->Name(), "panel(Clone)(Clone)");
    EXPECT_FLOAT_EQ(copied->speed, 7.0f);
    EXPECT_EQ(copied->target.Get(), copy->GetTransform().Find("content/title"));
    EXPECT_EQ(copied->parentRef.Get(), outside);
    EXPECT_FALSE(copy->GetTransform().Find("content")->GetGameObject().ActiveSelf());
}

TEST_F(PrefabTest, BadContentIsReportedAndSkipped) {
    // One bad part does not stop the rest: the unknown component is skipped, the Linker after it
    // is still built, and the non-boolean "active" leaves the object active.
    const auto tree = nlohmann::json::parse(R"({"name": "x", "active": "yes", "components": [
        {"type": "NoSuchType"}, {"type": "Linker", "speed": "fast", "target": 5}]})");
    GameObject* go = engine::BuildObject(tree, nullptr, "inline");
    ASSERT_TRUE(go);
    EXPECT_TRUE(go->ActiveSelf());
    EXPECT_FLOAT_EQ(go->GetComponent<Linker>()->speed, 1.0f);
    EXPECT_EQ(engine::Log::ErrorCount(), 4);  // unknown type (2 lines), bad speed, bad reference
}

TEST_F(PrefabTest, ResourcesSearchRootsInOrderAndReturnNullWhenMissing) {
    // The first root that has the path wins, and a path found only in the second root is still
    // reached.
    EXPECT_EQ(engine::Resources::Load<engine::Prefab>("Prefab/shared")->tree["name"], "fromFirstRoot");
    EXPECT_EQ(engine::Resources::Load<engine::Prefab>("Prefab/onlySecond")->tree["name"], "onlySecond");
    EXPECT_EQ(engine::Resources::Load<engine::Prefab>("Prefab/absent"), nullptr);
    // The requested type decides how a file is read: the same path gives a parsed tree as a Prefab
    // and the raw text as a TextAsset.
    EXPECT_TRUE(engine::Resources::Load<engine::TextAsset>("Prefab/shared")->text.find("fromFirstRoot") !=
                std::string::npos);
    // A path that climbs out of its root, or an absolute one, gives null even where a file exists
    // at that place.
    EXPECT_EQ(engine::Resources::Load<engine::TextAsset>("../assets2/Resources/Prefab/shared"), nullptr);
    EXPECT_EQ(engine::Resources::Load<engine::TextAsset>("/etc/passwd"), nullptr);
    // PathOf goes back from the loaded object to its path. The temporary pointer lives until the
    // end of the full expression, so get() is valid during the call.
    EXPECT_EQ(engine::Resources::PathOf(engine::Resources::Load<engine::Prefab>("Prefab/shared").get()),
              "Prefab/shared");
}

TEST_F(PrefabTest, ScenesLoadByNameWithWorldPathReferences) {
    ASSERT_TRUE(engine::LoadScene("Scenes/Tiny"));
    GameObject* root = runtime.GetWorld().Find("root");
    ASSERT_TRUE(root);
    // In a scene the path starts at a root object of the world, here "other", and not at the
    // object that holds the reference.
    EXPECT_EQ(root->GetComponent<Linker>()->target.Get(),
              runtime.GetWorld().Find("other/leaf")->GetComponent<Transform>());
    // A missing scene returns false and logs once; as the total is 1, loading the first scene
    // logged no errors.
    EXPECT_FALSE(engine::LoadScene("Scenes/Missing"));
    EXPECT_EQ(engine::Log::ErrorCount(), 1);
}

}  // namespace
}  // namespace enginetest
