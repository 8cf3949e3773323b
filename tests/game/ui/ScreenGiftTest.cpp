// The gift popup and the bird hint in the screen world, with the flying gift added to the
// scene: the offer, the free claims and the claim through a rewarded video (credited only by
// the effect layer, and only when the video was watched), the hint that holds the bird in
// front and forwards its tap, and the ends of the gift at victory and when the economy
// switch goes off.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "ScreenTestWorld.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/RectTransformUtility.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "puzzle/CameraControl55.h"
#include "puzzle/MapManage55.h"
#include "puzzle/NiaoGift55.h"
#include "ui/screens/UIGame55.h"
#include "ui/screens/UIGameTop55.h"
#include "ui/screens/UIGift255.h"
#include "ui/screens/UIGuideNiao55.h"

namespace screentest {
namespace {

// The fixture extends the loaded game with a camera, a bird on a turning pivot and the map manager
// that links to it, so that popup, hint and bird can act on each other. A test sets the gift count
// and the balance in the record, opens the popup or starts a flight, and steps time until the
// animations are over. Video results do not come by themselves: the test reads the ad position
// from the bridge's recorded request and delivers the answer to it. Outcomes are read from the
// record, the visible screens and the top bar. The screen size is global, so the fixture changes
// it first and puts it back at the end.
class ScreenGiftTest : public ScreenWorld {
protected:
    ScreenGiftTest() {
        // Exactly twice the 426 by 693 that the destructor restores, and set before the screens
        // are built so that they are laid out for it.
        engine::Screen::SetSize(852, 1386);
        WZManage::isForecOpen = true;
        BuildAndLoad();
        // The bird on the box's turning object, and the game camera in front of the box.
        engine::World& world = runtime->GetWorld();
        world.BeginBuild();
        auto* camera = engine::GameObject::Create("Main Camera");
        camera->AddComponent<engine::Camera>();
        auto* control = camera->AddComponent<CameraControl55>();
        control->cameraNode = &camera->GetTransform();
        auto* pivot = engine::GameObject::Create("niao");
        gift = pivot->AddComponent<NiaoGift55>();
        auto* bird = engine::GameObject::Create("bird", &pivot->GetTransform());
        // Scales multiply down the tree: 2.5 here times 0.2 on the model draws the sprite at half
        // its size.
        bird->GetTransform().SetLocalScale(glm::vec3(2.5f));
        auto* model = engine::GameObject::Create("model", &bird->GetTransform());
        model->GetTransform().SetLocalScale(glm::vec3(0.2f));
        model->AddComponent<engine::SpriteRenderer>()->sprite =
            engine::Resources::Load<engine::Sprite>("Prefab/niao/niao");
        // The link goes to the bird, not to the pivot: the pivot carries the angle, while the
        // bird's position is what the hint's hand has to match on the screen.
        gift->niao = &bird->GetTransform();
        auto* map = engine::GameObject::Create("MapManage")->AddComponent<MapManage55>();
        // Victory reaches the bird through this link; without it the gift would fly on after the
        // level is won.
        map->niaoCom = gift;
        world.EndBuild();
        // The box size is in place before the camera is reset for it, and the flights in the tests
        // are started with the same 5, 6, 5.
        App::GameManager->size = {5, 6, 5};
        control->reSetCameta();
        Seconds(4);
        // Cleared after the four seconds, so nothing that happened during loading counts in a
        // test's balance.
        Record().zuanShi = 0;
    }
    ~ScreenGiftTest() override { engine::Screen::SetSize(426, 693); }

    UIGift255* OpenGift() {
        Ui()->OpenUI(EUITYPE::UIGift2);
        Seconds(3.5);  // the opening animation, the box's "lihe" and the offer's node
        return Screen<UIGift255>(EUITYPE::UIGift2);
    }
    // An unset reference counts as inactive, so only the checks that expect true also prove that
    // the object is wired.
    static bool Active(const engine::Ref<engine::GameObject>& object) { return object && object->ActiveSelf(); }
    static bool Active(const engine::Ref<engine::Transform>& t) { return t && t->GetGameObject().ActiveSelf(); }
    bool BirdShown() const { return gift->GetGameObject().ActiveSelf(); }
    // The top bar's diamond counter, where a claimed gift lands.
    std::string TopDiamonds() { return Screen<UIGameTop55>(EUITYPE::UIGameTop)->zuanShi->GetText(); }
    // The ad position of the last rewarded-video request ("Load2ShowRewardAd:<position>:...").
    int LastRewardPosition() const {
        // Searches from the newest call backwards. The prefix has 18 characters, so the number
        // starts at index 18 and stoi stops at the colon after it: "Load2ShowRewardAd:7:x" gives
        // 7.
        for (auto it = bridge->calls.rbegin(); it != bridge->calls.rend(); ++it)
            if (it->rfind("Load2ShowRewardAd:", 0) == 0) return std::stoi(it->substr(18));
        // No rewarded video has been requested yet.
        return -1;
    }

    // Set by the constructor and not owned here: the object lives in the engine's world, and the
    // helpers use the pointer unchecked.
    NiaoGift55* gift = nullptr;
};

TEST_F(ScreenGiftTest, TheFirstTwoGiftsOffer3330AtBalanceZeroForFreeAndTheThirdOnlyForAVideo) {
    for (int count = 0; count <= 2; ++count) {
        SCOPED_TRACE(count);
        // A free claim in the round before left 3330 on the balance, and the expected offer is the
        // one for a balance of zero.
        Record().zuanShi = 0;
        Record().giftCount = count;
        UIGift255* popup = OpenGift();
        ASSERT_NE(popup, nullptr);
        EXPECT_FLOAT_EQ(popup->willGet, 3330.0f);
        EXPECT_EQ(popup->willGetText->GetText(), "+3330");
        // Counts 0 and 1 are the two free gifts; at count 2 the video button and the decline
        // button take the place of the free one.
        const bool free = count < 2;
        EXPECT_EQ(Active(popup->btnClaim), free);
        EXPECT_EQ(Active(popup->btnAdClaim), !free);
        EXPECT_EQ(Active(popup->nothanksBtn), !free) << "the decline button only beside the video";
        EXPECT_EQ(popup->baoXiang->CurrentAnimationName(0), "lihe2") << "\"lihe\" once, then \"lihe2\"";
        if (free) {
            Click(popup, "btnClaim");
            EXPECT_EQ(Record().giftCount, count + 1);
            EXPECT_DOUBLE_EQ(Record().zuanShi, 3330.0) << "credited as the flight starts";
            EXPECT_TRUE(Shown(EUITYPE::UIGift2)) << "the popup waits for the flight";
            StepUntil([] { return !Shown(EUITYPE::UIGift2); }, 5.0);
            EXPECT_EQ(TopDiamonds(), WZManage::GetDiamondStr(3330.0)) << "landed in the top bar";
        } else {
            // The count spans all three rounds, so announcing the free offers as well would push
            // it above 1.
            EXPECT_EQ(Calls("AdPageShow:"), 1) << "the video offer is announced";
            Click(popup, "btnClose");
            EXPECT_DOUBLE_EQ(Record().zuanShi, 0.0);
        }
        Seconds(1);
        EXPECT_FALSE(Shown(EUITYPE::UIGift2));
    }
    // The two free claims took the count from 0 to 2, and the declined third offer left it there.
    EXPECT_EQ(Record().giftCount, 2) << "declining does not count";
}

TEST_F(ScreenGiftTest, AVideoClaimCreditsTheOfferOnlyWhenTheVideoWasWatched) {
    Record().giftCount = 2;
    UIGift255* popup = OpenGift();
    ASSERT_NE(popup, nullptr);
    Click(popup, "btnAdClaim");
    ASSERT_EQ(Calls("Load2ShowRewardAd:"), 1);
    EXPECT_DOUBLE_EQ(Record().zuanShi, 0.0) << "nothing before the video's end";
    // The answer goes to the position named in the request, as the bridge delivers results by
    // position.
    bridge->DeliverAd(LastRewardPosition(), sdk::AdType::AdReward);
    Step(2);
    EXPECT_DOUBLE_EQ(Record().zuanShi, 3330.0);
    // The count stays where it was, so it measures free claims alone.
    EXPECT_EQ(Record().giftCount, 2) << "a video claim is not a free one";
    StepUntil([] { return !Shown(EUITYPE::UIGift2); }, 5.0);
    EXPECT_FALSE(Shown(EUITYPE::UIGift2)) << "closed once the flight is over";
    EXPECT_EQ(TopDiamonds(), WZManage::GetDiamondStr(3330.0)) << "landed in the top bar";
}

TEST_F(ScreenGiftTest, WithTheVideoClosedOrUnavailableNothingIsCreditedAndPlayGoesOn) {
    int position = -1;  // the gift's ad position, as the first request names it
    // The order matters: the round with a video learns the ad position, which the second round
    // needs to mark that position as having no video.
    for (const bool available : {true, false}) {
        SCOPED_TRACE(available);
        Record().giftCount = 2;
        Record().zuanShi = 0;
        UIGift255* popup = OpenGift();
        ASSERT_NE(popup, nullptr);
        if (!available) bridge->hadCache[position] = false;
        // Requests add up over both rounds, so the new one is counted against this value.
        const int before = Calls("Load2ShowRewardAd:");
        Click(popup, "btnAdClaim");
        if (available) {
            ASSERT_EQ(Calls("Load2ShowRewardAd:"), before + 1);
            position = LastRewardPosition();
            // The close arrives without a reward before it, which is how an abandoned video looks
            // to the game.
            bridge->DeliverAd(position, sdk::AdType::AdClose);  // closed before its end
        }
        Seconds(1);
        EXPECT_DOUBLE_EQ(Record().zuanShi, 0.0);
        EXPECT_TRUE(Shown(EUITYPE::UIGift2)) << "the popup waits for the player";
        EXPECT_FALSE(App::GameManager->isPlayAnction()) << "nothing holds the game";
        Click(popup, "btnClose");
        Seconds(1);
        EXPECT_FALSE(Shown(EUITYPE::UIGift2));
        EXPECT_DOUBLE_EQ(Record().zuanShi, 0.0);
        // Drops the unavailable mark, so it does not reach beyond its round.
        bridge->hadCache.clear();
    }
}

TEST_F(ScreenGiftTest, TheBirdHintHoldsTheBirdInFrontPointsAtItAndItsTapOpensTheGift) {
    gift->RefreshSet2(5, 6, 5);
    ASSERT_TRUE(Shown(EUITYPE::UIGuideNiao));
    auto* hint = Screen<UIGuideNiao55>(EUITYPE::UIGuideNiao);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->niaoNode.Get(), &gift->GetTransform());
    EXPECT_FALSE(Active(hint->hand)) << "130 degrees: not yet in front";
    bool handSeenOnlyInSector = true;
    // Six seconds at 60 frames each, long enough for the pivot to turn from 130 degrees to the
    // front.
    for (int i = 0; i < 60 * 6; ++i) {
        Step();
        const float a = gift->PivotAngle();
        // Compares in both directions: a hand shown outside 60 to 120 degrees fails, and so does
        // one missing inside. The result is gathered in one flag, so a fault is reported once and
        // not for up to 360 frames.
        if (Active(hint->hand) != (a > 60.0f && a < 120.0f)) handSeenOnlyInSector = false;
    }
    EXPECT_TRUE(handSeenOnlyInSector);
    EXPECT_TRUE(gift->isPause) << "held once it reached the front";
    // The angle falls in steps from frame to frame, so the bird need not stop at exactly 90; up to
    // 2 degrees beyond it are allowed.
    EXPECT_LE(gift->PivotAngle(), 90.0f);
    EXPECT_GT(gift->PivotAngle(), 88.0f);
    EXPECT_TRUE(Active(hint->hand));

    // The hand stands on the bird: its screen point through "UICamera" is the bird's through
    // the game camera.
    const engine::Camera* game =
        App::GameManager->CameraControl->cameraNode->GetGameObject().GetComponent<engine::Camera>();
    // The conversion to two components drops the depth, as only the pixel position is compared.
    const glm::vec2 bird(game->WorldToScreenPoint(gift->niao->Position()));
    const glm::vec2 hand =
        engine::RectTransformUtility::WorldToScreenPoint(Ui()->UICamera(), hint->hand->GetTransform().Position());
    EXPECT_NEAR(hand.x, bird.x, 1.0f);
    EXPECT_NEAR(hand.y, bird.y, 1.0f);

    // The tap lands on the hint, not on the bird, and must have the full effect of a tap on the
    // bird: the popup opens, and hint and bird go.
    Click(hint, "niao");
    Seconds(1);
    EXPECT_TRUE(Shown(EUITYPE::UIGift2));
    EXPECT_FALSE(Shown(EUITYPE::UIGuideNiao));
    EXPECT_FALSE(BirdShown());
}

TEST_F(ScreenGiftTest, VictoryHidesTheBirdAndClosesTheGiftAndTheHint) {
    struct Case {
        const char* what;
        bool popup;  // the popup is open (else the hint follows the bird)
    };
    for (const Case& c : {Case{"bird and popup", true}, Case{"bird and hint", false}}) {
        SCOPED_TRACE(c.what);
        // Both rounds begin with a level that is not won, whatever the round before left behind.
        App::GameManager->isWin = false;
        gift->RefreshSet(5, 6, 5);
        if (c.popup)
            OpenGift();
        else
            gift->RefreshSet2(5, 6, 5);
        // These two links are how victory finds the screen and the bird; checking them first keeps
        // a broken setup from looking like a failed victory. The cast turns the screen into the
        // base type that the manager stores.
        ASSERT_EQ(App::GameManager->UIGame, static_cast<LevelScreen*>(Screen<UIGame55>(EUITYPE::UIGame)));
        ASSERT_EQ(App::GameManager->MapManage->niaoCom.Get(), gift);
        // Called on the screen itself, so only its own part of a victory runs and not the level
        // controller's.
        App::GameManager->UIGame->OnVictory();
        Seconds(1);
        EXPECT_FALSE(BirdShown());
        EXPECT_FALSE(gift->isRun);
        EXPECT_FALSE(Shown(EUITYPE::UIGift2));
        EXPECT_FALSE(Shown(EUITYPE::UIGuideNiao));
        EXPECT_DOUBLE_EQ(Record().zuanShi, 0.0) << "closed without a reward";
    }
}

TEST_F(ScreenGiftTest, TheEconomySwitchGoingOffHidesTheBirdAndClosesTheGift) {
    gift->RefreshSet(5, 6, 5);
    OpenGift();
    gift->RefreshSet(5, 6, 5);  // a second flight under the popup, as after a tap elsewhere
    // The remote switch reports the economy on, then off.
    WZManage::isForecOpen.reset();
    bridge->abContent["eid"] = R"({"game_gold_switch":1})";
    bridge->DeliverAb("eid", false);
    Step(2);
    // Without a switch that is really on, the change to off below would prove nothing.
    ASSERT_TRUE(WZManage::wzIsOpen());
    EXPECT_TRUE(BirdShown()) << "the switch on leaves the gift alone";
    EXPECT_TRUE(Shown(EUITYPE::UIGift2));

    bridge->abContent["eid"] = R"({"game_gold_switch":0})";
    bridge->DeliverAb("eid", false);
    Step(2);
    ASSERT_FALSE(WZManage::wzIsOpen());
    // The bird is gone within the two frames, while the popup gets another second to close.
    EXPECT_FALSE(BirdShown());
    Seconds(1);
    EXPECT_FALSE(Shown(EUITYPE::UIGift2));
    EXPECT_DOUBLE_EQ(Record().zuanShi, 0.0);
}

}  // namespace
}  // namespace screentest
