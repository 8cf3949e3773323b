// The redeem page in the game with the economy on: one page per picked game, the orders of a
// game newest first in the rows of their states, the one-second refresh moving an order on,
// the redeem buttons' refusals and the coin offer's flight, and the tabs sliding.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenTestWorld.h"
#include "economy/WZManage.h"
#include "engine/CanvasGroup.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "ui/LocalizationText.h"
#include "ui/screens/ScreenServices.h"
#include "ui/screens/UIEffect55.h"
#include "ui/screens/UIEnterID55.h"
#include "ui/screens/UIOrderTip55.h"
#include "ui/screens/UIWithdraw55.h"
#include "ui/screens/UIWithdrawChild55.h"

namespace screentest {
namespace {

// Drives the redeem screen with the economy switch on and checks it through its rows, labels and
// the stored record. The constructor stores a record with games 1, 2 and 3 picked before the
// loading bar runs, so page i shows game i + 1. A test first sets the record and the bridge's
// numbers, then calls Open, and only then reads Redeem or Page, which dereference the screen
// unchecked. Time moves only through Step, Seconds and StepUntil, so a change that comes with the
// refresh or a flight needs stepping before it is read.
class ScreenWithdrawTest : public ScreenWorld {
protected:
    ScreenWithdrawTest() {
        // The base constructor has just forced the switch off, so it is turned on here, before the
        // game starts; the base destructor clears it again.
        WZManage::isForecOpen = true;
        StoreRecord({{"arrSelectSkinId", {1, 2, 3}}, {"hasGuide", 1}});
        BuildAndLoad();
    }
    void Open() {
        // Errors logged while loading are dropped, so a later ErrorCount covers only the opening
        // and what follows it.
        engine::Log::Reset();
        screens::OpenUI(EUITYPE::UIWithdraw);
        Seconds(0.5);
        // A fatal assertion leaves only this helper, so the calling test still runs on after a
        // failed opening.
        ASSERT_TRUE(Shown(EUITYPE::UIWithdraw));
    }
    UIWithdraw55& Redeem() { return *Screen<UIWithdraw55>(EUITYPE::UIWithdraw); }
    UIWithdrawChild55& Page(int i) { return *Redeem().arrPage[static_cast<std::size_t>(i)]; }
    // The shown rows of a page, top first, with the name of their template row.
    static std::vector<std::string> Rows(UIWithdrawChild55& page) {
        std::vector<std::string> names;
        for (engine::Transform* row : page.content->Children())
            if (row->GetGameObject().ActiveSelf()) {
                std::string name = row->GetGameObject().Name();
                // The name is cut at the first bracket; without one, find returns npos and the
                // whole name is kept.
                names.push_back(name.substr(0, name.find('(')));  // a clone is named after its row
            }
        return names;
    }
    static std::string TextOf(engine::Transform* parent, const char* path) {
        engine::Transform* t = parent->Find(path);
        // A missing path gives "(none)", so the comparison fails with a readable value instead of
        // a null dereference. The node found must have a Text on it or below it.
        return t ? t->GetGameObject().GetComponentInChildren<engine::Text>(true)->GetText() : "(none)";
    }
    // The number is the running total of ads, not one order's share: a red order keeps the total
    // from its start in hasAdCount and shows the difference.
    void SetAds(int total) { bridge->ints["RewardAdTimes"] = total; }
};

TEST_F(ScreenWithdrawTest, OrdersOfAllFourStatesShowNewestFirstAndMoveOnEachSecond) {
    SetAds(100);
    const double now = engine::Clock::NowOADate();
    // The key is the game's id, so 1 belongs to Page(0). The list is stored oldest first, the
    // reverse of the rows on the page.
    Record().dicGameOrderData[1] = {
        OrderData{.startTime = 0, .state = OrderEnum::gray},
        OrderData{.startTime = now, .state = OrderEnum::green, .queueRat = 1},
        OrderData{.startTime = now, .state = OrderEnum::yellow, .hasAdCount = 20, .hasTime = 3600},
        OrderData{.startTime = now, .state = OrderEnum::red, .hasAdCount = 51, .isLevel = true},  // 49 ads
    };
    Open();
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
    UIWithdrawChild55& page = Page(0);
    EXPECT_EQ(page.data.id, 1);
    EXPECT_EQ(Page(2).data.id, 3);
    EXPECT_EQ(Rows(page), (std::vector<std::string>{"rowRed", "rowYellow", "rowGreen", "rowGray"}));

    engine::Transform* red = page.content->GetChild(0);
    // 100 ads in total less the 51 at the order's start gives 49 of 50, and 49 / 50 is the bar's
    // fill of 0.98.
    EXPECT_EQ(TextOf(red, "progress/Image/Text"), "49/50");
    EXPECT_FLOAT_EQ(red->Find("progress/Image")->GetGameObject().GetComponent<engine::Image>()->fillAmount, 0.98f);
    EXPECT_EQ(TextOf(red, "time/time"), "24:00:00");
    EXPECT_EQ(TextOf(red, "money"), std::to_string(page.data.duiRat * 2)) << "a level order pays double";
    engine::Transform* yellow = page.content->GetChild(1);
    // On a yellow order the label counts down: hasAdCount 20 gives "0/20", while the order that
    // has just turned yellow below starts at "20/20".
    EXPECT_EQ(TextOf(yellow, "btnAdSub"), "0/20");
    // The 3600 seconds in hasTime are taken off the 24 hours.
    EXPECT_EQ(TextOf(yellow, "time/time"), "23:00:00");
    // The brackets are the ends of the markup tags around the number, so a position such as 12
    // cannot match inside 312.
    const std::string position = ">" + std::to_string(WZManage::GetQueue(now, 1)) + "<";
    EXPECT_NE(TextOf(page.content->GetChild(2), "queue").find(position), std::string::npos);

    // One more ad: the next second's refresh turns the red order yellow, shown the second after.
    SetAds(101);
    Seconds(1.0);
    // 101 - 51 reaches the 50 ads. Index 3 is the stored place of the order that the page shows as
    // row 0.
    EXPECT_EQ(Record().dicGameOrderData[1][3].state, OrderEnum::yellow);
    Seconds(1.0);
    EXPECT_EQ(Rows(page), (std::vector<std::string>{"rowYellow", "rowYellow", "rowGreen", "rowGray"}));
    EXPECT_EQ(TextOf(page.content->GetChild(0), "btnAdSub"), "20/20");
}

TEST_F(ScreenWithdrawTest, OpeningNamesEachPagesGameGroupsTheSkinsAndMovesTheTopBarBelowTheNotch) {
    bridge->ints["NotchScreen"] = 80;
    // Read from the prefab, so the test follows a moved bar; it stays 0 when no such node is
    // found, which the assertion below catches.
    float templateY = 0;  // the bar's height on the template, under content/top
    for (const auto& content : engine::Resources::Load<engine::Prefab>("UIPrefabs/UIWithdraw")->tree["children"])
        if (content["name"] == "content")
            for (const auto& node : content["children"])
                if (node["name"] == "top") templateY = node["rect"]["anchoredPosition"][1].get<float>();
    ASSERT_NE(templateY, 0);
    Open();
    auto* top = dynamic_cast<engine::RectTransform*>(Redeem().topNode.Get());
    ASSERT_NE(top, nullptr);
    // A notch of 80 lowers the bar by half of it, 40.
    EXPECT_FLOAT_EQ(top->AnchoredPosition().y, templateY - 40);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        for (engine::Transform* section : {Page(i).tiXianNode.Get(), Page(i).tiXianNode_LV.Get()}) {
            auto* name = section->Find("name")->GetGameObject().GetComponent<LocalizationText>();
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name->Key(), Page(i).data.CNName);
            EXPECT_EQ(name->GetText(), Localization::GetValue(Page(i).data.CNName));
            // Needed because two empty strings would pass the comparison above.
            EXPECT_FALSE(name->GetText().empty());
        }
    }
    EXPECT_NE(Page(0).data.CNName, Page(1).data.CNName);
    // The skins of every game of the table, in the table's order (not only the picked ones).
    ASSERT_EQ(Redeem().dicSkinChild.size(), WZManage::dicGTypeSkin.size());
    for (const auto& [game, titles] : WZManage::dicGTypeSkin) {
        std::vector<std::string> shown;
        for (const SkinExchangeChild& row : Redeem().dicSkinChild[game]) shown.push_back(row.title);
        EXPECT_EQ(shown, titles) << game;
    }
}

TEST_F(ScreenWithdrawTest, OnATallPhoneTheScreenShrinksToTheCanvasWidth) {
    SetCanvasSize({640, 1386});  // the canvas of a 1080 x 2340 phone
    Open();
    const auto* root = dynamic_cast<engine::RectTransform*>(&Redeem().GetTransform());
    const auto* canvas = dynamic_cast<engine::RectTransform*>(root->Parent());
    // The parent is a layer stretched over UIRoot, so its rect follows the size set above.
    const glm::vec2 room = canvas->GetRect().Size();
    ASSERT_LT(room.x, 852);
    // 640 / 852 is about 0.751. The rect must therefore stay 852 wide and grow to about 1845 high,
    // since 1845 x 0.751 gives back the canvas's 1386.
    EXPECT_NEAR(root->LocalScale().x, room.x / 852, 1e-4);
    EXPECT_NEAR(root->GetRect().width * root->LocalScale().x, room.x, 0.5) << "as wide as the canvas";
    EXPECT_NEAR(root->GetRect().height * root->LocalScale().y, room.y, 0.5) << "and as high";
}

TEST_F(ScreenWithdrawTest, RedeemButtonsRefuseWithTheirTipsAndTheCoinOfferFliesItsDiamonds) {
    // Level 98 and 1199999 coins are each one short of values that other steps here show to be
    // accepted, 99 and 1200000.
    Record().zuanShi = 9999;
    Record().level = 98;
    Record().jinBi = 1199999;
    Open();
    UIWithdrawChild55& page = Page(1);
    for (const char* tag : {"btnChange", "btnChangeLV", "btnChangeCoin1"}) page.ClickByName(tag);
    Step(5);
    // One tip for each of the three presses; a refusal neither opens the ID screen nor takes
    // diamonds.
    EXPECT_EQ(ShownTips().size(), 3u);
    EXPECT_FALSE(Shown(EUITYPE::UIEnterID));
    EXPECT_DOUBLE_EQ(Record().zuanShi, 9999);

    Record().jinBi = 1200000;
    page.ClickByName("btnChangeCoin1");
    // The coins go at once, in the same call, while the diamonds arrive only as the flight is
    // stepped.
    EXPECT_FLOAT_EQ(Record().jinBi, 0);
    EXPECT_EQ(Redeem().jinBi->GetText(), "0");
    // Running out of time does not fail by itself; the exact check below does, and it also catches
    // more than the 5 diamonds being added to 9999.
    StepUntil([] { return Record().zuanShi >= 10004; }, 5.0);
    EXPECT_DOUBLE_EQ(Record().zuanShi, 10004);
    Seconds(3.0);
    EXPECT_EQ(Redeem().zuanShi->GetText(), WZManage::GetDiamondStr());
}

TEST_F(ScreenWithdrawTest, TheLevelSectionShowsUntilTheLevelOrderIsMade) {
    Record().level = 99;
    Open();
    EXPECT_TRUE(Page(0).tiXianNode_LV->GetGameObject().ActiveSelf());
    // The level counts from 0, so a record of 99 reads as 100 of 100.
    EXPECT_EQ(TextOf(Page(0).tiXianNode_LV.Get(), "progress/Text"), "100/100");
    // 200 is the value the record gets when a level order is confirmed, so this stands in for
    // having made one.
    Record().tiXianLevel = 200;
    Redeem().RefreshAll();
    EXPECT_FALSE(Page(0).tiXianNode_LV->GetGameObject().ActiveSelf());
}

TEST_F(ScreenWithdrawTest, TheLevelOrderGoesThroughThePlayerIdAndTheConfirmation) {
    Record().level = 99;
    Record().zuanShi = 300;
    // The order must take this total as its starting point, so that the 12 ads already seen do not
    // count towards its 50.
    SetAds(12);
    Open();
    Page(0).ClickByName("btnChangeLV");
    Seconds(0.5);
    ASSERT_TRUE(Shown(EUITYPE::UIEnterID));
    auto* enter = Screen<UIEnterID55>(EUITYPE::UIEnterID);
    EXPECT_TRUE(enter->isLevel);
    EXPECT_EQ(enter->data.id, 1);
    enter->ClickByName("btnSubmit");  // nothing typed
    Seconds(0.5);
    EXPECT_TRUE(Shown(EUITYPE::UIEnterID));
    EXPECT_FALSE(Shown(EUITYPE::UIOrderTip));
    EXPECT_EQ(ShownTips(), (std::vector<std::string>{Localization::GetValue("Please enter your Player ID")}));

    const std::string id = "PLAYER-7781";
    enter->input->SetText(id);
    enter->ClickByName("btnSubmit");
    Seconds(1.0);
    EXPECT_FALSE(Shown(EUITYPE::UIEnterID));
    ASSERT_TRUE(Shown(EUITYPE::UIOrderTip));
    auto* tip = Screen<UIOrderTip55>(EUITYPE::UIOrderTip);
    EXPECT_EQ(tip->willGetText->GetText(), std::to_string(Page(0).data.duiRat * 2));
    EXPECT_EQ(tip->orderTime->GetText(), "24:00:00");
    EXPECT_NE(tip->ordetTip->GetText().find("50"), std::string::npos);
    EXPECT_TRUE(Record().dicGameOrderData[1].empty()) << "no order before the OK";

    tip->ClickByName("btnOk");
    Seconds(1.0);
    EXPECT_FALSE(Shown(EUITYPE::UIOrderTip));
    // Fatal, because the next line indexes the list.
    ASSERT_EQ(Record().dicGameOrderData[1].size(), 1u);
    const OrderData& order = Record().dicGameOrderData[1][0];
    EXPECT_EQ(order.state, OrderEnum::red);
    EXPECT_TRUE(order.isLevel);
    EXPECT_EQ(order.hasAdCount, 12);
    EXPECT_FLOAT_EQ(Record().tiXianLevel, 200);
    // A level order costs no diamonds.
    EXPECT_DOUBLE_EQ(Record().zuanShi, 300);
    EXPECT_EQ(Rows(Page(0)), (std::vector<std::string>{"rowRed"}));
    EXPECT_FALSE(Page(0).tiXianNode_LV->GetGameObject().ActiveSelf());
    // The whole record is turned into JSON and searched, so the typed ID would be found under
    // whatever key it was kept.
    const nlohmann::ordered_json stored = Record();
    EXPECT_EQ(stored.dump().find(id), std::string::npos) << "the ID is not kept";
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST_F(ScreenWithdrawTest, ATabPressSlidesThePagesAndFadesTheOldOne) {
    Open();
    StepUntil([] { return !App::GameManager->isPlayAnction(); }, 3.0);  // the level's opening
    ASSERT_EQ(Redeem().selectIndex, 1);
    EXPECT_FLOAT_EQ(Page(1).GetTransform().LocalPosition().x, 0);
    // A page that is not selected waits one design width, 852, to the right, even page 0, whose
    // index is lower than the selected one's.
    EXPECT_FLOAT_EQ(Page(0).GetTransform().LocalPosition().x, 852);
    Redeem().OnClickNoAnction(&Redeem().arrGameBtn[2]->GetGameObject());
    Seconds(0.15);
    const float mid = Page(2).GetTransform().LocalPosition().x;
    // Halfway from 852 to 0 is 426; the bounds allow 126 either way, so the page must be truly
    // sliding and not have jumped.
    EXPECT_GT(mid, 300);
    EXPECT_LT(mid, 552);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(Page(2).GetTransform().LocalPosition().x, 0);
    EXPECT_FLOAT_EQ(Page(1).GetTransform().LocalPosition().x, -852);
    EXPECT_FLOAT_EQ(Page(1).GetGameObject().GetComponent<engine::CanvasGroup>()->alpha, 0);
    // Child 1 of a tab button is active on the selected tab and off on the one just left.
    EXPECT_TRUE(Redeem().arrGameBtn[2]->GetChild(1)->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Redeem().arrGameBtn[1]->GetChild(1)->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace screentest
