// The redeem tutorial in the screen world, played by pressing the real buttons: its six steps
// over the top bar and the redeem page with their timing, the control lifted above the mask
// and given back in place, each press doing the control's own job, the tip placed above or
// below, the record's hasGuide written only at the very end, and the tutorial met again from
// step 1 by a player who left in the middle.

#include <gtest/gtest.h>

#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "ScreenTestWorld.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "ui/screens/UIEffect55.h"
#include "ui/screens/UIGame55.h"
#include "ui/screens/UIGameTop55.h"
#include "ui/screens/UIGuide55.h"
#include "ui/screens/UIWithdraw55.h"
#include "ui/screens/UIWithdrawChild55.h"

namespace screentest {
namespace {

class ScreenGuideTest : public ScreenWorld {
protected:
    ScreenGuideTest() { Start(nlohmann::json::object()); }

    // A player who has picked three games and not done the tutorial starts the game.
    void Start(const nlohmann::json& record) {
        WZManage::isForecOpen = true;
        nlohmann::json stored = record;
        stored["arrSelectSkinId"] = {1, 2, 3};
        if (!stored.contains("hasGuide")) stored["hasGuide"] = 0;
        StoreRecord(stored);
        BuildAndLoad();
        SetCanvasSize({852, 1386});  // where the tips go depends on the targets' height on it
        Seconds(2.0);
    }
    static UIGuide55* Guide() { return Screen<UIGuide55>(EUITYPE::UIGuide); }
    static UIWithdraw55* Redeem() { return Screen<UIWithdraw55>(EUITYPE::UIWithdraw); }
    static UIGameTop55& Top() { return *Screen<UIGameTop55>(EUITYPE::UIGameTop); }
    static float Alpha() { return Guide()->GetGameObject().GetComponent<engine::CanvasGroup>()->alpha; }
    static float SwipeHintScale() {
        return Screen<UIGame55>(EUITYPE::UIGame)->guide->GetTransform().LocalScale().x;
    }
    static std::string TipText() { return Guide()->tipText->GetText(); }
    static bool TipShown() { return Guide()->tipNode->GetGameObject().ActiveSelf(); }
    // The lifted control's button (or the one named `name` inside it), pressed as a tap does.
    static void Press(engine::Transform* control, const char* name = nullptr) {
        ASSERT_NE(control, nullptr);
        engine::Transform* at = name ? control->Find(name) : control;
        if (name && !at) at = control->GetGameObject().Name() == name ? control : nullptr;
        ASSERT_NE(at, nullptr) << name;
        auto* button = at->GetGameObject().GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr);
        button->Press();
    }
    static int Events(const std::string& name) { return sdktest::CountLog("发送512埋点事件:" + name + " "); }
    // The step shown lifts `control` out of its screen into the overlay.
    static void ExpectLifted(engine::Transform* control) {
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(Guide()->Target(), control);
        EXPECT_TRUE(control->IsChildOf(Guide()->content.Get()));
        EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    }
    // Steps 1 and 2: the diamond button, then the tabs.
    void PlayToTabs() {
        ASSERT_NE(Guide(), nullptr);
        Press(Top().btnZuanSi.Get());
        Seconds(0.25);
        ASSERT_TRUE(Shown(EUITYPE::UIWithdraw));
        Seconds(0.8);
        ASSERT_EQ(Guide()->Target(), Redeem()->guidTarget1.Get());
    }
};

TEST_F(ScreenGuideTest, SixStepsLeadFromTheDiamondButtonAcrossTheRedeemPageEachPressDoingItsJob) {
    // Step 1: the top bar's diamond button, the swipe hint hidden.
    ASSERT_NE(Guide(), nullptr);
    engine::Transform* diamond = Top().btnZuanSi.Get();
    engine::Transform* bar = Top().GetTransform().Find("topNode/di");
    ExpectLifted(diamond);
    EXPECT_EQ(TipText(), Localization::GetValue("Enter redeem Page"));
    EXPECT_EQ(Events("guide_01"), 1);
    EXPECT_EQ(SwipeHintScale(), 0.0f);
    // The frame lies over the button, 5 wider on each side.
    const glm::vec2 size = dynamic_cast<engine::RectTransform&>(*diamond).SizeDelta();
    EXPECT_EQ(Guide()->mask->SizeDelta(), size + glm::vec2(10.0f));
    EXPECT_NEAR(glm::distance(Guide()->mask->Position(), diamond->Position()), 0.0f, 0.01f);

    // Its press gives the button back and opens the redeem page after the press animation.
    Press(diamond);
    EXPECT_EQ(diamond->Parent(), bar);
    EXPECT_EQ(Guide()->Target(), nullptr);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f) << "the overlay stays open, unseen";
    EXPECT_TRUE(Shown(EUITYPE::UIGuide));
    Seconds(0.15);
    EXPECT_FALSE(Shown(EUITYPE::UIWithdraw));
    Seconds(0.1);
    ASSERT_TRUE(Shown(EUITYPE::UIWithdraw));

    // Step 2, 0.7 s later: the tabs, lifted while the page still grows in and given back in place.
    UIWithdraw55& redeem = *Redeem();
    engine::Transform* tabs = redeem.guidTarget1.Get();
    const glm::vec3 tabsAt = tabs->LocalPosition();
    Seconds(0.6);
    EXPECT_EQ(Guide()->Target(), nullptr);
    Seconds(0.15);
    ExpectLifted(tabs);
    EXPECT_LT(Guide()->tipNode->LocalPosition().y, Guide()->mask->LocalPosition().y) << "a high target: tip below";
    // Pressing the first game's tab selects it, as the tab does; step 3 waits for the slide.
    Press(redeem.arrGameBtn[0].Get());
    EXPECT_EQ(tabs->Parent(), redeem.GetTransform().Find("content"));
    EXPECT_EQ(tabs->LocalPosition(), tabsAt);
    EXPECT_EQ(tabs->LocalScale(), glm::vec3(1.0f));
    Seconds(0.4);
    EXPECT_EQ(Guide()->Target(), nullptr) << "the pages are still sliding";
    Seconds(0.3);
    EXPECT_EQ(redeem.selectIndex, 0);

    // Step 3 on the page now shown: the diamond order; too few diamonds: its refusal tip.
    UIWithdrawChild55& page = *redeem.arrPage[0];
    ExpectLifted(page.tiXianNode.Get());
    EXPECT_EQ(TipText(), Localization::GetValue("Collect enough diamonds to redeem to your player ID."));
    Press(page.tiXianNode.Get(), "btnChange");
    Seconds(0.3);
    EXPECT_EQ(ShownTips().size(), 1u);
    EXPECT_EQ(page.tiXianNode->Parent(), &page.GetTransform());

    // Step 4: the level order, its tip naming the levels an order takes.
    ExpectLifted(page.tiXianNode_LV.Get());
    EXPECT_EQ(TipText(), UIGuide55::LevelTip(WZManage::diamond_maxLevel));
    Press(page.tiXianNode_LV.Get(), "btnChangeLV");
    Seconds(0.3);
    EXPECT_EQ(ShownTips().size(), 2u);

    // Step 5: the coin offers; with the coins the first one turns them into diamonds.
    ExpectLifted(page.coinNode1->Parent());
    EXPECT_EQ(TipText(), Localization::GetValue("You can also exchange gold coins for diamonds."));
    Record().jinBi = 1200000;
    Press(page.coinNode1->Parent(), "coinNode1/btnChangeCoin1");
    Seconds(0.3);
    EXPECT_FLOAT_EQ(Record().jinBi, 0);
    EXPECT_EQ(Record().hasGuide, 0) << "written only at the end";

    // Step 6: the back button without a tip. While the diamonds fly every screen refuses
    // clicks, and a refused press leaves the step shown.
    ExpectLifted(redeem.guidTarget5.Get());
    EXPECT_FALSE(TipShown());
    ASSERT_TRUE(App::GameManager->isPlayAnction());
    Press(redeem.guidTarget5.Get());
    Seconds(0.3);
    EXPECT_EQ(Guide()->Target(), redeem.guidTarget5.Get());
    EXPECT_TRUE(Shown(EUITYPE::UIWithdraw));
    // Once they have landed, the press closes the page and ends the tutorial.
    StepUntil([] { return !App::GameManager->isPlayAnction(); }, 5.0);
    EXPECT_EQ(Events("guide_02"), 0);
    Press(redeem.guidTarget5.Get());
    EXPECT_EQ(Record().hasGuide, 1);
    EXPECT_EQ(Events("guide_02"), 1);
    EXPECT_EQ(SwipeHintScale(), 1.0f);
    Seconds(1.5);
    EXPECT_FALSE(Shown(EUITYPE::UIGuide));
    EXPECT_FALSE(Shown(EUITYPE::UIWithdraw));
    EXPECT_EQ(Events("guide_01"), 1);
    EXPECT_EQ(sdktest::CountLog("资源错误"), 0);
    EXPECT_EQ(sdktest::CountLog("UIGuide55"), 0);
}

TEST_F(ScreenGuideTest, APlayerWhoLeavesInTheMiddleMeetsTheTutorialAgainFromStepOne) {
    PlayToTabs();
    Press(Redeem()->arrGameBtn[1].Get());  // the tab already shown: no slide
    Seconds(0.3);
    ASSERT_EQ(Guide()->Target(), Redeem()->arrPage[1]->tiXianNode.Get());
    EXPECT_EQ(Record().hasGuide, 0);
    // The record as it would be stored now, and a new start with it.
    const nlohmann::json saved = nlohmann::json::parse(nlohmann::ordered_json(Record()).dump());
    Fresh();
    Start(saved);
    ASSERT_NE(Guide(), nullptr);
    EXPECT_EQ(Guide()->Target(), Top().btnZuanSi.Get());
}

TEST_F(ScreenGuideTest, AStepStepsAsideWhileAPopupCoversItsScreen) {
    engine::Transform* diamond = Top().btnZuanSi.Get();
    ExpectLifted(diamond);
    Ui()->OpenUI(EUITYPE::UISet);
    Step(2);
    EXPECT_EQ(Guide()->Target(), nullptr);
    EXPECT_EQ(diamond->Parent(), Top().GetTransform().Find("topNode/di"));
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    Ui()->CloseUI(EUITYPE::UISet);
    Step(2);
    ExpectLifted(diamond);
    EXPECT_EQ(Events("guide_01"), 1);
}

TEST_F(ScreenGuideTest, ARedeemPageClosedUnderAStepLeadsBackToTheDiamondButton) {
    PlayToTabs();
    UIWithdrawChild55& page = *Redeem()->arrPage[1];
    Press(Redeem()->arrGameBtn[1].Get());
    Seconds(0.3);
    ASSERT_EQ(Guide()->Target(), page.tiXianNode.Get());
    Ui()->CloseUI(EUITYPE::UIWithdraw);
    Step(3);
    EXPECT_EQ(Guide()->Target(), Top().btnZuanSi.Get());
    EXPECT_EQ(Record().hasGuide, 0);
}

TEST_F(ScreenGuideTest, TheTipGoesBelowATargetAbove170Point4AndAboveOneAtItOrLower) {
    struct Case {
        float y;
        bool below;
    };
    for (const Case c : {Case{490, true}, Case{170.5f, true}, Case{170.4f, false}, Case{0, false}, Case{-400, false}}) {
        SCOPED_TRACE(c.y);
        const float tip = UIGuide55::TipY(c.y, 110);
        EXPECT_FLOAT_EQ(tip, c.below ? c.y - 55 - 80 : c.y + 55 + 80);
    }
    // A tip place given is used as given.
    Guide()->ShowGuide(Top().btnZuanSi.Get(), "Enter redeem Page", nullptr, false, 12.0f);
    Step();
    EXPECT_FLOAT_EQ(Guide()->tipNode->LocalPosition().y, 12.0f);
}

TEST_F(ScreenGuideTest, ATargetWithoutAButtonEndsItsStepThroughTheMask) {
    // The diamond counter's label holds no button: the mask catches the touch instead.
    engine::Transform* label = Top().zuanShi.Get() ? &Top().zuanShi->GetTransform() : nullptr;
    ASSERT_NE(label, nullptr);
    engine::Transform* parent = label->Parent();
    int ended = 0;
    Guide()->ShowGuide(label, "", [&ended] { ++ended; }, false);
    auto* maskImage = Guide()->mask->GetGameObject().GetComponent<engine::Image>();
    EXPECT_TRUE(maskImage->raycastTarget);
    EXPECT_FALSE(TipShown());
    Press(Guide()->mask.Get());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(label->Parent(), parent);
    EXPECT_FALSE(maskImage->raycastTarget);
}

TEST_F(ScreenGuideTest, StepFourPutsTheLevelsPerOrderIntoItsTranslatedText) {
    for (const char* language : {"en", "ru", "ja"}) {
        SCOPED_TRACE(language);
        Localization::curLanguage = language;
        const std::string text = Localization::GetValue("You need to complete Lv.300");
        ASSERT_NE(text.find("300"), std::string::npos);
        EXPECT_EQ(UIGuide55::LevelTip(300), text);
        std::string expected = text;
        expected.replace(expected.find("300"), 3, "100");
        EXPECT_EQ(UIGuide55::LevelTip(100), expected);
    }
    Localization::curLanguage = "en";
}

}  // namespace
}  // namespace screentest
