/*
 * Shows the terms of one redeem order and places it on confirmation. Init copies the row and the
 * level flag, OnEnter turns them and the economy's settings into pictures and texts, and MyClick
 * makes the order from the same two values.
 */
#include "ui/screens/UIOrderTip55.h"

#include "economy/WZManage.h"
#include "economy/WZOrder.h"
#include "engine/ComponentRegistry.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "ui/Localization.h"
#include "ui/screens/ScreenServices.h"
#include "ui/screens/UIWithdraw55.h"

namespace {

// The sprite must be set first, as the native size is taken from it.
void SetPicture(engine::Image* image, const std::string& sprite) {
    if (!image) return;
    image->SetSprite(engine::Resources::Load<engine::Sprite>(sprite));
    image->SetNativeSize();
}

}  // namespace

// A parameter that is absent or of another type leaves its default: an empty row, or isLevel
// false.
void UIOrderTip55::Init(const std::vector<std::any>& param) {
    if (param.size() > 0)
        if (const auto* row = std::any_cast<SkinExchange>(&param[0])) data = *row;
    if (param.size() > 1)
        if (const auto* level = std::any_cast<bool>(&param[1])) isLevel = *level;
}

void UIOrderTip55::OnEnter() {
    UIBaseAni55::OnEnter();
    SetPicture(moneyIcon.Get(), url + data.moneyImgS);
    // A level order shows double the row's amount: a duiRat of 50 reads 100.
    if (willGetText) willGetText->SetText(std::to_string(isLevel ? data.duiRat * 2 : data.duiRat));
    if (orderTime) orderTime->SetText(WZManage::ChangToTimeStr(WZManage::redOrderTime));
    SetPicture(gameImg.Get(), tiXianUrl + data.tiXianIconB);
    if (ordetTip) {
        std::string tip = Localization::GetValue("YOU MUST WATCH 100 VIDEOS TO ACTIVATE ORDER.");
        // The number is swapped inside the translated sentence: with 30 required, "WATCH 100
        // VIDEOS" becomes "WATCH 30 VIDEOS". Only the first "100" is replaced, and a translation
        // without it is shown unchanged.
        if (const auto at = tip.find("100"); at != std::string::npos)
            tip.replace(at, 3, std::to_string(WZManage::redOredrNeedAd));
        ordetTip->SetText(tip);
    }
}

void UIOrderTip55::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag == "btnOk") {
        // The order comes before the refresh, so that the redeem page can already show it. A page
        // that does not exist or is not active is left alone.
        WZOrder::MakeOrder(data.id, isLevel);
        if (UIManager* ui = screens::Ui())
            if (UIWithdraw55* redeem = ui->GetCom<UIWithdraw55>(EUITYPE::UIWithdraw);
                redeem && redeem->GetGameObject().ActiveInHierarchy())
                redeem->RefreshAll();
        CloseAni(nullptr);
        return;
    }
    if (btnTag == "btnClose") {
        CloseAni(nullptr);
        return;
    }
    UIBaseAni55::MyClick(btnTag, obj);
}

void UIOrderTip55::Fields(engine::FieldVisitor& v) {
    UIBaseAni55::Fields(v);
    v("moneyIcon", moneyIcon);
    v("gameImg", gameImg);
    v("willGetText", willGetText);
    v("orderTime", orderTime);
    v("ordetTip", ordetTip);
}

void UIOrderTip55::Register() { engine::ComponentRegistry::Register<UIOrderTip55>("UIOrderTip55"); }
