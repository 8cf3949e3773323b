#pragma once
// UIGameTop55: the top bar the game screen keeps open while the economy is on. It shows the
// coin and diamond balances (the places reward flights land: zuanShiNode, jinBiNode and the
// skin cards' cardNode, each with its icon as child 0 and its counter as the first text
// below), the settings button, the diamond button that leads to the redeem page, and a row of
// shortcut buttons shown one at a time in turn. At each level start it dresses itself in the
// level's theme and starts the flying gift on the levels that carry one.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "ui/UIBase.h"
#include "ui/screens/BalanceDisplay.h"
#include "ui/screens/BtnAniRow.h"
#include "ui/screens/GameTopBar.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

class UIGameTop55 : public UIBase, public GameTopBar, public BalanceDisplay {
public:
    // ---- set on the template
    std::string url = "UIRes/gameTop/";
    engine::Ref<engine::Text> jinBi;    // the coin balance
    engine::Ref<engine::Text> zuanShi;  // the diamond balance
    engine::Ref<engine::Transform> zuanShiNode;
    engine::Ref<engine::Transform> jinBiNode;
    engine::Ref<engine::Transform> cardNode;
    engine::Ref<engine::Transform> topNode;                 // moved down for a display notch
    std::vector<engine::Ref<engine::Transform>> arrBtnAni;  // the buttons shown in turn
    std::int32_t aniIndex = 0;                              // the one shown now
    engine::Ref<engine::Transform> btnZuanSi;               // the diamond button
    std::vector<engine::Ref<engine::Image>> arrImages;      // images following the level's theme
    std::vector<std::string> arrImgUrl{"di", "di2", "di2", "jinbi", "shezhi", "zuanshi"};

    // Wears the level's theme, shows the balances, starts the row of buttons and moves the top
    // group below a notch.
    void OnEnter() override;

    // ---- BalanceDisplay
    // jinBi as a whole number, the diamonds with their decimals.
    void RefreshJinBi() override;
    engine::Transform* ZuanShiTarget() override { return zuanShiNode.Get(); }

    // ---- GameTopBar
    // Starts the flying gift (the box-turning manager's niaoCom) on the levels that carry one;
    // without a gift in the scene, nothing.
    void ShowGift() override;
    void OnStartGame() override;

    // One turn of the row of buttons; 3 s later the next button takes its turn, for as long as
    // the screen stays active.
    void ShowBtnAni();

    // The sprite path of arrImgUrl[index] for a theme: url + theme + "/" + name.
    std::string ThemedPath(int theme, std::size_t index) const;

    void Fields(engine::FieldVisitor& v) override;
    static void Register();

protected:
    // "btnRedeem" the skin page; "jinbi", "zuanShi", "btnZhuanShi" the redeem page; "btnSet".
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;

private:
    void LoadThemedImages();
};
