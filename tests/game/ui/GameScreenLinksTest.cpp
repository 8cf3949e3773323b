// The screen layer's side of the level flow's and the economy's notices: the lottery with its
// continuation, the chests, and the balances re-texted on the screens that show them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UIManagerTestSupport.h"
#include "economy/WZManage.h"
#include "ui/screens/GameScreenLinks.h"

namespace uitest {
namespace {

using Lines = std::vector<std::string>;

class GameScreenLinksTest : public UiTest {
protected:
    GameScreenLinks links;
};

TEST_F(GameScreenLinksTest, TheLotteryGetsTheContinuationOrRunsItWhenItCannotOpen) {
    int turns = 0;
    // This fixture has no lottery template: the turn comes at once, after the error line.
    links.OpenDiamondMore([&] { ++turns; });
    EXPECT_EQ(turns, 1);
    EXPECT_TRUE(Logged("资源错误: UIPrefabs/UIDiamondMore"));
    links.OpenBonus();
    EXPECT_NE(manager->Registered(EUITYPE::UIBonus), nullptr);
}

TEST_F(GameScreenLinksTest, ChangedBalancesReachTheRedeemScreenThenTheTopBar) {
    WZManage::screens = &links;
    WZManage::RefreshAllDiamondStr();  // neither is open: nothing to tell
    manager->OpenUI(EUITYPE::UIGameTop);
    manager->OpenUI(EUITYPE::UIWithdraw);
    Take();
    WZManage::RefreshAllDiamondStr();
    EXPECT_EQ(Take(), (Lines{"UIWithdraw.RefreshJinBi", "UIGameTop.RefreshJinBi"}));
    WZManage::screens = nullptr;
    WZManage::RefreshAllDiamondStr();
    EXPECT_TRUE(Take().empty());
}

}  // namespace
}  // namespace uitest
