// The first start with the economy on: the choice of games, then the welcome pack, then the
// tutorial; and the rules of the choice itself.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenTestWorld.h"
#include "core/MusicEnum.h"
#include "economy/MyUIJson.h"
#include "economy/UIConfigData.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "ui/LocalizationText.h"
#include "ui/screens/UIChooseGame55.h"
#include "ui/screens/UIDiamond55.h"
#include "ui/screens/UIEffect55.h"
#include "ui/screens/UIGame55.h"
#include "ui/screens/UIGameTop55.h"

namespace screentest {
namespace {

class ScreenChooseGameTest : public ScreenWorld {
protected:
    ScreenChooseGameTest() {
        WZManage::isForecOpen = true;
        BuildAndLoad();
        Seconds(1.0);  // the popup has opened
    }
    UIChooseGame55* Choose() { return Screen<UIChooseGame55>(EUITYPE::UIChooseGame); }
    engine::GameObject& GameButton(int i) { return Choose()->arrGame[i]->GetGameObject(); }
    void Pick(int i) {
        Choose()->OnClickNoAnction(&GameButton(i));
        Step();
    }
    bool Marked(int i) {
        engine::Transform& button = Choose()->arrGame[i].Get()[0];
        const bool frame = button.Find("choose/onChoose")->GetGameObject().ActiveSelf();
        EXPECT_EQ(button.Find("choose/Image/Image")->GetGameObject().ActiveSelf(), frame) << i;
        return frame;
    }
    bool SubmitUsable() { return Choose()->btnSunmit->GetGameObject().GetComponent<engine::Button>()->interactable; }
    float HandScale() { return Screen<UIGame55>(EUITYPE::UIGame)->guide->GetTransform().LocalScale().x; }
};

TEST_F(ScreenChooseGameTest, TheFirstStartOpensTheChoiceThenTheWelcomePackThenTheTutorial) {
    ASSERT_TRUE(Shown(EUITYPE::UIChooseGame));
    EXPECT_EQ(MusicClip(), MusicEnum::kaic);
    EXPECT_TRUE(Record().arrSelectSkinId.empty());

    Pick(3);  // Puddle Pirates (id 4, priority 5)
    Choose()->OnClickNoAnction(&Choose()->btnSunmit->GetGameObject());
    // The other two slots go to the games of lowest priority: Moss & Meteor, Lantern Isles.
    EXPECT_EQ(Record().arrSelectSkinId, (std::vector<int>{4, 3, 1}));
    Seconds(0.6);
    EXPECT_EQ(Ui()->Registered(EUITYPE::UIChooseGame), nullptr);
    ASSERT_TRUE(Shown(EUITYPE::UIDiamond));
    EXPECT_EQ(MusicClip(), MusicEnum::bgmGame);

    UIDiamond55* pack = Screen<UIDiamond55>(EUITYPE::UIDiamond);
    EXPECT_EQ(pack->addCount, 2000.0f);
    EXPECT_EQ(pack->zuanShiText->GetText(), "+2000");
    EXPECT_EQ(HandScale(), 0.0f);
    Seconds(1.0);
    const double diamonds = Record().zuanShi;
    engine::Log::Reset();
    pack->OnClick(&pack->GetTransform().Find("content/btnClaim")->GetGameObject());
    Seconds(0.3);
    // Credited through the effect layer: the diamonds fly into the top bar's counter, lifted
    // above the pack while they fly.
    UIGameTop55& top = *Screen<UIGameTop55>(EUITYPE::UIGameTop);
    EXPECT_DOUBLE_EQ(Record().zuanShi, diamonds + 2000);
    EXPECT_EQ(top.zuanShiNode->Parent(), Screen<UIEffect55>(EUITYPE::UIEffect)->tragetContent.Get());
    EXPECT_EQ(sdktest::CountLog("没获取到钻石节点"), 0);
    Click(pack, "btnClaim");  // a second claim while it flies and closes credits nothing
    EXPECT_DOUBLE_EQ(Record().zuanShi, diamonds + 2000);
    EXPECT_EQ(HandScale(), 0.0f) << "the tutorial waits for the flight";
    StepUntil([] { return Ui()->Registered(EUITYPE::UIDiamond) == nullptr; }, 5.0);
    EXPECT_EQ(Ui()->Registered(EUITYPE::UIDiamond), nullptr) << "closed once the flight is over";
    EXPECT_DOUBLE_EQ(Record().zuanShi, diamonds + 2000);
    EXPECT_EQ(top.zuanShi->GetText(), WZManage::GetDiamondStr());
    EXPECT_EQ(HandScale(), 1.0f);
    // The tutorial comes next.
    EXPECT_TRUE(Shown(EUITYPE::UIGuide));
    EXPECT_EQ(sdktest::CountLog("资源错误"), 0);
}

TEST_F(ScreenChooseGameTest, EachButtonShowsItsGameAndOneToThreeGamesCanBeSubmitted) {
    ASSERT_NE(Choose(), nullptr);
    const UIConfigData& config = *MyUIJson::config;
    ASSERT_EQ(Choose()->arrGame.size(), config.SkinExchangeKeyList.size());
    for (std::size_t i = 0; i < Choose()->arrGame.size(); ++i) {
        const SkinExchange& game = config.SkinExchange.at(config.SkinExchangeKeyList[i]);
        engine::Image* picture = GameButton(static_cast<int>(i)).GetComponent<engine::Image>();
        ASSERT_NE(picture->sprite, nullptr) << game.chooseGameImg << " is drawn";
        EXPECT_EQ(engine::Resources::PathOf(picture->sprite.get()), Choose()->url + game.chooseGameImg);
        auto* name = Choose()->arrGame[i]->Find("name")->GetGameObject().GetComponent<LocalizationText>();
        EXPECT_EQ(name->Key(), game.CNName);
        EXPECT_FALSE(Marked(static_cast<int>(i)));
    }

    EXPECT_FALSE(SubmitUsable());
    Click(Choose(), "btnSunmit");  // nothing chosen: refused
    Seconds(1.0);
    EXPECT_TRUE(Shown(EUITYPE::UIChooseGame));

    for (int i : {0, 2, 5}) Pick(i);
    EXPECT_TRUE(SubmitUsable());
    Pick(4);  // a fourth choice is ignored
    EXPECT_FALSE(Marked(4));
    EXPECT_EQ(Choose()->ChosenCount(), 3);
    Pick(2);  // toggled off, and then the fourth can be chosen
    EXPECT_FALSE(Marked(2));
    Pick(4);
    EXPECT_TRUE(Marked(4));
    for (int i : {0, 4, 5}) {
        Pick(i);
        EXPECT_FALSE(Marked(i));
    }
    EXPECT_FALSE(SubmitUsable());

    Pick(1);
    Pick(5);
    Choose()->OnClickNoAnction(&Choose()->btnSunmit->GetGameObject());
    // Button order, then filled with the lowest priority not yet held (Moss & Meteor).
    EXPECT_EQ(Record().arrSelectSkinId, (std::vector<int>{2, 6, 3}));
}

}  // namespace
}  // namespace screentest
