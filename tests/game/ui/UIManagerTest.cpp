// The screen manager: creating, showing, parking and destroying screens, the visible lists
// per layer and the screen that handles input, the screen root's placement, and the
// screens' automation (state dump member and click action).

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "UIManagerTestSupport.h"
#include "engine/Automation.h"
#include "engine/Camera.h"
#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "ui/UiAutomation.h"

namespace uitest {
namespace {

using Lines = std::vector<std::string>;

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class UIManagerTest : public UiTest {};

// [SECTION] opening

TEST_F(UIManagerTest, CreatesTheScreenOnItsLayerAfterTheCallbackAndOnEnter) {
    // Filled in by the callback because the state it records lasts only for that moment: once
    // OpenUI returns, the screen has a parent and is listed.
    bool outsideLayerAtCallback = false;
    manager->OpenUI(EUITYPE::UIGame, [&](UIBase* ui) {
        static_cast<UiProbeScreen*>(ui)->Note("callback");
        outsideLayerAtCallback =
            ui->GetTransform().Parent() == nullptr && manager->VisibleList(EUILEVELTYPE::Main).empty();
    });
    UiProbeScreen* game = Screen(EUITYPE::UIGame);
    ASSERT_NE(game, nullptr);
    // OpenUI does all of this before it returns, with no frame in between, in this order:
    // callback, OnEnter, OnResume.
    EXPECT_EQ(Take(), (Lines{"UIGame.callback", "UIGame.OnEnter", "UIGame.OnResume"}));
    EXPECT_TRUE(outsideLayerAtCallback);
    EXPECT_EQ(game->GetGameObject().Name(), "UIGame");  // "(Clone)" removed
    EXPECT_EQ(game->GetTransform().Parent(), Layer("MainRoot"));
    EXPECT_EQ(manager->CurrentUI(), game);
    EXPECT_TRUE(game->HandleAble());
}

TEST_F(UIManagerTest, TheParameterFormDeliversTheArrayToInitBeforeOnEnter) {
    // The text is wrapped in std::string on purpose. A bare literal would be stored in the
    // std::any as const char*, and the any_cast to std::string below would throw.
    manager->OpenUI(EUITYPE::UIGame, std::vector<std::any>{7, std::string("seven")});
    UiProbeScreen* game = Screen(EUITYPE::UIGame);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(Take(), (Lines{"UIGame.Init", "UIGame.OnEnter", "UIGame.OnResume"}));
    // ASSERT and not EXPECT, because the next lines index into the array.
    ASSERT_EQ(game->params.size(), 2u);
    EXPECT_EQ(std::any_cast<int>(game->params[0]), 7);
    EXPECT_EQ(std::any_cast<std::string>(game->params[1]), "seven");
}

TEST_F(UIManagerTest, OpeningAShownScreenAgainChangesNothing) {
    manager->OpenUI(EUITYPE::UIGame);
    UiProbeScreen* game = Screen(EUITYPE::UIGame);
    Take();
    bool called = false;
    // Both forms of OpenUI are tried on a screen that is already shown: neither the callback nor
    // the parameters may reach it, and no second copy may appear on the layer.
    manager->OpenUI(EUITYPE::UIGame, [&](UIBase*) { called = true; });
    manager->OpenUI(EUITYPE::UIGame, std::vector<std::any>{1});
    EXPECT_FALSE(called);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(Screen(EUITYPE::UIGame), game);
    EXPECT_TRUE(game->params.empty());
    EXPECT_EQ(Layer("MainRoot")->ChildCount(), 1);
    EXPECT_EQ(VisibleNames(EUILEVELTYPE::Main), Lines{"UIGame"});
    EXPECT_EQ(manager->CurrentUI(), game);
}

TEST_F(UIManagerTest, AMissingTemplateOrScreenBehaviourLogsAnErrorAndOpensNothing) {
    // Two ways for a template to fail: there is none under that name, or it exists but carries no
    // screen behaviour. In the second case an object could be left behind, which the two searches
    // below look for.
    const struct {
        EUITYPE type;
        const char* error;
    } cases[] = {{EUITYPE::UIResult, "资源错误: UIPrefabs/UIResult"},
                 {EUITYPE::UIGift, "资源错误: UIPrefabs/UIGift has no screen behaviour"}};
    for (const auto& c : cases) {
        // Clears the error of the previous row, so each row has to produce its own.
        engine::Log::Reset();
        bool called = false;
        manager->OpenUI(c.type, [&](UIBase*) { called = true; });
        manager->OpenUI(c.type, std::vector<std::any>{1});
        // One frame lets an object marked for destruction go before the world is searched.
        Step();
        EXPECT_FALSE(called) << c.error;
        EXPECT_TRUE(Logged(c.error)) << c.error;
        EXPECT_EQ(world.Find(ToString(c.type)), nullptr) << c.error;
        // An instance carries the "(Clone)" suffix until it is renamed, so a leftover could sit
        // under either name.
        EXPECT_EQ(world.Find(std::string(ToString(c.type)) + "(Clone)"), nullptr) << c.error;
    }
    EXPECT_TRUE(manager->RegisteredTypes().empty());
    EXPECT_EQ(manager->CurrentUI(), nullptr);
}

TEST_F(UIManagerTest, AScreenThatCannotBeCreatedRunsTheContinuationsItWasHanded) {
    // The callbacks a screen would have run on closing run at once, in order; the other
    // parameters are left alone.
    std::vector<std::string> order;
    // Typed as std::function because std::any keeps the exact type it is given. A lambda passed
    // directly would be stored as its own closure type and not be recognised as
    // std::function<void()>.
    const std::function<void()> first = [&] { order.push_back("first"); };
    const std::function<void()> second = [&] { order.push_back("second"); };
    // The int and the empty function sit between the two continuations. Neither may stop the run,
    // and calling the empty one would throw std::bad_function_call.
    manager->OpenUI(EUITYPE::UIDiamondMore, std::vector<std::any>{first, 7, std::function<void()>(), second});
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(Logged("资源错误: UIPrefabs/UIDiamondMore"));
    // A screen that opens keeps its continuations for its own closing.
    manager->OpenUI(EUITYPE::UIGame, std::vector<std::any>{first});
    ASSERT_NE(Screen(EUITYPE::UIGame), nullptr);
    // Still the two entries from the failed opening: a screen that opened must not run the
    // continuation at once.
    EXPECT_EQ(order.size(), 2u);
}

// A class mismatch and a screen that is not open both give nullptr. Asking for the base class
// succeeds, so the check follows inheritance and does not compare exact types.
TEST_F(UIManagerTest, GetComAnswersOnlyForTheScreensClass) {
    manager->OpenUI(EUITYPE::UIGame);
    EXPECT_NE(manager->GetCom<UiProbeScreen>(EUITYPE::UIGame), nullptr);
    EXPECT_NE(manager->GetCom<UIBase>(EUITYPE::UIGame), nullptr);
    EXPECT_EQ(manager->GetCom<UiProbePopup>(EUITYPE::UIGame), nullptr);
    EXPECT_EQ(manager->GetCom<UiProbeScreen>(EUITYPE::UISet), nullptr);
}

// [SECTION] closing

TEST_F(UIManagerTest, AParkedScreenComesBackWithItsStateAndWithoutTheNewParameters) {
    manager->OpenUI(EUITYPE::UIMain, std::vector<std::any>{1});  // out type Hide
    UiProbeScreen* menu = Screen(EUITYPE::UIMain);
    ASSERT_NE(menu, nullptr);
    // A mark on this instance: finding 5 again after reopening proves that the same object came
    // back and not a fresh one, which would start at 0.
    menu->state = 5;
    Take();

    manager->CloseUI(EUITYPE::UIMain);
    EXPECT_EQ(Take(), (Lines{"UIMain.OnPause", "UIMain.OnExit"}));
    EXPECT_EQ(menu->GetTransform().Parent(), Layer("HideRoot"));
    // Parking moves the screen under HideRoot and leaves its own active flag on, so coming back is
    // a matter of the parent and not of SetActive.
    EXPECT_TRUE(menu->GetGameObject().ActiveSelf());
    EXPECT_EQ(Screen(EUITYPE::UIMain), menu);  // still registered
    EXPECT_TRUE(VisibleNames(EUILEVELTYPE::Main).empty());
    EXPECT_EQ(manager->CurrentUI(), nullptr);

    Step();
    manager->OpenUI(EUITYPE::UIMain, std::vector<std::any>{2});
    // Only OnResume: Init and OnEnter belong to the creation of a screen. The new array {2} is
    // therefore dropped, and params below still holds the 1 from the first opening.
    EXPECT_EQ(Take(), Lines{"UIMain.OnResume"});
    EXPECT_EQ(Screen(EUITYPE::UIMain), menu);
    EXPECT_EQ(menu->state, 5);
    ASSERT_EQ(menu->params.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(menu->params[0]), 1);
    EXPECT_EQ(menu->GetTransform().Parent(), Layer("MainRoot"));
    EXPECT_EQ(manager->CurrentUI(), menu);
}

TEST_F(UIManagerTest, AParkedScreenReturnsWithItsPlacementReset) {
    manager->OpenUI(EUITYPE::UIMain);
    UiProbeScreen* menu = Screen(EUITYPE::UIMain);
    auto& rect = static_cast<engine::RectTransform&>(menu->GetTransform());
    // The template's own placement is reset when the screen is first shown.
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(0.0f));
    EXPECT_EQ(rect.SizeDelta(), glm::vec2(0.0f));
    EXPECT_EQ(rect.LocalScale(), glm::vec3(1.0f));

    manager->CloseUI(menu);
    // Each property gets a value far from its default while the screen is parked, so that a single
    // one left out of the reset would show.
    rect.SetAnchoredPosition({12, 34});
    rect.SetSizeDelta({-50, 20});
    rect.SetLocalScale(glm::vec3(0.3f));
    rect.SetLocalEulerAngles({0, 0, 40});
    manager->OpenUI(EUITYPE::UIMain);

    EXPECT_EQ(Screen(EUITYPE::UIMain), menu);
    EXPECT_EQ(rect.Parent(), Layer("MainRoot"));
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(0.0f));
    EXPECT_EQ(rect.SizeDelta(), glm::vec2(0.0f));
    EXPECT_EQ(rect.LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(rect.LocalPosition(), glm::vec3(0.0f));
    // glm takes w first, so this is the identity rotation.
    EXPECT_EQ(rect.LocalRotation(), glm::quat(1, 0, 0, 0));
    // A stretched template fills its layer exactly.
    EXPECT_EQ(rect.GetRect().Size(), static_cast<engine::RectTransform*>(Layer("MainRoot"))->GetRect().Size());
}

TEST_F(UIManagerTest, ADestroyedScreenReopenedInTheSameFrameIsANewObject) {
    manager->OpenUI(EUITYPE::UIGame);
    UiProbeScreen* old = Screen(EUITYPE::UIGame);
    // The Ref reports whether its object still exists, which the raw pointer cannot. It is read
    // after the frame that removes the old screen.
    const engine::Ref<UiProbeScreen> oldRef(old);
    old->state = 9;
    Take();

    manager->CloseUI(EUITYPE::UIGame);
    // No Step comes between closing and opening. The old object is still there, marked as
    // destroying, and the manager must not pick it up again.
    manager->OpenUI(EUITYPE::UIGame);
    UiProbeScreen* fresh = Screen(EUITYPE::UIGame);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fresh->state, 0);
    EXPECT_TRUE(old->GetGameObject().IsDestroying());
    EXPECT_EQ(Take(), (Lines{"UIGame.OnPause", "UIGame.OnExit", "UIGame.OnEnter", "UIGame.OnResume"}));
    // The list holds the new screen alone, though the old object still exists until the end of the
    // frame.
    EXPECT_EQ(manager->VisibleList(EUILEVELTYPE::Main), std::vector<UIBase*>{fresh});

    Step();
    EXPECT_FALSE(oldRef);
    EXPECT_EQ(Screen(EUITYPE::UIGame), fresh);
    EXPECT_EQ(manager->CurrentUI(), fresh);
    // Counted only after the step, since the old child leaves when its destruction is carried out.
    EXPECT_EQ(Layer("MainRoot")->ChildCount(), 1);
}

TEST_F(UIManagerTest, APopupPausesTheMainScreenUntilItCloses) {
    manager->OpenUI(EUITYPE::UIGame);
    UiProbeScreen* game = Screen(EUITYPE::UIGame);
    Take();

    manager->OpenUI(EUITYPE::UISet);  // Pop layer
    // The popup enters before the screen below is paused and resumes after it, so the two never
    // handle input together. Closing mirrors this: the popup pauses, the game resumes, and only
    // then does the popup exit.
    EXPECT_EQ(Take(), (Lines{"UISet.OnEnter", "UIGame.OnPause", "UISet.OnResume"}));
    EXPECT_EQ(manager->CurrentUI(), Screen(EUITYPE::UISet));
    EXPECT_FALSE(game->HandleAble());
    EXPECT_TRUE(game->GetGameObject().ActiveInHierarchy());  // paused screens stay shown

    manager->CloseUI(EUITYPE::UISet);
    EXPECT_EQ(Take(), (Lines{"UISet.OnPause", "UIGame.OnResume", "UISet.OnExit"}));
    EXPECT_EQ(manager->CurrentUI(), game);
    EXPECT_TRUE(game->HandleAble());
}

TEST_F(UIManagerTest, AScreenSwitchedOffByItsOwnCodeLeavesTheListButStaysWhereItIs) {
    manager->OpenUI(EUITYPE::UIGame);
    UiProbeScreen* game = Screen(EUITYPE::UIGame);
    // Switched off directly, without the manager. CloseUI then finds an inactive screen, takes it
    // off the visible list and leaves it at that: no OnExit, no parking, no destruction.
    game->GetGameObject().SetActive(false);
    Take();

    manager->CloseUI(EUITYPE::UIGame);
    EXPECT_EQ(Take(), Lines{"UIGame.OnPause"});  // no OnExit
    EXPECT_TRUE(VisibleNames(EUILEVELTYPE::Main).empty());
    EXPECT_EQ(manager->CurrentUI(), nullptr);
    Step();
    EXPECT_EQ(Screen(EUITYPE::UIGame), game);  // neither destroyed nor forgotten
    EXPECT_EQ(game->GetTransform().Parent(), Layer("MainRoot"));

    // Closing it again: it is in no list any more.
    manager->CloseUI(game);
    EXPECT_TRUE(Logged("RemoveVisibleUIObj UIGame not in VisibleList"));
    EXPECT_EQ(Screen(EUITYPE::UIGame), game);
}

TEST_F(UIManagerTest, ClosingNothingDoesNothing) {
    manager->OpenUI(EUITYPE::UIGame);
    Take();
    manager->CloseUI(EUITYPE::UISet);
    manager->CloseUI(static_cast<UIBase*>(nullptr));
    EXPECT_TRUE(Take().empty());
    // Closing a screen that was never opened, or a null pointer, is accepted in silence, unlike
    // the repeated close in the test above.
    EXPECT_EQ(engine::Log::WarningCount() + engine::Log::ErrorCount(), 0);
    EXPECT_EQ(VisibleNames(EUILEVELTYPE::Main), Lines{"UIGame"});
}

TEST_F(UIManagerTest, AScreenDestroyedBehindTheManagersBackCountsAsAbsent) {
    manager->OpenUI(EUITYPE::UIGame);
    UiProbeScreen* old = Screen(EUITYPE::UIGame);
    // Destroyed through the world, so the manager is not told. Its lookup must answer null at
    // once, before the frame that removes the object.
    world.Destroy(&old->GetGameObject());
    EXPECT_EQ(Screen(EUITYPE::UIGame), nullptr);
    Step();
    Take();
    manager->OpenUI(EUITYPE::UIGame);
    EXPECT_EQ(Take(), (Lines{"UIGame.OnEnter", "UIGame.OnResume"}));
    // Comparing the whole list shows that the dead screen left no stale entry beside the new one.
    EXPECT_EQ(manager->VisibleList(EUILEVELTYPE::Main), std::vector<UIBase*>{Screen(EUITYPE::UIGame)});
}

// [SECTION] identifiers

TEST(EUITYPENames, EveryValueRoundTripsThroughItsName) {
    // Each value goes to its name and back. Two values sharing a name, or one without a name,
    // would break the round trip.
    for (int i = 0; i < kEUITYPECount; ++i) {
        const auto type = static_cast<EUITYPE>(i);
        EXPECT_EQ(EUITYPEFromName(ToString(type)), type) << i;
    }
    for (int i = 0; i < kEUILEVELTYPECount; ++i)
        EXPECT_EQ(EUILEVELTYPEFromName(ToString(static_cast<EUILEVELTYPE>(i))), static_cast<EUILEVELTYPE>(i)) << i;
    EXPECT_STREQ(ToString(EUITYPE::TestUi), "TestUi");
    // These two pin the numbering: a value inserted before either of them shifts it and fails
    // here.
    EXPECT_EQ(static_cast<int>(EUITYPE::UIGift2), 23);
    EXPECT_EQ(static_cast<int>(EUITYPE::UIGuideNiao), 26);
    // One past UIGuideNiao. A number without a name gives an empty string, so callers may use the
    // result without a null check.
    EXPECT_STREQ(ToString(static_cast<EUITYPE>(27)), "");
    EXPECT_EQ(EUITYPEFromName("uigame"), std::nullopt);  // exact case
    EXPECT_EQ(EUIOUTTYPEFromName("Hide"), EUIOUTTYPE::Hide);
}

TEST_F(UIManagerTest, TemplateFieldsReadNamesOrNumbersAndKeepTheDefaultForBadValues) {
    const struct {
        // Held as JSON so that one table can mix names, numbers and a bool. "Top" is no layer
        // name, 9 is out of range and true is the wrong type; all three leave the field at Main
        // and log an error.
        nlohmann::json level;
        EUILEVELTYPE expected;
        bool error;
    } cases[] = {{"Tip", EUILEVELTYPE::Tip, false},
                 {3, EUILEVELTYPE::Tip, false},
                 {"Top", EUILEVELTYPE::Main, true},
                 {9, EUILEVELTYPE::Main, true},
                 {true, EUILEVELTYPE::Main, true}};
    for (const auto& c : cases) {
        engine::Log::Reset();
        engine::Prefab prefab;
        // nlohmann::json reads a brace list made only of key-value pairs as an object and other
        // lists as arrays, so components becomes an array with one object in it. Dropping a pair
        // of braces would change that shape.
        prefab.tree = {{"name", "probe"}, {"components", {{{"type", "UiProbeScreen"}, {"UILevelType", c.level}}}}};
        engine::GameObject* go = engine::Instantiate(prefab);
        EXPECT_EQ(go->GetComponent<UiProbeScreen>()->UILevelType, c.expected) << c.level;
        EXPECT_EQ(engine::Log::ErrorCount() > 0, c.error) << c.level;
        world.Destroy(go);
    }
}

// [SECTION] order within a layer

struct OrderCase {
    const char* name;
    // Its length also decides how many screens are opened: {3, 1} opens UITest with 3 and UIMain
    // with 1, and nothing more.
    std::vector<int> siblingIndices;  // shown in this order, as UITest, UIMain, UIGame, UIGameTop
    // Names from the front of the list to its back; the first one is the screen that must handle
    // input.
    std::vector<std::string> expected;
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class UIManagerOrderTest : public UiTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(UIManagerOrderTest, ScreensAreListedBySiblingIndexAndTheFirstHandlesInput) {
    const EUITYPE types[] = {EUITYPE::UITest, EUITYPE::UIMain, EUITYPE::UIGame, EUITYPE::UIGameTop};
    const OrderCase& c = GetParam();
    // The index is set inside the callback because the screen is not yet on its layer then. Set
    // after OpenUI returned, it would come too late for the insertion.
    for (std::size_t i = 0; i < c.siblingIndices.size(); ++i)
        manager->OpenUI(types[i], [index = c.siblingIndices[i]](UIBase* ui) { ui->SiblingIndex = index; });
    EXPECT_EQ(VisibleNames(EUILEVELTYPE::Main), c.expected);
    ASSERT_NE(manager->CurrentUI(), nullptr);
    EXPECT_EQ(manager->CurrentUI()->GetGameObject().Name(), c.expected.front());
    EXPECT_TRUE(manager->CurrentUI()->HandleAble());
}

// The last row step by step: UITest(3); UIMain(1) goes before it; UIGame(2) goes between them;
// UIGameTop(2) goes before its equal, UIGame. The list is not simply sorted, though: an index
// above all the others goes to the front, so {3, 1, 4} ends as 4, 1, 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, UIManagerOrderTest,
    ::testing::Values(OrderCase{"EqualIndexLastShownFirst", {1, 1}, {"UIMain", "UITest"}},
                      OrderCase{"LowerIndexGoesBefore", {3, 1}, {"UIMain", "UITest"}},
                      OrderCase{"HigherThanAllGoesToTheFront", {1, 3}, {"UIMain", "UITest"}},
                      OrderCase{"BetweenIsInsertedBetween", {3, 1, 2}, {"UIMain", "UIGame", "UITest"}},
                      OrderCase{"BeyondTheLastGoesToTheFront", {3, 1, 4}, {"UIGame", "UIMain", "UITest"}},
                      OrderCase{
                          "EqualToTheMiddleGoesBeforeIt", {3, 1, 2, 2}, {"UIMain", "UIGameTop", "UIGame", "UITest"}}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

// Opened from the highest layer down, so the screen shown last is on the lowest one. If the latest
// screen won instead of the highest layer, UIGame would be current.
TEST_F(UIManagerTest, TheHighestNonEmptyLayerHandlesInput) {
    manager->OpenUI(EUITYPE::UISet);           // Pop
    manager->OpenUI(EUITYPE::UISkinExchange);  // Middle
    manager->OpenUI(EUITYPE::UIGame);          // Main
    EXPECT_EQ(manager->CurrentUI(), Screen<UIBase>(EUITYPE::UISet));
    manager->CloseUI(EUITYPE::UISet);
    EXPECT_EQ(manager->CurrentUI(), Screen<UIBase>(EUITYPE::UISkinExchange));
}

// [SECTION] screen root

struct RootCase {
    // Each row builds a second screen root with or without a camera and a Tip layer, and names the
    // parent that a Tip screen must end up under.
    const char* name;
    bool camera;
    bool tipRoot;
    const char* expectedParent;  // of a Tip screen
};
void PrintTo(const RootCase& c, std::ostream* os) { *os << c.name; }

class UIRootPlacementTest : public UiTest, public ::testing::WithParamInterface<RootCase> {};

TEST_P(UIRootPlacementTest, AScreenWithoutItsLayerRootGoesUnderTheScreenRoot) {
    const RootCase& c = GetParam();
    engine::GameObject* other = engine::GameObject::Create("OtherRoot", nullptr, true);
    if (c.camera) engine::GameObject::Create("UICamera", &other->GetTransform())->AddComponent<engine::Camera>();
    if (c.tipRoot) engine::GameObject::Create("TipRoot", &other->GetTransform(), true);
    // Added after the children exist, because Init looks for the camera and the layer roots
    // beneath this object.
    auto* otherRoot = other->AddComponent<UIRoot>();
    otherRoot->Init();
    // An exact match in both directions: the message must appear without a camera and must not
    // appear with one.
    EXPECT_EQ(Logged("找不到UI相机"), !c.camera);
    EXPECT_EQ(otherRoot->GetUICamera() != nullptr, c.camera);

    manager->OpenUI(EUITYPE::UIGame);
    UIBase* game = Screen(EUITYPE::UIGame);
    otherRoot->ShowUI(game, 2);
    EXPECT_EQ(game->SiblingIndex, 2);
    // The same screen is shown twice. The first call checks that the index passed in is stored;
    // then the layer is changed, and the second call has to move the screen to the parent for Tip.
    game->UILevelType = EUILEVELTYPE::Tip;
    otherRoot->ShowUI(game);
    EXPECT_EQ(game->GetTransform().Parent()->GetGameObject().Name(), c.expectedParent);
    // The game screen hangs somewhere under this object by now, so it goes with it.
    world.Destroy(other);
}

// In the last row TipRoot exists and is still not used: without a camera the screen falls back to
// the root itself, as it does when the layer is missing.
INSTANTIATE_TEST_SUITE_P(Cases, UIRootPlacementTest,
                         ::testing::Values(RootCase{"WithLayer", true, true, "TipRoot"},
                                           RootCase{"LayerMissing", true, false, "OtherRoot"},
                                           RootCase{"NoCameraNoLayers", false, true, "OtherRoot"}),
                         [](const ::testing::TestParamInfo<RootCase>& info) { return std::string(info.param.name); });

TEST_F(UIManagerTest, TheCameraComesFromTheScreenRoot) {
    ASSERT_NE(manager->UICamera(), nullptr);
    EXPECT_EQ(manager->UICamera()->GetGameObject().Name(), "UICamera");
}

// [SECTION] automation

TEST_F(UIManagerTest, TheDumpListsRegisteredVisibleAndCurrentScreens) {
    // Every layer has its key even when it is empty, and no current screen is written as "" and
    // not as null, so a reader of the dump can rely on the shape.
    EXPECT_EQ(UiAutomation::Screens(), nlohmann::json::parse(R"({"registered": [],
        "visible": {"Hide": [], "Main": [], "Middle": [], "Tip": [], "Pop": []}, "current": ""})"));
    manager->OpenUI(EUITYPE::UIMain);
    manager->OpenUI(EUITYPE::UIGame);
    manager->OpenUI(EUITYPE::UISet);
    manager->CloseUI(EUITYPE::UIMain);  // parked: registered, not visible
    // Read through the engine's automation by member name, where the first check called
    // UiAutomation directly, so this also covers the registration of "screens".
    EXPECT_EQ(engine::automation::DumpMember("screens", nullptr), nlohmann::json::parse(R"({
        "registered": ["UIMain", "UIGame", "UISet"],
        "visible": {"Hide": [], "Main": ["UIGame"], "Middle": [], "Tip": [], "Pop": ["UISet"]},
        "current": "UISet"})"));
}

TEST_F(UIManagerTest, ClickTapsTheNamedObjectOfTheScreen) {
    manager->OpenUI(EUITYPE::UIGame);
    Step();
    Take();
    // A target is the screen's name followed by a bare object name or by the full path. Both must
    // reach the same button.
    for (const char* target : {"UIGame/btnMenu", "UIGame/top/btnMenu"}) {
        EXPECT_TRUE(engine::automation::RunAction("click", {{"click", target}})) << target;
        Advance(0.3);  // the tap, then the press animation
        EXPECT_EQ(Take(), Lines{"UIGame.MyClick btnMenu"}) << target;
    }
}

TEST_F(UIManagerTest, ClickWarnsAndGoesOnForWhatCannotBeTapped) {
    manager->OpenUI(EUITYPE::UIGame);
    manager->OpenUI(EUITYPE::UIMain);
    manager->CloseUI(EUITYPE::UIMain);
    Take();
    // In order: no such object, an object that is there but hidden, a screen that was never
    // opened, a screen that is parked, and a name that is no screen at all.
    for (const char* target : {"UIGame/nothing", "UIGame/btnHidden", "UISet/btnMenu", "UIMain", "NoSuchScreen/x"}) {
        engine::Log::Reset();
        EXPECT_FALSE(UiAutomation::Click(target)) << target;
        // Exactly one warning per target: the click reports the problem and returns false, and the
        // loop goes on.
        EXPECT_EQ(engine::Log::WarningCount(), 1) << target;
    }
    // Long enough for a tap and its press animation, so a click that got through despite the
    // warning would be in the journal by now.
    Advance(0.3);
    EXPECT_TRUE(Take().empty());
}

TEST_F(UIManagerTest, ClickRefusesAButtonScaledToNothingRatherThanTapBeneathIt) {
    manager->OpenUI(EUITYPE::UIGame);
    Step();
    Take();
    engine::Transform* button = manager->Registered(EUITYPE::UIGame)->GetTransform().Find("top/btnMenu");
    ASSERT_NE(button, nullptr);
    // Zero in x and y leaves the button no area to hit, though it is still active and found by its
    // path. A tap sent to its position would land on whatever lies beneath.
    button->SetLocalScale({0.0f, 0.0f, 1.0f});
    engine::Log::Reset();
    EXPECT_FALSE(UiAutomation::Click("UIGame/top/btnMenu"));
    EXPECT_EQ(engine::Log::WarningCount(), 1);
    Advance(0.3);
    EXPECT_TRUE(Take().empty());
    // A small scale is enough. The refusal is about having no area, not about being short of full
    // size.
    button->SetLocalScale({0.2f, 0.2f, 1.0f});  // on its way back: a tap reaches it
    EXPECT_TRUE(UiAutomation::Click("UIGame/top/btnMenu"));
    Advance(0.3);
    EXPECT_EQ(Take(), Lines{"UIGame.MyClick btnMenu"});
}

}  // namespace
}  // namespace uitest
