// Persistent events: calls wired by name in template JSON reach the right behaviour with the
// right object, survive cloning, and wiring mistakes are reported.

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/Event.h"
#include "engine/Prefab.h"

namespace {

using namespace enginetest;
using engine::GameObject;

// A screen-like behaviour with the three kinds of methods templates can name.
class ClickScreen : public engine::Behaviour {
public:
    // A missing object is recorded as the text "null", so such a call shows up in the list instead
    // of dereferencing a null pointer.
    void OnClick(GameObject* obj) { clicked.push_back(obj ? obj->Name() : "null"); }
    void Refresh() { ++refreshes; }
    void OnValue(int value) { values.push_back(value); }
    std::vector<std::string> clicked;
    int refreshes = 0;
    std::vector<int> values;
};

// A behaviour that carries an int event, like a dropdown's value.
class ValueSource : public engine::Behaviour {
public:
    engine::Event<int> changed;
    // The key given here is the one the template JSON uses to wire this event, so the two must
    // stay the same.
    void Fields(engine::FieldVisitor& v) override { changed.Visit(v, "changed"); }
};

class PersistentEventTest : public UiTest {
protected:
    // GoogleTest constructs the fixture anew for each test, so these registrations repeat with the
    // same names. They must run before Build, because the JSON refers to components and methods by
    // these strings.
    PersistentEventTest() {
        engine::ComponentRegistry::Register<ClickScreen>("TestClickScreen");
        engine::ComponentRegistry::Register<ValueSource>("TestValueSource");
        engine::RegisterMethod<ClickScreen>("OnClick", &ClickScreen::OnClick);
        engine::RegisterMethod<ClickScreen>("Refresh", &ClickScreen::Refresh);
        engine::RegisterMethod<ClickScreen>("OnValue", &ClickScreen::OnValue);
    }
    // Parents the result to the canvas object, which the absolute path in kScreen relies on.
    // Malformed JSON makes parse throw, which fails the test.
    GameObject* Build(const char* json) {
        return engine::BuildObject(nlohmann::json::parse(json), &canvasObject->GetTransform(), "test");
    }
};

// Relative targets start at the object holding the button: from btnBuy, ".." is Panel and "../.."
// is UIShop, while the arg "." is btnBuy itself. btnNoArg is 50 high and sits 100 higher, so a tap
// at the centre misses it.
const char* kScreen = R"({"name": "UIShop", "rect": {}, "components": [{"type": "TestClickScreen"}],
  "children": [{"name": "Panel", "rect": {}, "children": [
    {"name": "btnBuy", "rect": {"sizeDelta": [100, 50]},
     "components": [{"type": "Image"},
                    {"type": "Button", "onClick": [{"target": "../..", "method": "OnClick", "arg": "."},
                                                   {"target": "/Canvas/UIShop", "method": "Refresh"}]}]},
    {"name": "btnNoArg", "rect": {"anchoredPosition": [0, 100], "sizeDelta": [100, 50]},
     "components": [{"type": "Image"},
                    {"type": "Button", "onClick": [{"target": "../..", "method": "OnClick"}]}]}]}]})";

TEST_F(PersistentEventTest, TemplateWiresButtonClicksToTheScreensMethods) {
    GameObject* screen = Build(kScreen);
    auto* behaviour = screen->GetComponent<ClickScreen>();
    // Checked before any click, so a wiring error is shown with its log lines rather than only as
    // a missing call later.
    EXPECT_EQ(engine::Log::ErrorCount(), 0) << ::testing::PrintToString(engine::Log::LastLines());

    Tap(ScreenCentre());  // btnBuy sits at the centre
    EXPECT_EQ(behaviour->clicked, (Lines{"btnBuy"}));
    EXPECT_EQ(behaviour->refreshes, 1);

    // Without an "arg" a (GameObject*) method gets what the event carries: the button.
    screen->GetTransform().Find("Panel/btnNoArg")->GetGameObject().GetComponent<engine::Button>()->Press();
    EXPECT_EQ(behaviour->clicked, (Lines{"btnBuy", "btnNoArg"}));
}

TEST_F(PersistentEventTest, ClonedTemplateCallsItsOwnScreen) {
    GameObject* original = Build(kScreen);
    GameObject* copy = engine::Instantiate(*original, &canvasObject->GetTransform());
    // Both screens have a btnBuy, so pressing the copy's button directly leaves no doubt about
    // which one was clicked.
    copy->GetTransform().Find("Panel/btnBuy")->GetGameObject().GetComponent<engine::Button>()->Press();
    EXPECT_EQ(copy->GetComponent<ClickScreen>()->clicked, (Lines{"btnBuy"}));
    // Shows that "../.." was resolved from the cloned button and not carried over as a link to the
    // original screen.
    EXPECT_TRUE(original->GetComponent<ClickScreen>()->clicked.empty());
    // The world path still names the original.
    EXPECT_EQ(original->GetComponent<ClickScreen>()->refreshes, 1);
}

TEST_F(PersistentEventTest, ValueEventsPassTheirValue) {
    // From Picker, ".." is Root. One event feeds both a method taking the int and one taking
    // nothing.
    GameObject* root = Build(R"({"name": "Root", "rect": {}, "components": [{"type": "TestClickScreen"}],
      "children": [{"name": "Picker", "rect": {}, "components": [{"type": "TestValueSource",
        "changed": [{"target": "..", "method": "OnValue"}, {"target": "..", "method": "Refresh"}]}]}]})");
    auto* source = root->GetTransform().GetChild(0)->GetGameObject().GetComponent<ValueSource>();
    // Starts at a value the event never sends, so 3 can only come from the listener.
    int seen = -1;
    source->changed.AddListener([&](int v) { seen = v; });
    source->changed.Invoke(3);
    EXPECT_EQ(root->GetComponent<ClickScreen>()->values, (std::vector<int>{3}));
    EXPECT_EQ(root->GetComponent<ClickScreen>()->refreshes, 1);
    EXPECT_EQ(seen, 3);
}

TEST_F(PersistentEventTest, WiringMistakesAreReportedWhenBuilt) {
    struct Case {
        const char* calls;
        const char* why;
    };
    // The button is a direct child of Root, so ".." is the screen and "." is the button's own
    // object, which has no ClickScreen. "OnClik" is misspelt on purpose, to name a method that was
    // never registered.
    for (const Case& c : {Case{R"([{"target": "..", "method": "OnClik"}])", "unknown method"},
                          Case{R"([{"target": "../Nowhere", "method": "OnClick"}])", "no target object"},
                          Case{R"([{"target": ".", "method": "OnClick"}])", "has no method"},
                          Case{R"([{"target": "..", "method": "OnClick", "arg": "Missing"}])", "no argument object"},
                          Case{R"([{"target": ".."}])", "needs a \"method\""}}) {
        // Clears the previous case's error, so the count of 1 below belongs to this case alone.
        engine::Log::Reset();
        // The case's array becomes the value of onClick; the closing text then ends the button,
        // its component list, the child, the child list and Root.
        const std::string json =
            std::string(R"({"name": "Root", "rect": {}, "components": [{"type": "TestClickScreen"}],
          "children": [{"name": "btn", "rect": {}, "components": [{"type": "Image"}, {"type": "Button", "onClick": )") +
            c.calls + "}]}]}";
        GameObject* root = Build(json.c_str());
        EXPECT_EQ(engine::Log::ErrorCount(), 1) << c.calls;
        const auto lines = engine::Log::LastLines();
        // Must be an ASSERT, since calling back() on an empty list is undefined.
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines.back().find(c.why), std::string::npos) << lines.back();
        // A broken call does nothing when the button is pressed.
        root->GetTransform().GetChild(0)->GetGameObject().GetComponent<engine::Button>()->Press();
        EXPECT_TRUE(root->GetComponent<ClickScreen>()->clicked.empty());
    }
}

TEST_F(PersistentEventTest, RuntimeListenersComeAfterPersistentCallsAndCanBeRemoved) {
    GameObject* screen = Build(kScreen);
    auto* button = screen->GetTransform().Find("Panel/btnBuy")->GetGameObject().GetComponent<engine::Button>();
    std::vector<std::string> order;
    // Drops both calls wired by kScreen, so the single Refresh added next raises the counter by
    // exactly one per press.
    button->onClick.RemoveAllPersistentCalls();
    button->onClick.AddPersistentCall(button->GetGameObject(), *screen, "Refresh");
    // The returned handle is what RemoveListener needs later.
    auto first = button->onClick.AddListener([&](GameObject*) { order.push_back("first"); });
    button->onClick.AddListener([&](GameObject*) {
        order.push_back("second(" + std::to_string(screen->GetComponent<ClickScreen>()->refreshes) + ")");
    });
    button->Press();
    button->onClick.RemoveListener(first);
    button->Press();
    // On the first press Refresh has already made the counter 1 when "second" reads it, which
    // proves the persistent call ran first. The second press gives 2, without "first".
    EXPECT_EQ(order, (Lines{"first", "second(1)", "second(2)"}));
    // The call was added with an object, yet its target is held as a path relative to the button,
    // in the same form templates use.
    EXPECT_EQ(button->onClick.PersistentCalls()[0].target, "../..");
}

}  // namespace
