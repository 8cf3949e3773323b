// Dropdowns built from a template: the caption shows the value, a tap opens the list built
// from the template's item, a tap on an item chooses it (firing the wired method), a tap
// outside closes the list without a change.

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/Dropdown.h"
#include "engine/Prefab.h"
#include "engine/Text.h"
#include "engine/Texture.h"
#include "engine/Toggle.h"

namespace {

using namespace enginetest;
using engine::Dropdown;
using engine::GameObject;

// Builds a dropdown from JSON under the fixture's canvas and works it through real taps and
// through direct calls. Changes are watched on two paths: this behaviour counts calls of the
// method wired by name in the JSON, and a C++ listener records the values. The fixture registers
// the type and its method before building, because the JSON refers to both by name. The list
// exists while the dropdown is expanded, so tests open it before they look up an item. A last test
// checks a toggle by itself.
class LanguagePanel : public engine::Behaviour {
public:
    void TexLanguage() { ++calls; }
    int calls = 0;
};

// Paths are relative to the object that holds the component: "Template" is a child of
// chooseLanguage, and ".." is TestPanel, which carries the wired method. Template is inactive and
// serves as the pattern for the list. The options mix objects with a "text" field and a plain
// string, so both spellings are covered.
const char* kPanel = R"({"name": "TestPanel", "rect": {}, "components": [{"type": "TestLanguagePanel"}],
 "children": [{"name": "chooseLanguage", "rect": {"anchoredPosition": [0, 100], "sizeDelta": [160, 30]},
   "components": [{"type": "Image"},
     {"type": "Dropdown", "template": "Template", "captionText": "Label",
      "itemText": "Template/Content/Item/Item Label",
      "options": [{"text": "English"}, {"text": "Deutsch"}, "Français"], "value": 0,
      "onValueChanged": [{"target": "..", "method": "TexLanguage"}]}],
   "children": [
     {"name": "Label", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      "components": [{"type": "Text"}]},
     {"name": "Template", "active": false,
      "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 1], "sizeDelta": [0, 150]},
      "components": [{"type": "Image"}],
      "children": [{"name": "Content",
        "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 30]},
        "children": [{"name": "Item",
          "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 30]},
          "components": [{"type": "Image"}, {"type": "Toggle", "graphic": "Item Checkmark"}],
          "children": [
            {"name": "Item Checkmark", "rect": {"sizeDelta": [20, 20]}, "components": [{"type": "Image"}]},
            {"name": "Item Label", "rect": {"sizeDelta": [120, 30]}, "components": [{"type": "Text"}]}]}]}]}]}]})";

class DropdownTest : public UiTest {
protected:
    DropdownTest() {
        engine::ComponentRegistry::Register<LanguagePanel>("TestLanguagePanel");
        engine::RegisterMethod<LanguagePanel>("TexLanguage", &LanguagePanel::TexLanguage);
        panel = engine::BuildObject(nlohmann::json::parse(kPanel), &canvasObject->GetTransform(), "test");
        dropdown = panel->GetTransform().Find("chooseLanguage")->GetGameObject().GetComponent<Dropdown>();
        // This listener is added beside the wired method, so one change has to reach both.
        dropdown->onValueChanged.AddListener([this](int v) { values.push_back(v); });
        Step();
    }
    std::string Caption() const { return dropdown->captionText->GetText(); }
    // The screen point at the centre of an object's rectangle (an overlay: world = pixels).
    static glm::vec2 CentreOf(GameObject& go) {
        auto& rect = RectOf(go);
        return glm::vec2(rect.TransformPoint(glm::vec3(rect.GetRect().Center(), 0.0f)));
    }
    // Returns null while the list is closed or when no item has that index, so callers open the
    // list first.
    GameObject* Item(int index) const {
        GameObject* list = dropdown->List();
        if (!list) return nullptr;
        GameObject* found = nullptr;
        // Items are found by the start of their name. The colon keeps index 1 from matching 10,
        // and the number keeps the child called "Item Label" out.
        const std::string prefix = "Item " + std::to_string(index) + ":";
        list->VisitTree(false, [&](const GameObject& go) {
            // Searching backwards from position 0 can match at the very start and nowhere else,
            // which makes this a starts-with test. The visitor hands out const objects, hence the
            // cast.
            if (go.Name().rfind(prefix, 0) == 0) found = const_cast<GameObject*>(&go);
            return found == nullptr;
        });
        return found;
    }

    GameObject* panel = nullptr;
    Dropdown* dropdown = nullptr;
    std::vector<int> values;
};

TEST_F(DropdownTest, TapOpensTheListAndAnItemChoosesItsOption) {
    // Building from JSON reports problems to the log, so a bad path or name in the panel shows up
    // here, with the last lines printed.
    EXPECT_EQ(engine::Log::ErrorCount(), 0) << ::testing::PrintToString(engine::Log::LastLines());
    EXPECT_EQ(Caption(), "English");
    Tap(CentreOf(dropdown->GetGameObject()));
    ASSERT_TRUE(dropdown->IsExpanded());
    GameObject* list = dropdown->List();
    EXPECT_TRUE(list->ActiveInHierarchy());
    EXPECT_EQ(list->GetTransform().Parent(), &canvasObject->GetTransform());  // on top of the canvas
    // Later siblings draw on top, so the list has to be the last child of the canvas to cover the
    // rest.
    EXPECT_EQ(list->GetTransform().SiblingIndex(), canvasObject->GetTransform().ChildCount() - 1);
    // The list hangs under the dropdown, as wide as it.
    EXPECT_NEAR(CentreOf(*list).x, ScreenCentre().x, 1e-3f);
    EXPECT_NEAR(RectOf(*list).GetRect().width, 160.0f, 1e-3f);

    const char* texts[] = {"English", "Deutsch", "Français"};
    for (int i = 0; i < 3; ++i) {
        GameObject* item = Item(i);
        ASSERT_NE(item, nullptr) << i;
        EXPECT_EQ(item->GetTransform().Find("Item Label")->GetGameObject().GetComponent<engine::Text>()->GetText(),
                  texts[i]);
        // Just the toggle of the current option, value 0, is on.
        EXPECT_EQ(item->GetComponent<engine::Toggle>()->IsOn(), i == 0);
        // Items are 30 high and stacked downwards while y grows upwards, so item 2 lies 60 below
        // item 0.
        EXPECT_NEAR(CentreOf(*item).y, CentreOf(*Item(0)).y - 30.0f * static_cast<float>(i), 1e-3f);
    }

    Tap(CentreOf(*Item(2)));
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(Caption(), "Français");
    // One entry here and one call below show that a single choice is reported once on each path.
    EXPECT_EQ(values, (std::vector<int>{2}));
    EXPECT_EQ(panel->GetComponent<LanguagePanel>()->calls, 1);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(world.Find("Canvas/Dropdown List"), nullptr);
    EXPECT_EQ(world.Find("Canvas/Blocker"), nullptr);
}

TEST_F(DropdownTest, TapOutsideClosesWithoutAChange) {
    Tap(CentreOf(dropdown->GetGameObject()));
    ASSERT_TRUE(dropdown->IsExpanded());
    // This point is in a corner of the screen, away from both the dropdown and its list.
    Tap({10, 10});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(world.Find("Canvas/Blocker"), nullptr);
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(dropdown->Value(), 0);
    // Choosing the option already chosen closes the list and changes nothing.
    Tap(CentreOf(dropdown->GetGameObject()));
    // The item is there to be tapped because the tap before it opened the list again.
    Tap(CentreOf(*Item(0)));
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_TRUE(values.empty());
}

TEST_F(DropdownTest, OptionsFromCode) {
    dropdown->ClearOptions();
    EXPECT_EQ(Caption(), "");
    // Filling an empty dropdown selects the first option and shows it, but reports no change:
    // values still holds nothing but the 1 from the SetValue below.
    dropdown->AddOptions(std::vector<std::string>{"th", "vi"});
    EXPECT_EQ(Caption(), "th");
    dropdown->SetValue(7);  // clamped to the last option
    EXPECT_EQ(dropdown->Value(), 1);
    EXPECT_EQ(Caption(), "vi");
    EXPECT_EQ(values, (std::vector<int>{1}));
    // The caption follows the new value while the listener stays silent, so the count remains 1.
    dropdown->SetValueWithoutNotify(0);
    EXPECT_EQ(values.size(), 1u);
    EXPECT_EQ(Caption(), "th");
}

// The dropdown's items are toggles; on their own they flip on each tap.
TEST_F(UiTest, ToggleFlipsOnTapAndShowsItsCheckmark) {
    engine::Image* box = ImageElement("Sound", canvasObject->GetTransform(), {0, 0}, {60, 60});
    auto* toggle = box->GetGameObject().AddComponent<engine::Toggle>();
    engine::Image* check = ImageElement("Check", box->GetTransform(), {0, 0}, {40, 40});
    // The checkmark is drawn over the box, so it is taken out of raycasts and the taps land on the
    // box itself.
    check->raycastTarget = false;
    toggle->graphic = check;
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    Tap(ScreenCentre());
    Tap(ScreenCentre());
    // A new toggle starts on, so the first tap reports false and the second true.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_TRUE(check->Enabled());
    toggle->SetIsOn(false);
    EXPECT_FALSE(check->Enabled());
    toggle->SetIsOn(false);  // no change, no event
    toggle->interactable = false;
    Tap(ScreenCentre());
    // The third entry comes from the first SetIsOn(false). The repeated call and the tap on the
    // toggle that is not interactable add none.
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
}

}  // namespace
