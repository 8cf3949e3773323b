/*
 * Keeps the balances, the themed images and a rotating row of shortcut buttons up to date in the
 * top bar. OnEnter fills everything once and starts the rotation, which then re-arms itself by
 * timer; later theme changes arrive through OnStartGame and balance changes through RefreshJinBi.
 * Clicks only open other screens.
 */
#include "ui/screens/UIGameTop55.h"

#include <glm/glm.hpp>

#include "core/GameData.h"
#include "economy/WZManage.h"
#include "engine/ComponentRegistry.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "puzzle/GameManager.h"
#include "puzzle/MapManage55.h"
#include "puzzle/NiaoGift55.h"
#include "ui/screens/ScreenServices.h"
#include "ui/screens/ThemedImages.h"

void UIGameTop55::OnEnter() {
    UIBase::OnEnter();
    // A bar opened in the middle of a level (the economy switched on) wears its theme at once.
    LoadThemedImages();
    RefreshJinBi();
    ShowBtnAni();
    if (topNode) ShiPeiNotchScreen(topNode.Get());
}

void UIGameTop55::RefreshJinBi() {
    // Without game data the coin text is that of a zero balance. The diamond text comes ready-made
    // from WZManage, so no amount is passed.
    if (jinBi) jinBi->SetText(WZManage::GetJinBiStr(App::gameData ? App::gameData->jinBi : 0.0f));
    if (zuanShi) zuanShi->SetText(WZManage::GetDiamondStr());
}

void UIGameTop55::ShowGift() {
    GameManager* gm = App::GameManager;
    // The controller, its map and the gift may each be absent; null is carried down the chain and
    // ends the call quietly.
    MapManage55* map = gm ? gm->MapManage : nullptr;
    if (NiaoGift55* gift = map ? map->niaoCom.Get() : nullptr) gift->ShowGiftOfLevel();
}

void UIGameTop55::OnStartGame() { LoadThemedImages(); }

void UIGameTop55::ShowBtnAni() {
    // The current button is shown before the index moves on, so the first one gets a full turn
    // too.
    screens::ScaleBtnAniRow(arrBtnAni, aniIndex);
    // Each call arms a timer that calls this method again. A second call from outside would start
    // a second chain and make the row change too often.
    SetDelay(
        [this] {
            aniIndex = screens::NextBtnAniIndex(aniIndex, arrBtnAni.size());
            ShowBtnAni();
        },
        screens::kBtnAniPeriod);
}

void UIGameTop55::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag == "btnRedeem") {
        screens::OpenUI(EUITYPE::UISkinExchange);
    } else if (btnTag == "jinbi" || btnTag == "zuanShi" || btnTag == "btnZhuanShi") {
        screens::OpenUI(EUITYPE::UIWithdraw);
    } else if (btnTag == "btnSet") {
        screens::OpenUI(EUITYPE::UISet);
    } else {
        UIBase::MyClick(btnTag, obj);
    }
}

std::string UIGameTop55::ThemedPath(int theme, std::size_t index) const {
    // at() throws for an index outside arrImgUrl, so arrImgUrl needs a name for each index asked
    // for.
    return screens::ThemedSpritePath(url, theme, arrImgUrl.at(index));
}

void UIGameTop55::LoadThemedImages() { screens::LoadThemedImages(arrImages, url, arrImgUrl); }

void UIGameTop55::Fields(engine::FieldVisitor& v) {
    UIBase::Fields(v);
    v("url", url);
    v("jinBi", jinBi);
    v("zuanShi", zuanShi);
    v("zuanShiNode", zuanShiNode);
    v("jinBiNode", jinBiNode);
    v("cardNode", cardNode);
    v("topNode", topNode);
    v("arrBtnAni", arrBtnAni);
    v("aniIndex", aniIndex);
    v("btnZuanSi", btnZuanSi);
    v("arrImages", arrImages);
    v("arrImgUrl", arrImgUrl);
}

void UIGameTop55::Register() { engine::ComponentRegistry::Register<UIGameTop55>("UIGameTop55"); }
