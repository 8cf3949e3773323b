#pragma once
// UIWithdraw55: the redeem screen, a full-screen popup opened from the top bar. One tab and
// one page (UIWithdrawChild55) per picked game; a tab press slides the pages. It shows the
// coin and diamond balances and receives the diamond flights of the coin offers.

#include <map>
#include <vector>

#include "economy/UIConfigData.h"
#include "engine/Object.h"
#include "ui/UIBaseAni55.h"
#include "ui/screens/BalanceDisplay.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

class UIWithdrawChild55;

class UIWithdraw55 : public UIBaseAni55, public BalanceDisplay {
public:
    // ---- set on the template
    std::vector<engine::Ref<engine::Transform>> arrGameBtn;  // tabs
    std::vector<engine::Ref<UIWithdrawChild55>> arrPage;     // pages
    engine::Ref<engine::Image> gameBg;
    engine::Ref<engine::Transform> topNode;  // the balances' bar, moved below a notch
    engine::Ref<engine::Text> jinBi, zuanShi;
    engine::Ref<engine::Transform> zuanShiNode;  // where diamond flights land
    // The controls the redeem tutorial frames: the tabs, the diamond order, the level order,
    // the coin offers and the back button.
    engine::Ref<engine::Transform> guidTarget1, guidTarget2, guidTarget3, guidTarget4, guidTarget5;
    // ---- state
    std::string gameUrl = "UIRes/WZRes/";
    std::map<int, std::vector<SkinExchangeChild>> dicSkinChild;  // game id -> its skins, as the skin page has them
    int selectIndex = 1;
    float pageOneWidth = 852;
    bool hasQingQiuAd = false;  // the speed-up ad was announced since the screen opened

    void OnEnter() override;
    void Update() override { FitToWidth(); }
    void RefreshBtnSelect(int toIndex, bool isInit);
    // Every page, after an order was made.
    void RefreshAll();

    // ---- BalanceDisplay
    void RefreshJinBi() override;
    engine::Transform* ZuanShiTarget() override { return zuanShiNode.Get(); }

    void Fields(engine::FieldVisitor& v) override;
    static void Register();

protected:
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;

private:
    // On a canvas narrower than the pages (a tall phone) the whole screen shrinks to the
    // canvas's width and stands as much taller, so that nothing is cut at the sides; checked
    // every frame, since the screen has its parent only once opened and a window may resize.
    void FitToWidth();
    int _shown = -1;  // the selected tab, -1 before the first selection
};
