/*
 * Shows the main menu and routes its buttons to other screens. OnEnter sets the economy's nodes by
 * the current switch and starts ShowBtnAni, which then keeps itself going: each run scales the row
 * and schedules the next.
 */
#include "ui/screens/UIMain55.h"

#include "economy/WZManage.h"
#include "engine/ComponentRegistry.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "puzzle/GameManager.h"
#include "ui/screens/BtnAniRow.h"
#include "ui/screens/ScreenServices.h"

void UIMain55::OnEnter() {
    UIBase::OnEnter();
    const bool open = WZManage::wzIsOpen();
    for (const engine::Ref<engine::GameObject>& node : arrWZNode)
        if (node) node->SetActive(open);
    ShowBtnAni();
}

void UIMain55::ShowBtnAni() {
    // Uses aniIndex as it stands; OnEnter does not reset it, so the row begins at the template's
    // value or at the last turn reached.
    screens::ScaleBtnAniRow(arrBtnAni, aniIndex);
    SetDelay(
        [this] {
            // The index moves on before the call, since ShowBtnAni scales by the new value.
            aniIndex = screens::NextBtnAniIndex(aniIndex, arrBtnAni.size());
            ShowBtnAni();
        },
        kBtnAniPeriod);
}

void UIMain55::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag == "btnRedeem") {
        screens::OpenUI(EUITYPE::UISkinExchange);
    } else if (btnTag == "btnZhuanShi") {
        screens::OpenUI(EUITYPE::UIWithdraw);
    } else if (btnTag == "btnSet") {
        screens::OpenUI(EUITYPE::UISet);
    } else if (btnTag == "start") {
        screens::CloseUI(EUITYPE::UIMain);
        screens::OpenUI(EUITYPE::UIGame);
        // The level starts after the game screen has been opened, in the same order as in
        // UILoading55::GameStart.
        if (App::GameManager) App::GameManager->startGame();
    } else {
        UIBase::MyClick(btnTag, obj);
    }
}

void UIMain55::Fields(engine::FieldVisitor& v) {
    UIBase::Fields(v);
    v("arrBtnAni", arrBtnAni);
    v("aniIndex", aniIndex);
    v("arrWZNode", arrWZNode);
}

void UIMain55::Register() { engine::ComponentRegistry::Register<UIMain55>("UIMain55"); }
