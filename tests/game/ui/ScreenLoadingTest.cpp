// The loading screen and the consent popup: the layouts of a first and a later start, the bar
// that the SDK manager fills, the tick box and the consent popup in front of the game start,
// the branches of the game start, and the consent line's links.

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "ScreenTestWorld.h"
#include "core/MusicEnum.h"
#include "engine/Image.h"
#include "engine/RichText.h"
#include "engine/Text.h"
#include "ui/screens/UIAgree55.h"
#include "ui/screens/UIGame55.h"
#include "ui/screens/UILoading55.h"

namespace screentest {
namespace {

// The tests follow a start from the loading screen to what comes next, either the game at once or
// the consent popup first. Most build a world, set the tick by clicks and let RunBar fill the bar;
// the screens then shown and the record's hasAgree tell which way was taken. A stored record must
// be in place before Build to count as a later start, and loops call Fresh before building again.
// The game start and the links are also tested by direct calls, without waiting for the bar.
class ScreenLoadingTest : public ScreenWorld {
protected:
    // Looked up anew on each call, because the screen is destroyed once the game has started; a
    // pointer taken earlier is stale after that.
    UILoading55* Loading() { return Screen<UILoading55>(EUITYPE::UILoading); }
    // Runs the bar to its end (15 s / 3.5 with the SDK ready) and one frame more, in which
    // the closed loading screen is destroyed.
    void RunBar() {
        // The screen may be gone once the bar is full: the bar is watched through a handle.
        const engine::Ref<engine::Image> bar = Loading()->progress;
        // Ends when the handle has gone empty or the bar is full. 15 / 3.5 is about 4.3 s, so the
        // 20 s limit matters only if the bar gets stuck.
        StepUntil([&bar] { return !bar || bar->fillAmount >= 1.0f; }, 20.0);
        Step(2);
    }
};

TEST_F(ScreenLoadingTest, AFirstStartWithTheTickLeftOnStartsTheGameWhenTheBarIsFull) {
    UseDesktopBridge();
    Build();
    UILoading55* loading = Loading();
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(Shown(EUITYPE::UILoading));
    EXPECT_TRUE(Shown(EUITYPE::UIEffect));
    EXPECT_TRUE(loading->firstLogin->ActiveSelf());
    EXPECT_TRUE(loading->agreeNode->ActiveSelf());
    EXPECT_TRUE(loading->agreeGou->ActiveSelf());
    EXPECT_FALSE(loading->xieYiText2->GetGameObject().ActiveSelf());
    EXPECT_EQ(loading->xieYiText->GetText(), Localization::GetValue(UILoading55::kConsentKey));
    EXPECT_EQ(loading->xieYiText->GetFont(), Localization::curFont);
    EXPECT_FLOAT_EQ(loading->progress->fillAmount, 0.0f);

    Step(60);
    // The fill and the label are read in the same frame, so they must agree exactly. The
    // percentage is cut, not rounded: a fill of 0.239 shows "23 %".
    const float midway = loading->progress->fillAmount;
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 1.0f);
    EXPECT_EQ(loading->progressText->GetText(), std::to_string(static_cast<int>(midway * 100.0f)) + " %");
    EXPECT_FALSE(Record().hasAgree);

    RunBar();
    // From here on `loading` points to a destroyed screen, so the checks go through the registry.
    EXPECT_EQ(Ui()->Registered(EUITYPE::UILoading), nullptr);
    EXPECT_TRUE(Shown(EUITYPE::UIGame));
    EXPECT_EQ(App::GameManager->UIGame, Screen<UIGame55>(EUITYPE::UIGame));
    EXPECT_EQ(Ui()->Registered(EUITYPE::UIAgree), nullptr);
    EXPECT_TRUE(Record().hasAgree);
}

TEST_F(ScreenLoadingTest, TheTickDecidesWhetherTheConsentPopupComesFirst) {
    struct Case {
        int flips;
        bool popup;
    };
    // The tick starts on, so an odd number of clicks leaves it off: three go off, on, off and
    // bring the popup.
    for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{3, true}}) {
        SCOPED_TRACE(c.flips);
        Fresh();
        Build();
        for (int i = 0; i < c.flips; ++i) Click(Loading(), "btnAgree");
        EXPECT_EQ(Loading()->isAgree, !c.popup);
        EXPECT_EQ(Loading()->agreeGou->ActiveSelf(), !c.popup);
        RunBar();
        EXPECT_EQ(Shown(EUITYPE::UIAgree), c.popup);
        EXPECT_EQ(Shown(EUITYPE::UIGame), !c.popup);
        // With the popup in front, consent is not yet recorded: the bar's end alone does not set
        // hasAgree.
        EXPECT_EQ(Record().hasAgree, !c.popup);
    }
}

TEST_F(ScreenLoadingTest, AgreeingStartsTheGameAfterThePopupHasClosedAndDecliningQuits) {
    Build();
    // One click takes the tick off, which is what brings the popup once the bar is full.
    Click(Loading(), "btnAgree");
    RunBar();
    auto* agree = Screen<UIAgree55>(EUITYPE::UIAgree);
    ASSERT_NE(agree, nullptr);
    ASSERT_TRUE(agree->closeCb);
    EXPECT_NE(Ui()->Registered(EUITYPE::UILoading), nullptr) << "the game waits behind the popup";

    // Declining raises the quit count and closes nothing, so the same popup can still be agreed to
    // below. The count of 1 at the end shows that agreeing does not quit.
    Click(agree, "btnNo");
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(Shown(EUITYPE::UIAgree));

    Step(70);  // the opening animation is over
    Click(agree, "btnYes");
    // The game start is tied to the end of the closing, not to the click: after these frames
    // nothing is recorded or opened yet, and the next twenty carry the animation past its end.
    Step(20);  // within the 0.45 s of the closing animation
    EXPECT_TRUE(Shown(EUITYPE::UIAgree));
    EXPECT_FALSE(Record().hasAgree);
    EXPECT_EQ(Ui()->Registered(EUITYPE::UIGame), nullptr);

    Step(20);
    EXPECT_EQ(Ui()->Registered(EUITYPE::UIAgree), nullptr);
    EXPECT_TRUE(Shown(EUITYPE::UIGame));
    EXPECT_EQ(Ui()->Registered(EUITYPE::UILoading), nullptr);
    EXPECT_TRUE(Record().hasAgree);
    EXPECT_EQ(quits, 1);
}

// The frame loop quits on SIGTERM (quit notification, preferences saved); declining raises it.
volatile std::sig_atomic_t g_terminations = 0;
// A signal handler may write to little else than a volatile sig_atomic_t, so it only counts and
// the test does the checking.
extern "C" void CountTermination(int) { g_terminations = g_terminations + 1; }

TEST_F(ScreenLoadingTest, DecliningByDefaultAsksTheApplicationToQuit) {
    // The handler has to be in place before defaultQuit, as the default action of SIGTERM would
    // end the whole test process. The previous handler is put back before the check, so a failure
    // cannot leave this one installed.
    const auto previous = std::signal(SIGTERM, CountTermination);
    g_terminations = 0;
    defaultQuit();
    std::signal(SIGTERM, previous);
    EXPECT_EQ(g_terminations, 1);
}

TEST_F(ScreenLoadingTest, APopupOpenedWithoutAnActionJustCloses) {
    Build();
    // The argument is an int and not an action, so closeCb stays empty and agreeing has nothing to
    // start.
    Ui()->OpenUI(EUITYPE::UIAgree, std::vector<std::any>{std::any(42)});
    auto* agree = Screen<UIAgree55>(EUITYPE::UIAgree);
    ASSERT_NE(agree, nullptr);
    EXPECT_FALSE(agree->closeCb);
    Step(70);
    Click(agree, "btnYes");
    Step(40);
    EXPECT_EQ(Ui()->Registered(EUITYPE::UIAgree), nullptr);
    EXPECT_EQ(Ui()->Registered(EUITYPE::UIGame), nullptr);
}

TEST_F(ScreenLoadingTest, ALaterStartShowsOnlyTheSecondConsentLineAndStarts) {
    // Stored before Build, since the loading screen picks its layout from hasAgree as it opens.
    StoreRecord({{"hasAgree", true}, {"arrSelectSkinId", {1, 2, 3}}});
    Build();
    UILoading55* loading = Loading();
    EXPECT_FALSE(loading->firstLogin->ActiveSelf());
    EXPECT_FALSE(loading->agreeNode->ActiveSelf());
    EXPECT_TRUE(loading->xieYiText2->GetGameObject().ActiveSelf());
    EXPECT_EQ(loading->xieYiText2->GetText(), Localization::GetValue(UILoading55::kConsentKey));
    RunBar();
    EXPECT_TRUE(Shown(EUITYPE::UIGame));
    EXPECT_EQ(MusicClip(), MusicEnum::bgmGame);
    EXPECT_TRUE(Music().IsPlaying());
}

TEST_F(ScreenLoadingTest, TheGameStartFollowsTheChoiceOfGamesTheTutorialAndTheEconomy) {
    struct Case {
        bool economy;
        bool chosen;
        int hasGuide;
        const char* opened;  // "" for neither the tutorial nor the choice of games
    };
    // With the economy off neither screen opens, whatever the other two values are. With it on, a
    // missing choice of games comes first, and the tutorial follows only for a player who has
    // chosen and whose hasGuide is 0.
    const Case cases[] = {
        {false, false, 0, ""}, {true, false, 0, "UIChooseGame"}, {true, true, 0, "UIGuide"}, {true, true, 1, ""},
        {false, true, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.economy ? "economy on" : "economy off") + (c.chosen ? ", chosen" : "") +
                     ", hasGuide " + std::to_string(c.hasGuide));
        Fresh();
        WZManage::isForecOpen = c.economy;
        // Without a choice nothing is stored, so hasGuide in those rows only appears in the trace.
        if (c.chosen) StoreRecord({{"arrSelectSkinId", {4}}, {"hasGuide", c.hasGuide}});
        Build();
        // Cleared after Build, so that the error count below covers GameStart alone.
        engine::Log::Reset();
        UILoading55::GameStart();
        EXPECT_TRUE(Record().hasAgree);
        EXPECT_EQ(Shown(EUITYPE::UIGuide), std::string(c.opened) == "UIGuide");
        EXPECT_EQ(sdktest::CountLog("资源错误"), 0);
        EXPECT_EQ(Shown(EUITYPE::UIChooseGame), std::string(c.opened) == "UIChooseGame");
        if (c.chosen) {
            EXPECT_EQ(MusicClip(), MusicEnum::bgmGame);
        } else {
            EXPECT_EQ(Record().WZIsOpen, c.economy);
        }
    }
}

TEST_F(ScreenLoadingTest, ALinkOpensItsPageByItsTextAndEveryClickPlaysTheClickSound) {
    struct Case {
        bool isHyperlink;
        const char* text;
        const char* jump;  // the bridge call, or "" for none
    };
    // The language is not changed between rows: the German, Japanese and Hindi texts are
    // recognised by the text alone, whatever language is current.
    const Case cases[] = {
        {true, "Privacy Policy", "Jump:PrivacyCenter:"},
        {true, "Terms of Use", "Jump:TermsUseCenter:"},
        {true, "Datenschutzbestimmungen", "Jump:PrivacyCenter:"},
        {true, "利用規約", "Jump:TermsUseCenter:"},
        {true, "プライバシーポリシー", "Jump:PrivacyCenter:"},
        {true, "गोपनीयता नीति", "Jump:PrivacyCenter:"},
        {true, "개인정보 처리방침", ""},  // Korean has no link texts of its own
        {true, "privacy policy", ""},     // the comparison is exact
        {false, "Privacy Policy", ""},    // the plain label
    };
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        bridge->calls.clear();
        // The log may already hold sounds, so the click is measured as one entry more than before.
        // That check also makes back() valid.
        const auto sounds = engine::Audio::SoundLog().size();
        Loading()->OnClickHy(engine::RichTextElement{c.isHyperlink, c.text, 0});
        ASSERT_EQ(engine::Audio::SoundLog().size(), sounds + 1);
        EXPECT_EQ(engine::Audio::SoundLog().back(), MusicEnum::button);
        // The first character of "" is the terminating zero, so those rows expect no jump at all.
        // The total rules out a second jump, and the count below names the page.
        EXPECT_EQ(Calls("Jump:"), *c.jump ? 1 : 0);
        if (*c.jump) {
            EXPECT_EQ(Calls(c.jump), 1);
        }
    }
}

}  // namespace
}  // namespace screentest
