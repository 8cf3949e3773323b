// The developer panel as the game scene holds it: the settings popup shows and hides it, it
// builds its fifteen rows, cycles and picks the language, reads each row's number (letters
// are logged and read as 0) and acts with it: levels set with and without reloading, the
// economy switch forced, rows of screens not built yet failing softly. Also UITest, the
// screen that only shows itself, and a script reaching the panel through taps and typing.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ScreenTestWorld.h"
#include "engine/Dropdown.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "puzzle/MapManage55.h"
#include "puzzle/NiaoGift55.h"
#include "ui/UiAutomation.h"
#include "ui/screens/TestUi55.h"
#include "ui/screens/UISet55.h"
#include "ui/screens/UITest55.h"

namespace screentest {
namespace {

// The scene's own panel object, taken from the game scene.
nlohmann::json ScenePanel() {
    // The shipped scene file is read rather than a copy, so these tests follow the panel's real
    // layout. A file that cannot be opened or parsed makes parse throw.
    std::ifstream in(sdktest::SourceAssets() / "Scenes" / "Main.json");
    const nlohmann::json scene = nlohmann::json::parse(in);
    for (const nlohmann::json& object : scene.at("objects"))
        if (object.at("name") == "Test") return object;
    // This failure is not fatal, so the caller goes on with a null JSON value.
    ADD_FAILURE() << "the game scene has no Test object";
    return {};
}

// Puts the game scene's real developer panel into the small test world and works its rows. The
// constructor loads the game, builds the panel and hands it to the scene root, whose settings
// button then shows and hides it. Tests call Show, find a row by its label through Button and
// Field, and use Press to type a number and call the panel's click handler directly. The results
// are read from the record, the economy switch, the screens and the log.
class TestPanelTest : public ScreenWorld {
protected:
    TestPanelTest() {
        // Must come first, since it creates the scene root that the last line of this constructor
        // writes to.
        BuildAndLoad();
        panelObject = engine::BuildObject(ScenePanel(), nullptr, "Scenes/Main Test");
        // Replaces the empty TestPanel object that the test scene wired in.
        App::BaseScene->test = panelObject;
    }
    TestUi55* Panel() { return panelObject ? panelObject->GetComponent<TestUi55>() : nullptr; }
    void Show() {
        panelObject->SetActive(true);
        // The frame after activation gives the panel time to have its rows in place before a test
        // looks them up.
        Step();
    }
    engine::GameObject* Button(const std::string& label) {
        engine::Transform* found = nullptr;
        // Child 0 of each row is its button, named with the row's label. An unknown label gives
        // null.
        for (engine::Transform* row : Panel()->parent->Children())
            if (row->GetChild(0)->GetGameObject().Name() == label) found = row->GetChild(0);
        return found ? &found->GetGameObject() : nullptr;
    }
    engine::InputField* Field(const std::string& label) {
        engine::GameObject* button = Button(label);
        // Goes up from the button to its row and searches there, so the field belongs to the same
        // row as the button.
        return button ? button->GetTransform().Parent()->GetGameObject().GetComponentInChildren<engine::InputField>()
                      : nullptr;
    }
    // Types `number` into the row's field and presses its button.
    void Press(const std::string& label, const std::string& number) {
        engine::InputField* field = Field(label);
        // Leaves only Press, not the test that called it, so later checks still run with nothing
        // pressed.
        ASSERT_NE(field, nullptr) << label;
        field->SetText(number);
        Panel()->OnClickNoAnction(Button(label));
    }
    std::string ButtonText(const std::string& label) {
        // The label must exist; the button is not checked for null here.
        return Button(label)->GetComponentInChildren<engine::Text>()->GetText();
    }

    engine::GameObject* panelObject = nullptr;
};

TEST_F(TestPanelTest, TheSettingsButtonShowsThePanelWithItsFifteenRowsOneUnderTheOther) {
    Ui()->OpenUI(EUITYPE::UISet);
    UISet55* set = Screen<UISet55>(EUITYPE::UISet);
    ASSERT_NE(set, nullptr);
    Click(set, "btnOpenTest");
    ASSERT_TRUE(panelObject->ActiveInHierarchy());
    TestUi55* panel = Panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->parent->ChildCount(), 15);
    // Starts above any real position, so the first row passes and each later one must lie lower.
    float previousY = 1e9f;
    for (int i = 0; i < 15; ++i) {
        engine::Transform* row = panel->parent->GetChild(i);
        SCOPED_TRACE(panel->config[static_cast<std::size_t>(i)]);
        EXPECT_EQ(row->GetGameObject().Name(), "row" + std::to_string(i));
        EXPECT_EQ(row->GetChild(0)->GetGameObject().Name(), panel->config[static_cast<std::size_t>(i)]);
        EXPECT_EQ(ButtonText(panel->config[static_cast<std::size_t>(i)]), panel->config[static_cast<std::size_t>(i)]);
        EXPECT_NE(Field(panel->config[static_cast<std::size_t>(i)]), nullptr);
        const float y = static_cast<engine::RectTransform*>(row)->AnchoredPosition().y;
        EXPECT_LT(y, previousY) << "each row below the one before";
        previousY = y;
    }
    const engine::Dropdown* dropdown = panel->chooseLanguage.Get();
    ASSERT_NE(dropdown, nullptr);
    // The dropdown has one option per code, so an option's index is also the code's index.
    ASSERT_EQ(dropdown->options.size(), panel->arrLanStr.size());
    EXPECT_EQ(dropdown->options.back().text, "fil");
    EXPECT_EQ(panel->language->GetText(), "multi-" + Localization::curLanguage);

    // Its own buttons fold the body away and back; the settings button hides it all.
    ASSERT_TRUE(panel->content->ActiveSelf());
    panel->ClickByName("btnTest");
    EXPECT_FALSE(panel->content->ActiveSelf());
    // "close" is the button that brings the body back; "btnTest" is the one that folds it.
    panel->ClickByName("close");
    EXPECT_TRUE(panel->content->ActiveSelf());
    Click(set, "btnOpenTest");
    EXPECT_FALSE(panelObject->ActiveSelf());
    Click(set, "btnOpenTest");
    // 15 and not 30: showing the panel a second time adds no rows.
    EXPECT_EQ(panel->parent->ChildCount(), 15) << "shown again, the rows are reused";
}

TEST_F(TestPanelTest, TheLanguageButtonTakesTheNextCodeWrappingAndStartingOverForOthers) {
    Show();
    struct Case {
        const char* from;
        const char* to;
    };
    // "ar" to "fil" is a plain step, "fil" wraps to the first code, and "id" and "hi" have no
    // successor in the list, so they start at "en" too.
    const Case cases[] = {{"en", "es"}, {"ar", "fil"}, {"fil", "en"}, {"id", "en"}, {"hi", "en"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        Localization::curLanguage = c.from;
        Panel()->ClickByName("btnLanguage");
        EXPECT_EQ(Localization::curLanguage, c.to);
        // The choice is also stored, not just set for the running game.
        EXPECT_EQ(engine::Prefs::GetString(Localization::kLanguagePref, ""), c.to);
        EXPECT_EQ(Panel()->language->GetText(), std::string("multi-") + c.to);
    }
}

TEST_F(TestPanelTest, TheDropdownSetsTheLanguageItNames) {
    Show();
    engine::Dropdown* dropdown = Panel()->chooseLanguage.Get();
    dropdown->SetValue(13);  // "ar", through the template's value-changed wiring
    EXPECT_EQ(Localization::curLanguage, "ar");
    EXPECT_EQ(Panel()->language->GetText(), "multi-ar");
    // The choice itself is logged at error level, exactly once, so it would count in a test that
    // watches ErrorCount.
    EXPECT_EQ(sdktest::CountLog("[error] multi-ar"), 1);
}

TEST_F(TestPanelTest, ChoosingALevelSetsItAndOnlyTheReloadingRowBuildsIt) {
    Show();
    GameManager& game = *App::GameManager;
    ASSERT_EQ(Record().level, 0);
    ASSERT_EQ(game.themeColor, 2);  // levels 0 to 9 play in theme 2, 10 to 19 in theme 0

    Press("选关", "12.9");
    // The fraction is dropped, not rounded: 12.9 gives 12.
    EXPECT_EQ(Record().level, 12);
    EXPECT_EQ(game.themeColor, 2) << "the level shown stays until the next load";

    // Moved off 12 first, so that the next check proves this row sets the level as well.
    Record().level = 3;
    Press("选关并从载", "12.9");
    EXPECT_EQ(Record().level, 12);
    // Level 12 lies in the range 10 to 19, so the theme goes from 2 to 0.
    EXPECT_EQ(game.themeColor, 0) << "level 12 was loaded";
    EXPECT_EQ(game.showingDir, dirEunm::font);

    Press("选关", "-4");
    // -4 is raised to 0, and the next button then counts on from there to 1.
    EXPECT_EQ(Record().level, 0) << "a level below 0 is none the record can hold";
    Panel()->ClickByName("btnNext");
    EXPECT_EQ(Record().level, 1);
}

TEST_F(TestPanelTest, LettersInAFieldAreLoggedAndActAsZeroAndEachNumberShowsNextTime) {
    Show();
    Record().jinBi = 100;
    // Errors are counted from here, so anything logged earlier does not matter.
    const int errors = engine::Log::ErrorCount();
    Press("添加金币", "abc");
    EXPECT_EQ(engine::Log::ErrorCount() - errors, 1);
    EXPECT_EQ(sdktest::CountLog("[error] TestUi55: \"abc\" is not a number; 0 is used"), 1);
    // The 0 read from the letters is still added, which leaves the 100 coins as they were.
    EXPECT_EQ(Record().jinBi, 100.0f);
    EXPECT_EQ(Panel()->configDic.at("添加金币"), 0.0f);

    Press("选关", "12x");  // a number followed by letters is no number either
    // Level 0 and not 12: the digits before the letter are not used.
    EXPECT_EQ(Record().level, 0);
    Press("添加金币", "");  // an empty field is 0, without an error
    // "abc" and "12x" make the two errors; the empty field adds none.
    EXPECT_EQ(engine::Log::ErrorCount() - errors, 2);
    Press("添加金币", " 250.5 ");
    // Spaces around the number are accepted, and 100 + 250.5 is exact in a float, so plain
    // equality holds.
    EXPECT_EQ(Record().jinBi, 350.5f);

    EXPECT_EQ(ButtonText("添加金币"), "添加金币") << "the number shows only when the panel is shown again";
    panelObject->SetActive(false);
    Show();
    EXPECT_EQ(ButtonText("添加金币"), "添加金币:250.5");
    // A row that was pressed shows its number even when that is 0, while a row never pressed keeps
    // its bare label.
    EXPECT_EQ(ButtonText("选关"), "选关:0");
    EXPECT_EQ(ButtonText("五星好评"), "五星好评");
}

TEST_F(TestPanelTest, AddedAmountsKeepTheBalancesWithinTheRecordsRange) {
    Show();
    Record().jinBi = 100;
    Press("添加金币", "-500");
    // 100 - 500 would be -400, and the balance stops at 0.
    EXPECT_EQ(Record().jinBi, 0.0f);
    Press("添加金币", "3e38");
    Press("添加金币", "3e38");
    // One 3e38 still fits in a float, but two make 6e38, above the limit of about 3.4e38, so the
    // balance stops at the largest float instead of becoming infinite.
    EXPECT_EQ(Record().jinBi, std::numeric_limits<float>::max());
    Press("添加金币", "-1e39");  // beyond a float: no number
    // The text is read as 0, so the balance does not move; had it been taken as a huge negative
    // number, the balance would have dropped to 0.
    EXPECT_EQ(Record().jinBi, std::numeric_limits<float>::max());
    EXPECT_EQ(sdktest::CountLog("[error] TestUi55: \"-1e39\" is not a number; 0 is used"), 1);

    Record().zuanShi = 20;
    Press("添加钻石", "-50");
    EXPECT_EQ(Record().zuanShi, 0.0);
}

TEST_F(TestPanelTest, TheEconomySwitchsFirstPressForcesTheEconomyOff) {
    Show();
    // The fixture forces the switch off, so it is cleared to start from the unforced state that
    // the first press is about.
    WZManage::isForecOpen.reset();
    Press("网赚开关", "");
    ASSERT_TRUE(WZManage::isForecOpen.has_value());
    EXPECT_FALSE(*WZManage::isForecOpen);
    EXPECT_FALSE(WZManage::wzIsOpen());
    Press("网赚开关", "");
    // From the second press on the row simply flips the forced value: on, then off again.
    EXPECT_TRUE(WZManage::wzIsOpen());
    EXPECT_EQ(Record().arrSelectSkinId.size(), 3u) << "an empty choice of games is filled";
    Press("网赚开关", "");
    EXPECT_FALSE(WZManage::wzIsOpen());
}

TEST_F(TestPanelTest, RowsOpenTheirScreensAndAScreenNotBuiltYetFailsSoftly) {
    Show();
    const float diamonds = Record().zuanShi;
    Press("添加钻石", "7");
    // Checked without a step in between, so the record is credited within the press.
    EXPECT_FLOAT_EQ(Record().zuanShi, diamonds + 7.0f) << "credited through the effect layer";

    struct Row {
        const char* label;
        const char* screen;
    };
    const Row rows[] = {{"钻石抽奖", "UIDiamondMore"}, {"宝箱", "UIBonus"},     {"宝箱打开的奖励", "UICongrats"},
                        {"选择游戏", "UIChooseGame"},  {"大礼包", "UIDiamond"}, {"五星好评", "UIFiveStar"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // The result is dereferenced unchecked, so each name in the table has to be a real EUITYPE
        // name.
        const EUITYPE type = *EUITYPEFromName(row.screen);
        Press(row.label, "3");
        Step();
        EXPECT_NE(Ui()->Registered(type), nullptr);
        // Closed and given a second, so that one row's screen is not still open when the next is
        // pressed.
        Ui()->CloseUI(type);
        Seconds(1);
    }
    // Clears what the rows above logged, so the count below covers the guide alone.
    engine::Log::Reset();
    Press("新手引导", "3");
    EXPECT_TRUE(Shown(EUITYPE::UIGuide));
    EXPECT_EQ(sdktest::CountLog("资源错误"), 0);
    Ui()->CloseUI(EUITYPE::UIGuide);

    Press("同意协议界面", "");
    EXPECT_TRUE(Shown(EUITYPE::UIAgree));
}

TEST_F(TestPanelTest, TheGiftFlightRowStartsTheTutorialFlightRoundTheBox) {
    Show();
    engine::Log::Reset();
    Press("礼包飞行", "");  // no bird in the scene: a warning, nothing else
    EXPECT_EQ(engine::Log::ErrorCount(), 0);

    engine::GameObject* map = engine::GameObject::Create("Map");
    auto* mapManage = map->AddComponent<MapManage55>();
    engine::GameObject* pivot = engine::GameObject::Create("Niao");
    auto* bird = pivot->AddComponent<NiaoGift55>();
    // The flight finds the bird through the map, so the map needs this link before the second
    // press.
    mapManage->niaoCom.Reset(bird);
    // Adding the component has registered the map with the level controller; without that the
    // press would again find no bird.
    ASSERT_EQ(App::GameManager->MapManage, mapManage);
    Press("礼包飞行", "");
    EXPECT_TRUE(bird->isRun);
    EXPECT_TRUE(pivot->ActiveSelf());
    EXPECT_FLOAT_EQ(bird->PivotAngle(), 130.0f) << "the tutorial flight starts at 130 degrees";
    // The world is destroyed before a level controller that the fixture added, so the pointer to
    // this test's map is not left in it.
    App::GameManager->MapManage = nullptr;
}

TEST_F(TestPanelTest, TheSkinTestRowCollectsPiecesOfTheChosenGamesSkins) {
    Show();
    WZManage::isForecOpen = true;
    // Fills the choice of games, which the list of skins on the next line depends on.
    WZManage::CreatorInitSelect();
    const std::vector<std::string> skins = WZManage::GetArrSkinId();
    // Fatal, since with no skins the sum below would be 0 whatever the row did.
    ASSERT_FALSE(skins.empty());
    Press("获取皮肤测试*10", "");
    float pieces = 0.0f;
    // Only the sum is checked, so the test does not depend on which of the skins received the
    // pieces.
    for (const std::string& skin : skins) pieces += Record().dicSkinCount[skin].count;
    EXPECT_GT(pieces, 0.0f);
}

TEST_F(TestPanelTest, AScriptTapsTheFieldTypesANumberAndTapsTheRow) {
    // The test scene has no event system, and the taps here need one to reach the field and the
    // button.
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    Show();
    // Rows count from 0, so row10 is the eleventh, the one labelled 选关.
    ASSERT_TRUE(UiAutomation::Click("TestUi/row10/input"));
    Step(3);
    ASSERT_TRUE(Field("选关")->IsFocused());
    // The text is only queued here; the focused field takes it in the next step, so the focus has
    // to be checked first.
    engine::Input::Current().QueueText("12.9");  // what the script's text action queues
    Step();
    EXPECT_EQ(Field("选关")->GetText(), "12.9");
    // The same row is reached by its button's name this time, not by its number.
    ASSERT_TRUE(UiAutomation::Click("TestUi/选关"));
    StepUntil([] { return App::gameData->level == 12; }, 1.0);
    EXPECT_EQ(Record().level, 12);

    panelObject->SetActive(false);
    // A tap on the hidden panel reports failure and logs one warning instead of pressing anything.
    EXPECT_FALSE(UiAutomation::Click("TestUi/选关"));
    EXPECT_EQ(sdktest::CountLog("[warning] click: the test panel is not shown"), 1);
}

TEST_F(TestPanelTest, UITestOnlyShowsItself) {
    Ui()->OpenUI(EUITYPE::UITest);
    auto* screen = Screen<UITest55>(EUITYPE::UITest);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Shown(EUITYPE::UITest));
}

}  // namespace
}  // namespace screentest
