// The rating popup: stars lighting one after another up to the one chosen, one choice per
// opening, the rate and feedback paths (the only ones that record the rating), and the close
// button that a tap cannot reach during the first 5 s.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScreenTestWorld.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "ui/screens/UIFiveStar55.h"

namespace screentest {
namespace {

class ScreenFiveStarTest : public ScreenWorld {
protected:
    ScreenFiveStarTest() { BuildAndLoad(); }

    UIFiveStar55* Open() {
        Ui()->OpenUI(EUITYPE::UIFiveStar);
        return Screen<UIFiveStar55>(EUITYPE::UIFiveStar);
    }
    // A star button pressed as the template wires it: the tag with the star's own object.
    static void PressStar(UIFiveStar55* popup, int index) {
        engine::GameObject* star = popup->arrStar.at(static_cast<std::size_t>(index)).Get();
        ASSERT_NE(star, nullptr);
        popup->OnClickNoAnction(star);
    }
    // Which stars show their lit child, and how far each has grown.
    static std::vector<bool> Lit(const UIFiveStar55* popup) {
        std::vector<bool> lit;
        for (const auto& star : popup->arrStar)
            lit.push_back(star->GetTransform().GetChild(0)->GetGameObject().ActiveSelf());
        return lit;
    }
    static float Grown(const UIFiveStar55* popup, int index) {
        return popup->arrStar.at(static_cast<std::size_t>(index))->GetTransform().GetChild(0)->LocalScale().x;
    }
    static bool On(const engine::Ref<engine::GameObject>& go) { return go && go->ActiveSelf(); }
};

TEST_F(ScreenFiveStarTest, TheThirdStarLightsTheFirstThreeOneAfterAnotherAndAsksForFeedback) {
    UIFiveStar55* popup = Open();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->arrStar.size(), 5u);
    EXPECT_EQ(Lit(popup), std::vector<bool>(5, false));
    EXPECT_TRUE(On(popup->whatDoYou));
    Seconds(1);

    PressStar(popup, 2);
    EXPECT_EQ(Lit(popup), (std::vector<bool>{true, true, true, false, false}));
    // 0.05 s apart: after four frames the first star has grown most, the third not yet begun.
    Step(4);
    EXPECT_GT(Grown(popup, 0), Grown(popup, 1));
    EXPECT_GT(Grown(popup, 1), 0.0f);
    EXPECT_EQ(Grown(popup, 2), 0.0f);
    Seconds(1);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(Grown(popup, i), 1.0f, 1e-4f) << i;
    EXPECT_FALSE(On(popup->whatDoYou));
    EXPECT_TRUE(On(popup->btnFeedbackText));
    EXPECT_TRUE(On(popup->btnFeedback));
    EXPECT_FALSE(On(popup->btnEvaluateUs));
    EXPECT_FALSE(On(popup->wouldYouLick));

    // One choice per opening.
    PressStar(popup, 4);
    EXPECT_EQ(Lit(popup), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_FALSE(On(popup->btnEvaluateUs));

    bridge->calls.clear();
    Click(popup, "btnfeedback");
    EXPECT_TRUE(Record().hasFiveStar);
    EXPECT_EQ(Calls("Jump:Email:"), 1);
    Seconds(1);
    EXPECT_EQ(Ui()->Registered(EUITYPE::UIFiveStar), nullptr);
}

TEST_F(ScreenFiveStarTest, TheFifthStarAsksForARatingInTheStore) {
    UIFiveStar55* popup = Open();
    ASSERT_NE(popup, nullptr);
    Seconds(1);
    PressStar(popup, 4);
    EXPECT_EQ(Lit(popup), std::vector<bool>(5, true));
    EXPECT_TRUE(On(popup->wouldYouLick));
    EXPECT_TRUE(On(popup->btnEvaluateUs));
    EXPECT_FALSE(On(popup->btnFeedback));
    EXPECT_FALSE(On(popup->btnFeedbackText));
    EXPECT_FALSE(Record().hasFiveStar) << "choosing a star records nothing";

    bridge->calls.clear();
    Click(popup, "btnEvaluateUs");
    EXPECT_TRUE(Record().hasFiveStar);
    EXPECT_EQ(Calls("Jump:Market:"), 1);
}

TEST_F(ScreenFiveStarTest, TheCloseButtonHasNoSizeForFiveSecondsAndClosingRecordsNoRating) {
    // At scale 0 the button has no area a tap could land on (a real tap is tried end to end).
    UIFiveStar55* popup = Open();
    ASSERT_NE(popup, nullptr);
    const double opened = engine::Time::Now();
    float largest = 0.0f;
    while (engine::Time::Now() - opened < UIFiveStar55::kCloseDelay - 0.02) {
        largest = std::max(largest, popup->btnClose->LocalScale().x);
        Step();
    }
    EXPECT_EQ(largest, 0.0f);
    Seconds(0.6);  // the 0.5 s growth
    EXPECT_NEAR(popup->btnClose->LocalScale().x, 1.0f, 1e-4f);
    Click(popup, "btnClose");
    Seconds(1);
    EXPECT_EQ(Ui()->Registered(EUITYPE::UIFiveStar), nullptr);
    EXPECT_FALSE(Record().hasFiveStar);
}

}  // namespace
}  // namespace screentest
