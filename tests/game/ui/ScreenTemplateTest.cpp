// The screen templates: each names its screen, wires every button to the click entry of its
// screen (or of the page or card of the screen it stands on) under the tag that one handles,
// captions only with keys the translation table has, and draws only sprites the art build
// makes; opened, every reference and event resolves, and a real button press reaches the
// screen.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ScreenTestWorld.h"
#include "engine/Button.h"
#include "engine/Resources.h"
#include "engine/RichText.h"
#include "engine/Sprite.h"
#include "ui/screens/UISet55.h"

namespace screentest {
namespace {

using Json = nlohmann::json;

struct TemplateCase {
    const char* name;
    std::set<std::string> buttons;  // the tags its screen handles, one button each
};

const TemplateCase kTemplates[] = {
    {"UILoading", {"btnAgree"}},
    {"UIAgree", {"btnYes", "btnNo"}},
    {"UIGame", {"btnMenu", "btnNext", "btnSet"}},
    {"UIMain", {"start", "btnSet", "btnRedeem", "btnZhuanShi"}},
    {"UISet", {"btnSound", "btnMusick", "btnZD", "btnPrivacy", "btnTerm", "btnContact", "btnOpenTest", "btnClose"}},
    {"UIEffect", {}},
    {"UIDiamondMore", {"btnMore", "btnAdMore", "btnNoThanks"}},
    {"UIFiveStar", {"starGray", "btnEvaluateUs", "btnfeedback", "btnClose"}},
    {"UIGameTop", {"btnRedeem", "jinbi", "zuanShi", "btnZhuanShi", "btnSet"}},
    {"UITest", {}},
    {"UIInstructions", {"btnContactUs", "btnClose"}},
    {"UISkinRules", {"btnClose"}},
    {"UIEnterID", {"btnSubmit", "btnClose"}},
    {"UIOrderTip", {"btnOk", "btnClose"}},
    {"UIWithdraw",
     {"btnGameOne", "btnShuoMing", "btnBack", "btnChange", "btnChangeLV", "btnChangeCoin1", "btnChangeCoin2",
      "btnAdSub", "addRedTime", "addRedAdCount", "addYellowTime", "addGreenTime"}},
};

Json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return Json::parse(in);
}

Json Template(const std::string& name) {
    return ReadJson(sdktest::SourceAssets() / "Resources" / "UIPrefabs" / (name + ".json"));
}

// Calls fn(node, depth) for every object of the tree.
template <class Fn>
void Walk(const Json& node, int depth, Fn&& fn) {
    fn(node, depth);
    if (node.contains("children"))
        for (const Json& child : node["children"]) Walk(child, depth + 1, fn);
}

// Calls fn(node, up) for every object of the tree, `up` being how many levels above the node
// its click handler stands: the nearest object, the node itself included, that carries a
// screen or page class (the classes named with the suffix 55).
template <class Fn>
void WalkHandlers(const Json& node, int up, Fn&& fn) {
    for (const Json& component : node["components"])
        if (component["type"].get<std::string>().ends_with("55")) up = 0;
    fn(node, up);
    if (node.contains("children"))
        for (const Json& child : node["children"]) WalkHandlers(child, up + 1, fn);
}

std::string Up(int depth) {
    std::string path;
    for (int i = 0; i < depth; ++i) path += i ? "/.." : "..";
    return depth ? path : ".";
}

class ScreenTemplateTest : public ScreenWorld {};

TEST_F(ScreenTemplateTest, EachTemplateNamesItsScreenAndWiresItsButtonsToIt) {
    for (const TemplateCase& c : kTemplates) {
        SCOPED_TRACE(c.name);
        const Json root = Template(c.name);
        EXPECT_EQ(root["name"], c.name);
        const Json& screen = root["components"].at(0);
        EXPECT_EQ(screen["type"], std::string(c.name) + "55");
        EXPECT_EQ(screen["UIType"], c.name);
        EXPECT_EQ(root["rect"]["anchorMin"], Json::array({0, 0})) << "screens fill their layer";
        EXPECT_EQ(root["rect"]["anchorMax"], Json::array({1, 1}));

        std::set<std::string> buttons;
        WalkHandlers(root, 0, [&](const Json& node, int up) {
            for (const Json& component : node["components"]) {
                if (component["type"] != "Button") continue;
                buttons.insert(node["name"].get<std::string>());
                ASSERT_EQ(component["onClick"].size(), 1u) << node["name"];
                const Json& call = component["onClick"][0];
                EXPECT_EQ(call["method"], "OnClick") << node["name"];
                EXPECT_EQ(call["target"], Up(up)) << node["name"] << " reaches its screen or page";
                EXPECT_EQ(call["arg"], ".") << node["name"];
            }
        });
        EXPECT_EQ(buttons, c.buttons);
    }
}

TEST_F(ScreenTemplateTest, CaptionsUseKeysOfTheTableAndImagesUseDrawnSprites) {
    const Json table = ReadJson(sdktest::SourceAssets() / "StreamingAssets" / "myUISJson.json")["language"];
    for (const TemplateCase& c : kTemplates) {
        SCOPED_TRACE(c.name);
        Walk(Template(c.name), 0, [&](const Json& node, int) {
            for (const Json& component : node["components"]) {
                if (component["type"] == "LocalizationText") {
                    EXPECT_TRUE(table.contains(component["key"].get<std::string>())) << component["key"];
                }
                if (component.contains("sprite")) {
                    EXPECT_NE(engine::Resources::Load<engine::Sprite>(component["sprite"].get<std::string>()), nullptr)
                        << component["sprite"];
                }
            }
        });
    }
    for (const char* theme : {"0", "2"})
        EXPECT_NE(engine::Resources::Load<engine::Sprite>(std::string("UIRes/gameTop/") + theme + "/shezhi"), nullptr)
            << theme;
}

TEST_F(ScreenTemplateTest, OpenedEveryReferenceAndEveryEventResolves) {
    BuildAndLoad();  // the loading screen, the effect layer and, once loaded, the ad positions
    const int errors = engine::Log::ErrorCount();
    for (const TemplateCase& c : kTemplates) {
        SCOPED_TRACE(c.name);
        const auto type = EUITYPEFromName(c.name);
        ASSERT_TRUE(type.has_value());
        Ui()->OpenUI(*type);
        UIBase* screen = Ui()->Registered(*type);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->UIType, *type);
        for (engine::Button* button : screen->GetGameObject().GetComponentsInChildren<engine::Button>(true))
            button->onClick.ResolvePersistentCalls();
        for (engine::RichText* label : screen->GetGameObject().GetComponentsInChildren<engine::RichText>(true))
            label->onClick.ResolvePersistentCalls();
    }
    EXPECT_EQ(engine::Log::ErrorCount(), errors)
        << (engine::Log::LastLines().empty() ? "" : engine::Log::LastLines().back());
}

TEST_F(ScreenTemplateTest, APressOnATemplateButtonReachesTheScreenAfterThePressAnimation) {
    Build();
    Ui()->OpenUI(EUITYPE::UISet);
    auto* set = Screen<UISet55>(EUITYPE::UISet);
    Step(70);  // past the opening animation, which refuses clicks
    set->soundBtn->GetGameObject().GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(Record().SoundEnabled);
    Step(15);
    EXPECT_FALSE(Record().SoundEnabled);
    EXPECT_EQ(set->soundBtn->GetChild(1)->GetGameObject().ActiveSelf(), true);
}

}  // namespace
}  // namespace screentest
