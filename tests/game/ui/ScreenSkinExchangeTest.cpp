// The skin page: one tab and one page per picked game, a card per skin with its progress cut
// to one decimal, and the card's ad button on the injectable clock: gray with a countdown
// from 05:00 to 00:00 after an ad, gray with its caption for the rest of the day after five
// ads, hidden once the skin is complete. The card's button opens the extra-pieces popup, which
// unfolds its title, grade effect and pieces and credits one drop after a watched ad.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenTestWorld.h"
#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "sdk/AdsTypes.h"
#include "ui/screens/UIMorePieces55.h"
#include "ui/screens/UISkinExchange55.h"
#include "ui/screens/UISkinExchangeChild55.h"

namespace screentest {
namespace {

constexpr const char* kSkin = "Lantern Keeper";  // game 1's first skin, grade S (100 pieces)
constexpr int kGetExtraSkin = 303;  // the rewarded ad position of extra pieces

class ScreenSkinExchangeTest : public ScreenWorld {
protected:
    ScreenSkinExchangeTest() {
        engine::Clock::Inject({2026, 12, 23, 10, 0, 0, 0});
        StoreRecord({{"arrSelectSkinId", {1, 2, 3}}, {"hasGuide", 1}});
        BuildAndLoad();
    }
    ~ScreenSkinExchangeTest() override { engine::Clock::UseSystemTime(); }

    UISkinExchange55* Open() {
        Ui()->OpenUI(EUITYPE::UISkinExchange);
        Seconds(0.6);  // past the opening
        return Screen<UISkinExchange55>(EUITYPE::UISkinExchange);
    }
    // The card of slot `slot`'s skin number `index`.
    static UISkinExchangeChild55* Card(UISkinExchange55* page, int slot, int index) {
        engine::Transform* list = page->arrPage.at(static_cast<std::size_t>(slot))->Find("Viewport/pageOne");
        if (!list || index >= list->ChildCount()) return nullptr;
        return list->GetChild(index)->GetGameObject().GetComponent<UISkinExchangeChild55>();
    }
    static bool Active(const engine::Transform& t) { return t.GetGameObject().ActiveSelf(); }
    static bool Clickable(const UISkinExchangeChild55& card) {
        return card.btnClain->GetGameObject().GetComponent<engine::Button>()->interactable;
    }
    static bool CountdownShown(const UISkinExchangeChild55& card) { return Active(card.cdTime->GetTransform()); }
    static bool CaptionShown(const UISkinExchangeChild55& card) { return card.clainTextNode->ActiveSelf(); }
    // The ad position of the last rewarded-video request ("Load2ShowRewardAd:<position>:...").
    int LastRewardPosition() const {
        for (auto it = bridge->calls.rbegin(); it != bridge->calls.rend(); ++it)
            if (it->rfind("Load2ShowRewardAd:", 0) == 0) return std::stoi(it->substr(18));
        return -1;
    }
    // An ad claimed for the skin just now, as the extra-pieces popup records it.
    void AdWatched(int adsToday) {
        SkinChildData& entry = Record().dicSkinCount[kSkin];
        entry.hasAdCount = adsToday;
        entry.startTime = engine::Clock::NowOADate();
    }
};

TEST(SkinCardProgress, TheCountIsCutNotRoundedToOneDecimal) {
    struct Case {
        float count;
        float need;
        const char* text;
    };
    const Case cases[] = {{12.37f, 100, "12.3/100"}, {0, 50, "0/50"},     {49.99f, 50, "49.9/50"},
                          {74.96f, 75, "74.9/75"},   {3, 75, "3/75"},     {0.1f, 100, "0.1/100"}};
    for (const Case& c : cases) EXPECT_EQ(UISkinExchangeChild55::ProgressText(c.count, c.need), c.text) << c.count;
}

TEST_F(ScreenSkinExchangeTest, EachPickedGameHasATabAndAPageWithACardPerSkin) {
    Record().dicSkinCount[kSkin].count = 12.37f;
    UISkinExchange55* page = Open();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->arrGameBtn.size(), 3u);
    ASSERT_EQ(page->arrPage.size(), 3u);
    EXPECT_EQ(page->selectIndex, 1);
    for (int slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(slot);
        const std::vector<SkinExchangeChild>& skins = page->dicSkinChild.at(Record().arrSelectSkinId[slot]);
        for (std::size_t j = 0; j < skins.size(); ++j) {
            UISkinExchangeChild55* card = Card(page, slot, static_cast<int>(j));
            ASSERT_NE(card, nullptr) << j;
            EXPECT_EQ(card->data.title, skins[j].title);
        }
        // The chosen tab is marked and its page stands in view; the others wait beside it.
        EXPECT_EQ(Active(*page->arrGameBtn[slot]->GetChild(1)), slot == 1);
        EXPECT_FLOAT_EQ(page->arrPage[slot]->LocalPosition().x, (slot - 1) * UISkinExchange55::pageOneWidth);
    }
    UISkinExchangeChild55* first = Card(page, 0, 0);
    EXPECT_EQ(first->progressText->GetText(), "12.3/100");
    EXPECT_NEAR(first->progress->fillAmount, 0.1237f, 1e-4f);
    EXPECT_TRUE(first->hasDirectNode->ActiveSelf()) << "the skin has a description";
    EXPECT_FALSE(first->noDirectNode->ActiveSelf());
    EXPECT_FALSE(Card(page, 0, 1)->hasDirectNode->ActiveSelf());
    EXPECT_TRUE(Card(page, 0, 1)->noDirectNode->ActiveSelf());
    EXPECT_TRUE(Clickable(*first));
    EXPECT_TRUE(CaptionShown(*first));
    EXPECT_FALSE(CountdownShown(*first));

    // Tab 0 chosen: the pages slide a page width over 0.3 s.
    Click(page, "btnGameOne");  // without the tab's object: nothing
    EXPECT_EQ(page->selectIndex, 1);
    page->SelectTab(0);
    Seconds(0.15);
    const float midway = page->arrPage[0]->LocalPosition().x;
    EXPECT_GT(midway, -UISkinExchange55::pageOneWidth);
    EXPECT_LT(midway, 0.0f);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(page->arrPage[0]->LocalPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(page->arrPage[1]->LocalPosition().x, UISkinExchange55::pageOneWidth);
    EXPECT_TRUE(Active(*page->arrGameBtn[0]->GetChild(1)));
    EXPECT_FALSE(Active(*page->arrGameBtn[1]->GetChild(1)));
}

TEST_F(ScreenSkinExchangeTest, AfterAnAdTheButtonIsGrayWhileTheCountdownRunsFromFiveMinutesToZero) {
    AdWatched(1);
    Ui()->OpenUI(EUITYPE::UISkinExchange);
    UISkinExchange55* page = Screen<UISkinExchange55>(EUITYPE::UISkinExchange);
    ASSERT_NE(page, nullptr);
    UISkinExchangeChild55* card = Card(page, 0, 0);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->cdTime->GetText(), "05:00") << "at the moment of the ad";
    Seconds(0.6);
    std::vector<std::string> shown;
    bool grayThroughout = true;
    // Frame by frame until the cool-down is over: the texts the card shows, in order.
    for (int frame = 0; frame < 60 * 302 && !Clickable(*card); ++frame) {
        grayThroughout = grayThroughout && CountdownShown(*card) && !CaptionShown(*card);
        const std::string text = card->cdTime->GetText();
        if (shown.empty() || shown.back() != text) shown.push_back(text);
        Step();
    }
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(grayThroughout);
    EXPECT_EQ(shown.front(), "04:59") << "0.6 s after the ad";
    EXPECT_EQ(shown.back(), "00:00");
    EXPECT_EQ(shown.size(), 300u) << "every second from 04:59 to 00:00, none skipped";
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_LT(shown[i], shown[i - 1]) << i;
    EXPECT_TRUE(Clickable(*card));
    EXPECT_TRUE(CaptionShown(*card));
    EXPECT_FALSE(CountdownShown(*card));
}

TEST_F(ScreenSkinExchangeTest, AfterFiveAdsTheButtonStaysGrayWithItsCaptionUntilTheNextDay) {
    AdWatched(5);
    UISkinExchangeChild55* card = Card(Open(), 0, 0);
    ASSERT_NE(card, nullptr);
    for (double s : {1.0, 400.0}) {
        SCOPED_TRACE(s);
        Seconds(s);
        EXPECT_FALSE(Clickable(*card));
        EXPECT_TRUE(CaptionShown(*card));
        EXPECT_FALSE(CountdownShown(*card));
    }
    // The next day's reset clears the count; within a second the card offers the ad again.
    engine::Clock::Advance(86400);
    App::GameManager->ResetNextDayData();
    Seconds(1.1);
    EXPECT_TRUE(Clickable(*card));
}

TEST_F(ScreenSkinExchangeTest, ACompleteSkinHidesTheButton) {
    struct Case {
        float count;
        bool shown;
    };
    for (const Case& c : {Case{99.8f, true}, Case{99.95f, false}, Case{100, false}, Case{130, false}}) {
        SCOPED_TRACE(c.count);
        Record().dicSkinCount[kSkin].count = c.count;
        UISkinExchangeChild55* card = Card(Open(), 0, 0);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->btnClain->GetGameObject().ActiveSelf(), c.shown);
        Ui()->CloseUI(EUITYPE::UISkinExchange);
        Step(2);
    }
}

TEST_F(ScreenSkinExchangeTest, TheExtraPiecesPopupUnfoldsAndCreditsOneDropOnlyAfterAWatchedAd) {
    Record().dicSkinCount[kSkin].count = 10;
    UISkinExchangeChild55* card = Card(Open(), 0, 0);
    ASSERT_NE(card, nullptr);
    card->ClickByName("btnClaim");
    Step();
    UIMorePieces55* popup = Screen<UIMorePieces55>(EUITYPE::UIMorePieces);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->data.title, kSkin);
    EXPECT_GT(popup->willGet, 0.0f);
    EXPECT_LT(10 + popup->willGet, 100.0f) << "a drop never completes the skin";
    // The entrance: the pieces start folded and see-through, then unfold; grade S's effect.
    EXPECT_FLOAT_EQ(popup->debrisTra->LocalScale().x, 0.0f);
    EXPECT_FLOAT_EQ(popup->ShowImg->color.a, 0.0f);
    Step();
    // Drawn once see-through, as a frame on screen draws them.
    for (engine::Text* label : {popup->titleText.Get(), popup->antiTitleText.Get()}) label->Mesh();
    Seconds(1.5);
    EXPECT_FLOAT_EQ(popup->debrisTra->LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(popup->ShowImg->color.a, 1.0f);
    EXPECT_FLOAT_EQ(popup->titleTra->LocalScale().x, 1.0f);
    // The labels are drawn opaque: their meshes were rebuilt with the faded-in colour.
    for (engine::Text* label : {popup->titleText.Get(), popup->antiTitleText.Get()}) {
        ASSERT_FALSE(label->Mesh().empty());
        EXPECT_FLOAT_EQ(label->Mesh().front().color.a, 1.0f) << label->GetText();
    }
    EXPECT_TRUE(popup->turnEffect[0]->ActiveSelf());
    EXPECT_FALSE(popup->turnEffect[1]->ActiveSelf());
    const float offered = popup->willGet;
    EXPECT_FLOAT_EQ(std::stof(popup->debrisText->GetText()), offered);

    Click(popup, "btnClaim");
    ASSERT_EQ(LastRewardPosition(), kGetExtraSkin);
    EXPECT_FLOAT_EQ(Record().dicSkinCount[kSkin].count, 10.0f) << "nothing before the video's end";
    bridge->DeliverAd(LastRewardPosition(), sdk::AdType::AdReward);
    StepUntil([] { return !Shown(EUITYPE::UIMorePieces); }, 3.0);
    EXPECT_FALSE(Shown(EUITYPE::UIMorePieces));
    const SkinChildData& entry = Record().dicSkinCount[kSkin];
    EXPECT_FLOAT_EQ(entry.count, 10 + offered);
    EXPECT_EQ(entry.hasAdCount, 1);
    EXPECT_NEAR(entry.startTime, engine::Clock::NowOADate(), 2.0 / 86400);
    // The card refreshed: its new count and the cool-down.
    EXPECT_EQ(card->progressText->GetText(), UISkinExchangeChild55::ProgressText(10 + offered, 100));
    EXPECT_FALSE(Clickable(*card));
    EXPECT_TRUE(CountdownShown(*card));

    // Closed without the ad: nothing.
    Seconds(301);
    card->ClickByName("btnClaim");
    Step();
    popup = Screen<UIMorePieces55>(EUITYPE::UIMorePieces);
    ASSERT_NE(popup, nullptr);
    Seconds(1.5);
    Click(popup, "btnClose");
    StepUntil([] { return !Shown(EUITYPE::UIMorePieces); }, 3.0);
    EXPECT_FLOAT_EQ(Record().dicSkinCount[kSkin].count, 10 + offered);
    EXPECT_EQ(Record().dicSkinCount[kSkin].hasAdCount, 1);
}

}  // namespace
}  // namespace screentest
