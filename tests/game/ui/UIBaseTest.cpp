// The screen base: the click guards and the press animation, the popup and page
// animations with the shared play-animation counter, greying buttons and counting a text up.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "UIManagerTestSupport.h"
#include "core/App.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/Text.h"
#include "puzzle/GameManager.h"

namespace uitest {
namespace {

using Lines = std::vector<std::string>;
// SecondsUntil turns its count of steps into seconds with this. The timing checks allow 1.5 of it
// either way, so a result one frame early or late passes and one two frames off does not.
constexpr double kFrame = 1.0 / 60.0;

class UIBaseTest : public UiTest {
protected:
    // App::GameManager is set to a bare pointer while gm keeps the ownership, so the global must
    // not outlive this fixture.
    UIBaseTest() : gm(std::make_unique<GameManager>()) { App::GameManager = gm.get(); }
    // The body runs before gm is destroyed, so the global is already null when the object goes and
    // stays null while the UiTest part is torn down.
    ~UIBaseTest() override { App::GameManager = nullptr; }

    // Seconds of game time, in whole frames, until pred holds (checked after each frame);
    // -1 when it does not within `limit`.
    double SecondsUntil(const std::function<bool()>& pred, double limit = 5.0) {
        // pred is first asked after one step, so the smallest answer is one frame and never 0.
        // That is why callers compare with std::max(expected, kFrame). The default limit of 5.0
        // gives 300 steps.
        for (int frame = 1; frame <= static_cast<int>(limit * 60.0); ++frame) {
            Step();
            if (pred()) return frame * kFrame;
        }
        // No expected time comes near -1, so a condition that never holds fails the EXPECT_NEAR of
        // the caller instead of needing a check of its own.
        return -1.0;
    }
    // The path is relative to the screen's own transform, and an unknown path gives nullptr. Tests
    // that dereference the result directly depend on the probe template having that part.
    engine::GameObject* Object(UIBase* screen, const char* path) const {
        engine::Transform* t = screen->GetTransform().Find(path);
        return t ? &t->GetGameObject() : nullptr;
    }
    static float ScaleOf(engine::GameObject* go) { return go->GetTransform().LocalScale().x; }

    std::unique_ptr<GameManager> gm;
};

// [SECTION] clicks

struct GuardCase {
    const char* name;
    // Seconds handed to SetInterval; 0 means the setter is not called at all. The 5.0 used below
    // outlasts the two clicks of 0.3 s each.
    float interval;
    bool playing;
    // Written to the screen's uiBtnIsPrass before each click, unlike the two conditions above,
    // which are set once for both.
    bool pressing;
    const char* refusal;  // the guard that refuses, or nullptr
};
// GoogleTest finds this overload through the argument's namespace and prints the case name in a
// failure instead of the raw bytes of the struct.
void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.name; }

class UIBaseGuardTest : public UIBaseTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(UIBaseGuardTest, BothClickEntriesObeyTheGuardsInOrder) {
    const GuardCase& c = GetParam();
    manager->OpenUI(EUITYPE::UIGame);
    UiProbeScreen* game = Screen(EUITYPE::UIGame);
    engine::GameObject* button = Object(game, "top/btnMenu");
    // Member pointers let one loop put both entries through the same checks. The string beside
    // each only labels failures.
    const std::vector<std::pair<const char*, void (BaseUI::*)(engine::GameObject*)>> entries = {
        {"OnClick", &BaseUI::OnClick}, {"OnClickNoAnction", &BaseUI::OnClickNoAnction}};
    if (c.interval > 0.0f) gm->SetInterval(c.interval);
    if (c.playing) gm->SetPlayAnction(true);
    for (const auto& [entry, click] : entries) {
        // Set again for each entry, so the second one starts from the state the case asks for and
        // not from what the first click left.
        game->uiBtnIsPrass = c.pressing;
        // Without the reset, a refusal logged for the first entry would still be found when the
        // second is checked.
        engine::Log::Reset();
        Take();
        (game->*click)(button);
        runtime.Step(0.3);  // one frame past the press animation; the lock stays above 0
        if (c.refusal) {
            EXPECT_TRUE(Take().empty()) << entry;
            // Exactly one guard may appear in the log. With all three conditions set, only
            // uiBtnIsPrass is expected, which shows both the order and that the first refusal ends
            // the click.
            for (const char* guard : {"uiBtnIsPrass", "interval", "isPlayAnction"})
                EXPECT_EQ(Logged(guard), std::string(guard) == c.refusal) << entry << " " << guard;
        } else {
            EXPECT_EQ(Take(), Lines{"UIGame.MyClick btnMenu"}) << entry;
            EXPECT_FALSE(game->uiBtnIsPrass) << entry;
        }
    }
}

// The first four rows try no condition and then each one alone; the last two overlap them to fix
// the order: press, then lock, then running animation. The names become part of the test names, so
// they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Cases, UIBaseGuardTest,
                         ::testing::Values(GuardCase{"Free", 0.0f, false, false, nullptr},
                                           GuardCase{"PressRunning", 0.0f, false, true, "uiBtnIsPrass"},
                                           GuardCase{"InputLocked", 5.0f, false, false, "interval"},
                                           GuardCase{"AnimationRunning", 0.0f, true, false, "isPlayAnction"},
                                           GuardCase{"PressWinsOverTheOthers", 5.0f, true, true, "uiBtnIsPrass"},
                                           GuardCase{"LockWinsOverAnimation", 5.0f, true, false, "interval"}),
                         [](const ::testing::TestParamInfo<GuardCase>& info) { return std::string(info.param.name); });

// Two screens are opened on one manager so that a press running on the first can be held against a
// click on the second. Time runs to 0.1 s, where both new clicks are made, and then to 0.45 s,
// when both accepted presses are over.
TEST_F(UIBaseTest, APressAnimatesThenDispatchesOnceAndThePressFlagIsPerScreen) {
    manager->OpenUI(EUITYPE::UIGame);
    manager->OpenUI(EUITYPE::UIMain);
    UiProbeScreen* game = Screen(EUITYPE::UIGame);
    UiProbeScreen* menu = Screen(EUITYPE::UIMain);
    engine::GameObject* button = Object(game, "top/btnMenu");
    // Take hands over the journal and empties it. Here it drops the lines written while opening,
    // so the later checks see clicks only.
    Take();

    game->OnClick(button);
    Advance(0.1);
    // The button is caught while shrunk. The tolerance covers the exact frame at which the
    // animation is sampled.
    EXPECT_NEAR(ScaleOf(button), 0.94f, 0.01f);
    EXPECT_TRUE(Take().empty());  // not before the animation ends
    game->OnClick(button);        // refused: this screen's press still runs
    EXPECT_TRUE(Logged("uiBtnIsPrass"));
    // The clicked object is the screen's own root, which is why the journal line below names
    // UIMain twice.
    menu->OnClick(&menu->GetGameObject());  // another screen: accepted
    Advance(0.35);
    // One line per screen: the refused second click on the game screen must not be queued and
    // dispatched later.
    EXPECT_EQ(Take(), (Lines{"UIGame.MyClick btnMenu", "UIMain.MyClick UIMain"}));
    EXPECT_FLOAT_EQ(ScaleOf(button), 1.0f);

    game->OnClick(button);  // the flag is clear again
    Advance(0.25);
    EXPECT_EQ(Take(), Lines{"UIGame.MyClick btnMenu"});
}

TEST_F(UIBaseTest, AnUnhandledTagIsLoggedByTheBase) {
    manager->OpenUI(EUITYPE::UISkinExchange);
    // The tag matches no case of the probe page, so it falls through to the base, whose log text
    // contains the tag itself.
    Screen<UiProbePage>(EUITYPE::UISkinExchange)->ClickByName("btnNowhere");
    EXPECT_TRUE(Logged("点击了btnNowhere未处理"));
}

// [SECTION] popups

TEST_F(UIBaseTest, APopupWithEveryPartOpensInItsOrder) {
    // The checks follow one opening along a running clock: 0, 0.55, 0.65, 1.75, 1.9 and 3.1 s.
    // They close in on two moments from both sides, 0.6 s when the title is done and 1.8 s when
    // the decline button starts, the same figures as in the EveryPart row further down.
    manager->OpenUI(EUITYPE::UIAgree);
    UiProbePopup* popup = Screen<UiProbePopup>(EUITYPE::UIAgree);
    // ASSERT leaves the test here on a null popup; everything after it dereferences the pointer.
    ASSERT_NE(popup, nullptr);
    engine::GameObject* title = Object(popup, "title");
    engine::GameObject* panel = Object(popup, "content");
    engine::GameObject* doubleBtn = Object(popup, "content/doubleBtn");
    engine::GameObject* nothanks = Object(popup, "content/nothanksBtn");
    const auto* titleGroup = title->GetComponent<engine::CanvasGroup>();
    const engine::Image* mask = popup->mask.Get();
    engine::Material& sparks = *Object(popup, "liZi/sparks")->GetComponent<engine::ParticleSystem>()->OwnMaterial();
    ASSERT_NE(titleGroup, nullptr);
    // No frame has run yet, so these are the poses set by the opening call itself. If they were
    // applied a frame later, the popup would show at full size first.
    EXPECT_TRUE(gm->isPlayAnction());
    EXPECT_FLOAT_EQ(titleGroup->alpha, 0.0f);
    EXPECT_FLOAT_EQ(ScaleOf(title), 2.5f);
    EXPECT_FLOAT_EQ(ScaleOf(panel), 0.0f);
    EXPECT_FLOAT_EQ(ScaleOf(doubleBtn), 0.0f);
    EXPECT_FLOAT_EQ(ScaleOf(nothanks), 0.0f);
    EXPECT_EQ(mask->color, (engine::Color{0, 0, 0, 0}));
    EXPECT_FLOAT_EQ(sparks.GetColor("_TintColor").a, 0.0f);

    Advance(0.55);
    EXPECT_TRUE(gm->isPlayAnction());
    EXPECT_FLOAT_EQ(ScaleOf(panel), 0.0f);  // the panel waits for the title
    Advance(0.1);                           // 0.65 s
    // The counter falls once the title is in place, while the panel and the buttons are still
    // growing, so clicks are accepted before the popup has finished moving.
    EXPECT_FALSE(gm->isPlayAnction());
    EXPECT_GT(ScaleOf(panel), 0.0f);
    EXPECT_GT(ScaleOf(doubleBtn), 0.0f);
    Advance(1.1);  // 1.75 s: the decline button waits for the doubling button
    EXPECT_FLOAT_EQ(ScaleOf(nothanks), 0.0f);
    Advance(0.15);  // 1.9 s
    EXPECT_GT(ScaleOf(nothanks), 0.0f);
    Advance(1.2);  // 3.1 s: everything in place
    EXPECT_FLOAT_EQ(ScaleOf(title), 1.0f);
    EXPECT_FLOAT_EQ(titleGroup->alpha, 1.0f);
    EXPECT_FLOAT_EQ(ScaleOf(panel), 1.0f);
    EXPECT_FLOAT_EQ(ScaleOf(doubleBtn), 1.0f);
    EXPECT_FLOAT_EQ(ScaleOf(nothanks), 1.0f);
    // The mask ends at 0.9 and not fully opaque, and the particle tint at 100/255, about 0.39.
    // Both started from 0.
    EXPECT_FLOAT_EQ(mask->color.a, 0.9f);
    EXPECT_NEAR(sparks.GetColor("_TintColor").a, 100.0f / 255.0f, 1e-5f);
}

// One row per popup with a different set of parts. The two times are measured on two separate
// openings, because the one started by OpenUI offers no callback to watch.
struct OpenCase {
    const char* name;
    EUITYPE type;
    // The moment isPlayAnction turns false. 0.0 stands for "at once", which SecondsUntil can
    // report as one frame at the earliest.
    double clicksAllowedAt;  // seconds after the opening starts
    // The moment the function given to OpenAni runs. It may lie well after clicks are allowed: 1.8
    // against 0.6 s when every part is present.
    double callbackAt;
};
void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }

class UIBaseOpenTest : public UIBaseTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(UIBaseOpenTest, MissingPartsTakeNoTime) {
    const OpenCase& c = GetParam();
    manager->OpenUI(c.type);
    UiProbePopup* popup = Screen<UiProbePopup>(c.type);
    ASSERT_NE(popup, nullptr);
    // With 0.6 s expected, the window is 0.575 to 0.625 s, so frames 35 to 37 pass. With 0.0
    // expected, the target becomes one frame and frames 1 and 2 pass.
    EXPECT_NEAR(SecondsUntil([&] { return !gm->isPlayAnction(); }), std::max(c.clicksAllowedAt, kFrame), 1.5 * kFrame);
    // Lets the automatic opening run out completely, so that the second one below starts from a
    // popup at rest with the counter down.
    Advance(3.5);

    // The callback's moment, on an opening started by hand.
    bool called = false;
    popup->OpenAni([&] { called = true; });
    EXPECT_TRUE(gm->isPlayAnction());
    EXPECT_NEAR(SecondsUntil([&] { return called; }), std::max(c.callbackAt, kFrame), 1.5 * kFrame);
    EXPECT_FALSE(gm->isPlayAnction());
}

// Without reward buttons there is no later stage to wait for, so the callback comes with the end
// of the title at 0.6 s. Without a title as well, both moments fall to the start.
INSTANTIATE_TEST_SUITE_P(Cases, UIBaseOpenTest,
                         ::testing::Values(OpenCase{"EveryPart", EUITYPE::UIAgree, 0.6, 1.8},
                                           OpenCase{"NoRewardButtons", EUITYPE::UIBonus, 0.6, 0.6},
                                           OpenCase{"PanelOnly", EUITYPE::UIDiamond, 0.0, 0.0}),
                         [](const ::testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

TEST_F(UIBaseTest, APopupClosesThroughTheManagerAfterItsAnimationAndThenCallsBack) {
    manager->OpenUI(EUITYPE::UIAgree);
    UiProbePopup* popup = Screen<UiProbePopup>(EUITYPE::UIAgree);
    Advance(3.1);
    Take();
    engine::GameObject* extra = Object(popup, "content/extra");
    bool closedBeforeCallback = false;
    // The callback writes to the same journal as the screen, which fixes its place after OnExit,
    // and asks the manager whether the popup is already unregistered at that moment.
    popup->CloseAni([&] {
        Journal().push_back("cb");
        closedBeforeCallback = manager->Registered(EUITYPE::UIAgree) == nullptr;
    });
    EXPECT_TRUE(gm->isPlayAnction());
    // These parts are switched off by the CloseAni call itself, with no frame in between, while
    // the extra child stays until some point between 0.25 and 0.35 s.
    for (const char* part : {"title", "content/doubleBtn", "content/nothanksBtn"})
        EXPECT_FALSE(Object(popup, part)->ActiveSelf()) << part;
    Advance(0.25);
    EXPECT_TRUE(extra->ActiveSelf());
    EXPECT_LT(popup->GetGameObject().GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
    Advance(0.1);  // 0.35 s
    EXPECT_FALSE(extra->ActiveSelf());
    EXPECT_LT(ScaleOf(Object(popup, "content")), 1.0f);
    Advance(0.05);  // 0.4 s
    EXPECT_EQ(manager->Registered(EUITYPE::UIAgree), popup);
    EXPECT_TRUE(gm->isPlayAnction());
    Advance(0.1);  // 0.5 s
    EXPECT_EQ(manager->Registered(EUITYPE::UIAgree), nullptr);
    EXPECT_FALSE(gm->isPlayAnction());
    EXPECT_TRUE(closedBeforeCallback);
    EXPECT_EQ(Take(), (Lines{"UIAgree.OnPause", "UIAgree.OnExit", "cb"}));
}

TEST_F(UIBaseTest, APageFadesAndBouncesInAndClosesAfterGrowing) {
    manager->OpenUI(EUITYPE::UISkinExchange);
    UiProbePage* page = Screen<UiProbePage>(EUITYPE::UISkinExchange);
    const auto* group = page->GetGameObject().GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    engine::GameObject* content = Object(page, "content");
    EXPECT_TRUE(gm->isPlayAnction());
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    // The target is 31 frames, 0.5 s plus one, so frames 30 to 32 pass. The alpha and scale checks
    // after it then see the finished pose.
    EXPECT_NEAR(SecondsUntil([&] { return !gm->isPlayAnction(); }), 0.5 + kFrame, 1.5 * kFrame);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_FLOAT_EQ(ScaleOf(content), 1.0f);

    bool closedBeforeCallback = false;
    float scaleAtClose = 0.0f;
    // The scale has to be read inside the callback: by the time the checks below run, content has
    // been destroyed together with the page.
    page->CloseAni([&] {
        closedBeforeCallback = manager->Registered(EUITYPE::UISkinExchange) == nullptr;
        scaleAtClose = ScaleOf(content);  // the object goes at the end of this frame
    });
    EXPECT_TRUE(gm->isPlayAnction());
    Advance(0.45);
    EXPECT_EQ(manager->Registered(EUITYPE::UISkinExchange), page);
    Advance(0.1);
    EXPECT_EQ(manager->Registered(EUITYPE::UISkinExchange), nullptr);
    // A closing page grows to 1.2 before it goes, where a popup's panel shrinks below 1.
    EXPECT_FLOAT_EQ(scaleAtClose, 1.2f);
    EXPECT_FALSE(gm->isPlayAnction());
    EXPECT_TRUE(closedBeforeCallback);
}

// The play-animation counter is shared by all screens through the one GameManager. A raise left
// behind by an interrupted animation would keep the isPlayAnction guard refusing clicks
// everywhere.
struct InterruptCase {
    const char* name;
    // Receives both the manager and the screen, so a row can either close the screen or switch its
    // object off without the manager knowing.
    std::function<void(UIManager&, UIBase&)> interrupt;
    EUITYPE type;
    bool closing;  // interrupt the closing animation (else the opening one)
};
void PrintTo(const InterruptCase& c, std::ostream* os) { *os << c.name; }

class UIBaseInterruptTest : public UIBaseTest, public ::testing::WithParamInterface<InterruptCase> {};

TEST_P(UIBaseInterruptTest, AnAnimationCutShortStillLowersTheCounter) {
    const InterruptCase& c = GetParam();
    manager->OpenUI(c.type);
    UIBase* screen = Screen<UIBase>(c.type);
    if (c.closing) {
        // The opening must be over first; otherwise the raised counter seen below could come from
        // it and not from the closing.
        Advance(3.1);
        // A screen is a popup or a page, so one of the two casts gives null and is skipped. No
        // callback is needed here and a null one is passed.
        if (auto* popup = dynamic_cast<UIBaseAni55*>(screen)) popup->CloseAni(nullptr);
        if (auto* page = dynamic_cast<UIBaseAniFull55*>(screen)) page->CloseAni(nullptr);
        // Short of both closings, which take more than 0.4 s, so the interruption lands in the
        // middle. The opening row skips this block and is interrupted before a single frame has
        // run.
        Advance(0.1);
    }
    EXPECT_TRUE(gm->isPlayAnction());
    c.interrupt(*manager, *screen);
    Advance(1.0);
    EXPECT_FALSE(gm->isPlayAnction());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UIBaseInterruptTest,
    ::testing::Values(InterruptCase{"PopupDestroyedWhileClosing",
                                    [](UIManager& m, UIBase&) { m.CloseUI(EUITYPE::UIAgree); }, EUITYPE::UIAgree, true},
                      InterruptCase{"PopupSwitchedOffWhileClosing",
                                    [](UIManager&, UIBase& s) { s.GetGameObject().SetActive(false); }, EUITYPE::UIAgree,
                                    true},
                      InterruptCase{"PageSwitchedOffBeforeItsFadeStarts",
                                    [](UIManager&, UIBase& s) { s.GetGameObject().SetActive(false); },
                                    EUITYPE::UISkinExchange, false},
                      InterruptCase{"PageDestroyedWhileClosing",
                                    [](UIManager& m, UIBase&) { m.CloseUI(EUITYPE::UISkinExchange); },
                                    EUITYPE::UISkinExchange, true}),
    [](const ::testing::TestParamInfo<InterruptCase>& info) { return std::string(info.param.name); });

// The eight rows below are the full product of popup or page, opening or closing, and destroyed or
// switched off.
struct CutShortCase {
    const char* name;
    EUITYPE type;
    bool closing;  // cut the closing animation short (else the opening one)
    bool destroy;  // closed through the manager (destroyed), else switched off
};
void PrintTo(const CutShortCase& c, std::ostream* os) { *os << c.name; }

class UIBaseCutShortTest : public UIBaseTest, public ::testing::WithParamInterface<CutShortCase> {};

// The animations' callbacks are the screen's delayed work: once the screen is gone or
// switched off, none of them runs, whether a routine or a tween's completion carries it.
TEST_P(UIBaseCutShortTest, AnAnimationCutShortNeverCallsBack) {
    const CutShortCase& c = GetParam();
    manager->OpenUI(c.type);
    UIBase* screen = Screen<UIBase>(c.type);
    // Ends the opening started by OpenUI, so the animation started below is the only one running
    // and the only one that carries the callback.
    Advance(3.5);
    bool called = false;
    const auto cb = [&called] { called = true; };
    auto* popup = dynamic_cast<UIBaseAni55*>(screen);
    auto* page = dynamic_cast<UIBaseAniFull55*>(screen);
    // Guards the conditional calls below, which fall back to page without testing it when popup is
    // null.
    ASSERT_TRUE(popup || page);
    if (c.closing) {
        popup ? popup->CloseAni(cb) : page->CloseAni(cb);
    } else {
        popup ? popup->OpenAni(cb) : page->OpenAni(cb);
    }
    Advance(0.1);
    if (c.destroy) {
        manager->CloseUI(c.type);
    } else {
        screen->GetGameObject().SetActive(false);
    }
    // Longer than any of these animations needs in full, so a callback that had survived the cut
    // would have run by now.
    Advance(3.5);
    EXPECT_FALSE(called);
    EXPECT_FALSE(gm->isPlayAnction());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UIBaseCutShortTest,
    ::testing::Values(CutShortCase{"PopupOpeningSwitchedOff", EUITYPE::UIAgree, false, false},
                      CutShortCase{"PopupOpeningDestroyed", EUITYPE::UIAgree, false, true},
                      CutShortCase{"PopupClosingSwitchedOff", EUITYPE::UIAgree, true, false},
                      CutShortCase{"PopupClosingDestroyed", EUITYPE::UIAgree, true, true},
                      CutShortCase{"PageOpeningSwitchedOff", EUITYPE::UISkinExchange, false, false},
                      CutShortCase{"PageOpeningDestroyed", EUITYPE::UISkinExchange, false, true},
                      CutShortCase{"PageClosingSwitchedOff", EUITYPE::UISkinExchange, true, false},
                      CutShortCase{"PageClosingDestroyed", EUITYPE::UISkinExchange, true, true}),
    [](const ::testing::TestParamInfo<CutShortCase>& info) { return std::string(info.param.name); });

// [SECTION] helpers

TEST_F(UIBaseTest, SetStateGreysImagesAndOnlyOptionallyTexts) {
    manager->OpenUI(EUITYPE::UIGame);
    UiProbeScreen* game = Screen(EUITYPE::UIGame);
    engine::GameObject* button = Object(game, "top/btnMenu");
    auto* label = engine::GameObject::Create("label", &button->GetTransform(), true)->AddComponent<engine::Text>();
    auto* hiddenImage = engine::GameObject::Create("off", &button->GetTransform(), true)->AddComponent<engine::Image>();
    // Switched off before the first SetState call, so that its untouched material shows inactive
    // children being passed over.
    hiddenImage->GetGameObject().SetActive(false);
    auto* image = button->GetComponent<engine::Image>();
    auto* click = button->GetComponent<engine::Button>();
    // A graphic that is not greyed may have no material at all, so the pointer is tested before
    // the shader name.
    auto isGray = [](const engine::Graphic* g) { return g->material && g->material->shader == "gray"; };

    game->SetState(&button->GetTransform(), true, false);
    EXPECT_FALSE(click->interactable);
    EXPECT_TRUE(isGray(image));
    EXPECT_FALSE(isGray(label));
    EXPECT_EQ(hiddenImage->material, nullptr);  // only active ones change

    game->SetState(&button->GetTransform(), true, true);
    EXPECT_TRUE(isGray(label));

    // Undoing clears the material to null instead of putting another one in its place, and makes
    // the button interactable again.
    game->SetState(&button->GetTransform(), false, true);
    EXPECT_TRUE(click->interactable);
    EXPECT_EQ(image->material, nullptr);
    EXPECT_EQ(label->material, nullptr);
}

TEST_F(UIBaseTest, JumpScoreEffectShowsTheValueRoundedUp) {
    manager->OpenUI(EUITYPE::UIGame);
    UiProbeScreen* game = Screen(EUITYPE::UIGame);
    auto* text = engine::GameObject::Create("score", &game->GetTransform(), true)->AddComponent<engine::Text>();
    text->SetText("before");
    std::vector<float> values;
    int completed = 0;
    // The text counts from 0 to 7.5 in 1 s after a delay of 0.5 s, so it ends at 1.5 s. The checks
    // fall at 0.4 s in the delay, 0.7 s on the way, and 1.7 s after the end.
    game->JumpScoreEffect(
        text, 0.0f, 7.5f, 1.0f, 0.5f, [&] { ++completed; }, [&](float v) { values.push_back(v); });
    Advance(0.4);
    EXPECT_EQ(text->GetText(), "before");  // still in its delay
    Advance(0.3);
    ASSERT_FALSE(values.empty());
    // The value callback gets the unrounded number and the text its ceiling, so the two are
    // compared through std::ceil. At the end that is 7.5 against "8".
    EXPECT_EQ(text->GetText(), std::to_string(static_cast<int>(std::ceil(values.back()))));
    Advance(1.0);
    EXPECT_EQ(text->GetText(), "8");
    EXPECT_FLOAT_EQ(values.back(), 7.5f);
    EXPECT_EQ(completed, 1);
}

}  // namespace
}  // namespace uitest
