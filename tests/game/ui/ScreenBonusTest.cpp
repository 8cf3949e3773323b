// The level-end rewards: the chest screen (free chest, ad chests, continue), the reward
// screen (coins, diamonds and skin-piece cards, credited through the effect layer) and how
// the two hand over to each other and back to the game screen's next-level button.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ScreenTestWorld.h"
#include "core/MusicEnum.h"
#include "economy/MyUIJson.h"
#include "economy/UIConfigData.h"
#include "engine/GameObject.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "sdk/SdkText.h"
#include "sdk/SdkTypes.h"
#include "ui/screens/UIBonus55.h"
#include "ui/screens/UICongrats55.h"
#include "ui/screens/UIEffect55.h"
#include "ui/screens/UIGame55.h"
#include "ui/screens/UIGameTop55.h"

namespace screentest {
namespace {

constexpr int kExtraBoxAd = 302;  // the rewarded position getExtraBox
constexpr const char* kNoGetBoxShown = "SDK>>>>播放全屏广告:noGetBox";

class ScreenBonusTest : public ScreenWorld {
protected:
    ScreenBonusTest() {
        // A returning player with the economy on: the games are chosen and the tutorial done,
        // so the start opens nothing over the game screen.
        StoreRecord({{"hasAgree", true}, {"arrSelectSkinId", {1, 2, 3}}, {"hasGuide", 1}});
        WZManage::isForecOpen = true;
        BuildAndLoad();
    }

    UIBonus55* Bonus() { return Screen<UIBonus55>(EUITYPE::UIBonus); }
    UICongrats55* Congrats() { return Screen<UICongrats55>(EUITYPE::UICongrats); }
    UIGame55& Game() { return *Screen<UIGame55>(EUITYPE::UIGame); }

    // The chest screen after its opening animation.
    UIBonus55* OpenBonus() {
        Ui()->OpenUI(EUITYPE::UIBonus);
        Seconds(1.2);
        return Bonus();
    }
    engine::Transform* Chest(int i) { return Bonus()->arrBaoXiang[i].Get(); }
    bool FreeShown(int i) { return Chest(i)->Find("btnOpen")->GetGameObject().ActiveSelf(); }
    bool AdShown(int i) { return Chest(i)->Find("btnAdOpen")->GetGameObject().ActiveSelf(); }
    float ContinueScale() { return Bonus()->btnContinue->LocalScale().x; }
    int Tracked(const std::string& name) const {
        return static_cast<int>(std::count_if(bridge->tracked.begin(), bridge->tracked.end(),
                                              [&](const auto& t) { return t.name == name; }));
    }

    // A real press on a chest's button, as a tap delivers it (press animation included).
    void Press(int chest, const char* button) {
        Bonus()->OnClick(&Chest(chest)->Find(button)->GetGameObject());
        Seconds(0.3);
    }
    // The native side answers the getExtraBox video.
    void AnswerVideo(sdk::AdType type) {
        bridge->DeliverAd(kExtraBoxAd, type);
        Step();
    }
    // From a chest being opened until its reward screen is up and has opened.
    void UntilRewardShown() {
        StepUntil([this] { return Congrats() != nullptr; }, 3.0);
        ASSERT_NE(Congrats(), nullptr);
        Seconds(1.5);
    }
    // Claims the reward on screen, waits while the coins, the diamonds and the cards fly into
    // the top bar and the reward screen closes, and lets the chest screen settle.
    void Claim() {
        ASSERT_NE(Congrats(), nullptr);
        Congrats()->OnClick(&Congrats()->btnClaim->GetGameObject());
        StepUntil([this] { return Congrats() == nullptr; }, 8.0);
        ASSERT_EQ(Congrats(), nullptr) << "the flights end and the reward screen closes";
        Seconds(1.0);
    }
    void OpenFree(int chest) {
        Press(chest, "btnOpen");
        UntilRewardShown();
        Claim();
    }
    void OpenWithVideo(int chest) {
        Press(chest, "btnAdOpen");
        AnswerVideo(sdk::AdType::AdReward);
        UntilRewardShown();
        Claim();
    }
};

TEST_F(ScreenBonusTest, ContinueIsHiddenUntilTheFirstChestAndAfterTheFreeChestTheOthersCostAVideo) {
    Ui()->OpenUI(EUITYPE::UIBonus);
    ASSERT_NE(Bonus(), nullptr);
    EXPECT_EQ(ContinueScale(), 0.0f);
    Seconds(1.2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(FreeShown(i)) << i;
        EXPECT_FALSE(AdShown(i)) << i;
    }
    EXPECT_EQ(ContinueScale(), 0.0f);
    Click(Bonus(), "btnContinue");  // not there yet: nothing happens
    Seconds(1.0);
    EXPECT_TRUE(Shown(EUITYPE::UIBonus));

    const glm::vec3 home = Chest(1)->LocalPosition();
    engine::Log::Reset();
    Press(1, "btnOpen");
    EXPECT_TRUE(App::GameManager->isPlayAnction());
    EXPECT_FALSE(FreeShown(1));
    EXPECT_FALSE(AdShown(1));
    auto* anim = Chest(1)->GetGameObject().GetComponentInChildren<engine::SkeletonAnimation>();
    EXPECT_EQ(anim->CurrentAnimationName(), "tiao");
    EXPECT_EQ(Tracked("extra_bonus"), 1) << "the event of the first chest";
    engine::Transform& effects = anim->GetTransform();
    EXPECT_FALSE(effects.GetChild(0)->GetGameObject().ActiveSelf());
    UntilRewardShown();
    EXPECT_EQ(anim->CurrentAnimationName(), "kaixiang");
    EXPECT_TRUE(effects.GetChild(0)->GetGameObject().ActiveSelf());
    EXPECT_TRUE(effects.GetChild(1)->GetGameObject().ActiveSelf());
    EXPECT_EQ(Chest(1)->LocalPosition(), Bonus()->openP->LocalPosition());
    EXPECT_FALSE(App::GameManager->isPlayAnction());

    Claim();
    EXPECT_EQ(Congrats(), nullptr);
    ASSERT_TRUE(Shown(EUITYPE::UIBonus));
    EXPECT_EQ(Chest(1)->LocalPosition(), home);
    EXPECT_FLOAT_EQ(Chest(1)->LocalScale().x, 1.0f);
    EXPECT_FALSE(FreeShown(1));
    EXPECT_FALSE(AdShown(1));
    EXPECT_FALSE(effects.GetChild(0)->GetGameObject().ActiveSelf());
    EXPECT_FALSE(effects.GetChild(1)->GetGameObject().ActiveSelf());
    for (int i : {0, 2}) {
        EXPECT_FALSE(FreeShown(i)) << i;
        EXPECT_TRUE(AdShown(i)) << i;
        EXPECT_FLOAT_EQ(Chest(i)->LocalScale().x, 1.0f) << i;
    }
    EXPECT_FLOAT_EQ(ContinueScale(), 1.0f);
}

TEST_F(ScreenBonusTest, AVideoClosedEarlyOrFailedOpensNothingAndTheChestCanBeTriedAgain) {
    OpenBonus();
    OpenFree(0);
    const float coins = Record().jinBi;
    const double diamonds = Record().zuanShi;
    for (const sdk::AdType answer : {sdk::AdType::AdClose, sdk::AdType::AdFail}) {
        SCOPED_TRACE(sdk::ToString(answer));
        Press(2, "btnAdOpen");
        AnswerVideo(answer);
        Seconds(2.5);
        EXPECT_EQ(Congrats(), nullptr);
        EXPECT_TRUE(AdShown(2));
        EXPECT_EQ(Bonus()->arrStatu[2], BtnStatu::needAd);
        EXPECT_EQ(Bonus()->hasOpenCount, 1);
        EXPECT_FALSE(Bonus()->hasLookAd);
        EXPECT_EQ(Record().jinBi, coins);
        EXPECT_EQ(Record().zuanShi, diamonds);
        EXPECT_FALSE(App::GameManager->isPlayAnction());
    }
    EXPECT_EQ(Calls("Load2ShowRewardAd:302"), 2);

    Press(2, "btnAdOpen");
    AnswerVideo(sdk::AdType::AdReward);
    UntilRewardShown();
    EXPECT_TRUE(Bonus()->hasLookAd);
    EXPECT_EQ(Bonus()->arrStatu[2], BtnStatu::hid);
}

TEST_F(ScreenBonusTest, ClaimingTheLastChestClosesTheScreenAndShowsTheNextLevelButton) {
    OpenBonus();
    EXPECT_FALSE(Game().menuBtn->ActiveSelf());
    engine::Log::Reset();
    OpenFree(1);
    OpenWithVideo(0);
    EXPECT_TRUE(Shown(EUITYPE::UIBonus));
    OpenWithVideo(2);
    EXPECT_EQ(Ui()->Registered(EUITYPE::UIBonus), nullptr);
    EXPECT_EQ(Ui()->Registered(EUITYPE::UICongrats), nullptr);
    EXPECT_TRUE(Game().menuBtn->ActiveSelf());
    Seconds(0.6);  // the button grows in
    EXPECT_FLOAT_EQ(Game().menuBtn->GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(sdktest::CountLog(kNoGetBoxShown), 0) << "chests bought with videos: no full-screen ad";
}

TEST_F(ScreenBonusTest, ContinueShowsAFullScreenAdOnlyWhenNoChestWasBoughtWithAVideo) {
    for (const bool video : {false, true}) {
        SCOPED_TRACE(video ? "free chest and a video chest" : "free chest only");
        OpenBonus();
        OpenFree(0);
        if (video) OpenWithVideo(1);
        engine::Log::Reset();
        Bonus()->OnClick(&Bonus()->btnContinue->GetGameObject());
        Seconds(1.0);
        EXPECT_EQ(sdktest::CountLog(kNoGetBoxShown), video ? 0 : 1);
        EXPECT_EQ(Ui()->Registered(EUITYPE::UIBonus), nullptr);
        EXPECT_TRUE(Game().menuBtn->ActiveSelf());
        Game().menuBtn->SetActive(false);
    }
}

// The reward screen on its own, opened as a chest opens it.
class ScreenCongratsTest : public ScreenBonusTest {
protected:
    UICongrats55* OpenCongrats() {
        Ui()->OpenUI(EUITYPE::UICongrats, std::vector<std::any>{std::function<void()>([this] {
                         ++closings;
                         closedWhileShown = Shown(EUITYPE::UICongrats);
                     })});
        Seconds(1.5);
        return Congrats();
    }
    std::string TextOf(const engine::Ref<engine::Text>& text) { return text->GetText(); }
    // Log lines of flights that found no place to land.
    static int NoTargetLines() {
        int n = 0;
        for (const char* line : {"没获取到金币节点", "没获取到钻石节点", "没有找到卡牌节点"})
            n += sdktest::CountLog(line);
        return n;
    }
    int closings = 0;
    bool closedWhileShown = false;
};

TEST_F(ScreenCongratsTest, CoinsAndDiamondsCountUpAndFlyInOrderWhenClaimedAndNoCoinsFromTheCap) {
    struct Case {
        float balance;
        float coins;  // a level's coins at that balance
    };
    for (const Case& c : {Case{0, 10000}, Case{1199000, 0}}) {
        SCOPED_TRACE(c.balance);
        Record().jinBi = c.balance;
        const double diamonds = Record().zuanShi;
        UICongrats55* screen = OpenCongrats();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->addJinBi, c.coins);
        EXPECT_GT(screen->addZuanShi, 0.0f);
        EXPECT_EQ(screen->arrFlyNode[0]->GetGameObject().ActiveSelf(), c.coins > 0) << "the coin item";
        EXPECT_TRUE(screen->arrFlyNode[1]->GetGameObject().ActiveSelf());
        EXPECT_EQ(TextOf(screen->jinBiText), "+" + WZManage::GetJinBiStr(c.coins));
        EXPECT_EQ(TextOf(screen->zuanShiText), "+" + WZManage::GetDiamondStr(screen->addZuanShi));
        EXPECT_EQ(Record().jinBi, c.balance) << "nothing is credited before the claim";

        UIGameTop55& top = *Screen<UIGameTop55>(EUITYPE::UIGameTop);
        engine::Transform& lift = *Screen<UIEffect55>(EUITYPE::UIEffect)->tragetContent;
        ASSERT_EQ(lift.ChildCount(), 0);
        engine::Log::Reset();
        Click(screen, "btnClaim");
        EXPECT_FALSE(screen->btnClaim->GetGameObject().ActiveSelf());
        // The coin flight starts at once, even with 0 coins, and credits when it starts; the
        // diamonds wait for it.
        EXPECT_EQ(Record().jinBi, c.balance + c.coins);
        EXPECT_NEAR(Record().zuanShi, diamonds, 1e-9);
        // Each flight lifts its place in the top bar while it runs: the coins, then the
        // diamonds (credited as their flight starts, the coin counter then final), then the
        // cards; the closing action waits for the last.
        std::vector<engine::Transform*> order;
        bool diamondsCreditedAtTheirStart = false;
        std::string coinsWhenDiamondsStart;
        const auto watch = [&] {
            for (engine::Transform* lifted : lift.Children()) {
                if (!order.empty() && order.back() == lifted) continue;
                order.push_back(lifted);
                if (lifted != top.zuanShiNode.Get()) continue;
                diamondsCreditedAtTheirStart = std::abs(Record().zuanShi - (diamonds + screen->addZuanShi)) < 1e-4;
                coinsWhenDiamondsStart = top.jinBi->GetText();
            }
            return closings > 0;
        };
        watch();
        EXPECT_EQ(closings, 0);
        StepUntil(watch, 8.0);
        EXPECT_EQ(order,
                  (std::vector<engine::Transform*>{top.jinBiNode.Get(), top.zuanShiNode.Get(), top.cardNode.Get()}));
        EXPECT_TRUE(diamondsCreditedAtTheirStart);
        EXPECT_EQ(coinsWhenDiamondsStart, WZManage::GetJinBiStr(c.balance + c.coins));
        EXPECT_EQ(NoTargetLines(), 0) << "every flight lands in the top bar";
        EXPECT_EQ(Record().jinBi, c.balance + c.coins);
        EXPECT_NEAR(Record().zuanShi, diamonds + screen->addZuanShi, 1e-4);
        EXPECT_EQ(top.jinBi->GetText(), WZManage::GetJinBiStr(c.balance + c.coins));
        EXPECT_EQ(top.zuanShi->GetText(), WZManage::GetDiamondStr());
        EXPECT_EQ(closings, 1);
        EXPECT_TRUE(closedWhileShown) << "the closing action runs before the screen closes";
        Seconds(1.0);
        EXPECT_EQ(Congrats(), nullptr);
        closings = 0;
    }
}

TEST_F(ScreenCongratsTest, EachCardCreditsItsPiecesOnOpeningWithTheFrameOfItsGradeAndACompleteGameHidesItsCard) {
    // Every skin of the first chosen game is complete: its draw yields no pieces.
    for (const auto& [title, row] : MyUIJson::config->SkinExchangeChild)
        if (row.type == 1) Record().dicSkinCount[title].count = WZManage::GetSkinNeedCount(row);
    std::map<std::string, float> before;
    for (const auto& [title, data] : Record().dicSkinCount) before[title] = data.count;

    UICongrats55* screen = OpenCongrats();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->arrCard.size(), 3u);
    EXPECT_FALSE(screen->arrCard[0]->GetGameObject().ActiveSelf());
    float credited = 0;
    for (int i : {1, 2}) {
        SCOPED_TRACE(i);
        engine::Transform* card = screen->arrCard[i].Get();
        ASSERT_TRUE(card->GetGameObject().ActiveSelf());
        // The card's game is the chosen game of its slot; its pieces went to one of its skins.
        const int game = Record().arrSelectSkinId[i];
        std::string grown;
        for (const auto& [title, data] : Record().dicSkinCount)
            if (MyUIJson::config->SkinExchangeChild.at(title).type == game && data.count > before[title]) grown = title;
        ASSERT_FALSE(grown.empty());
        const float pieces = Record().dicSkinCount[grown].count - before[grown];
        credited += pieces;
        EXPECT_EQ(card->Find("count/Text")->GetGameObject().GetComponent<engine::Text>()->GetText(),
                  "+" + sdk::ValueText(pieces));
        const std::string& grade = MyUIJson::config->SkinExchangeChild.at(grown).grade;
        const std::string frame = grade == "S" ? "jinse" : grade == "A" ? "zise" : "lanse";
        for (const char* f : {"jinse", "zise", "lanse"})
            EXPECT_EQ(card->Find(std::string("Type/") + f)->GetGameObject().ActiveSelf(), frame == f) << f;
    }
    EXPECT_GT(credited, 0.0f);
}

}  // namespace
}  // namespace screentest
