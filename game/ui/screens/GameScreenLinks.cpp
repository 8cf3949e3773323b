/*
 * Forwards requests from the game rules to the screens through the screen manager. Without a
 * manager the calls that need it do nothing, except OpenDiamondMore, which must still continue the
 * flow.
 */
#include "ui/screens/GameScreenLinks.h"

#include <any>
#include <utility>
#include <vector>

#include "ui/EUITYPE.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"
#include "ui/screens/BalanceDisplay.h"
#include "ui/screens/UIGame55.h"
#include "ui/screens/UIGift255.h"

void GameScreenLinks::OpenDiamondMore(std::function<void()> next) {
    if (!UIManager::Instance) {
        next();
        return;
    }
    // The vector holds a std::function<void()>, and std::any gives a value back only under its
    // exact type, so the reader must ask for that one.
    UIManager::Instance->OpenUI(EUITYPE::UIDiamondMore, std::vector<std::any>{std::move(next)});
}

void GameScreenLinks::OpenBonus() {
    if (UIManager::Instance) UIManager::Instance->OpenUI(EUITYPE::UIBonus);
}

void GameScreenLinks::RefreshWz() {
    if (!UIManager::Instance) return;
    if (UIGame55* game = UIManager::Instance->GetCom<UIGame55>(EUITYPE::UIGame)) game->RefreshWz();
}

void GameScreenLinks::RefreshAllDiamondStr() {
    if (!UIManager::Instance) return;
    for (const EUITYPE type : {EUITYPE::UIWithdraw, EUITYPE::UIGameTop}) {
        // A screen that yields no BalanceDisplay is passed over without stopping the other's
        // refresh.
        if (auto* display = UIManager::Instance->GetCom<BalanceDisplay>(type)) display->RefreshJinBi();
    }
}

void GameScreenLinks::CloseGift() { UIGift255::CloseFlyingGift(); }

void GameScreenLinks::OpenGift() {
    if (UIManager::Instance) UIManager::Instance->OpenUI(EUITYPE::UIGift2);
}

void GameScreenLinks::OpenGiftGuide(engine::Transform& pivot) {
    // The parameter is an engine::Transform pointer, not a copy, so the pivot must outlive its use
    // by the screen.
    if (UIManager::Instance) UIManager::Instance->OpenUI(EUITYPE::UIGuideNiao, std::vector<std::any>{&pivot});
}
