#pragma once
// GameScreenLinks: the screen layer's side of what the level flow and the economy rules ask
// of screens. The composition root hands one instance to GameManager::rewards and
// WZManage::screens. Every call finds its screen through UIManager at the moment of the
// call, so nothing here outlives a screen.

#include <functional>

#include "economy/EconomyScreens.h"
#include "puzzle/GiftScreens.h"
#include "puzzle/LevelRewards.h"

class GameScreenLinks final : public LevelRewards, public EconomyScreens, public GiftScreens {
public:
    // ---- LevelRewards
    // Opens UIDiamondMore with `next` as its parameter; without a screen manager, `next` runs
    // at once.
    void OpenDiamondMore(std::function<void()> next) override;
    void OpenBonus() override;

    // ---- EconomyScreens
    // RefreshWz of the registered game screen, if there is one.
    void RefreshWz() override;
    // RefreshJinBi of the redeem screen, then of the top bar, where they are registered.
    void RefreshAllDiamondStr() override;
    // Hides the bird and closes the gift popup and the bird hint.
    void CloseGift() override;

    // ---- GiftScreens
    void OpenGift() override;
    // Opens UIGuideNiao with the pivot as its parameter.
    void OpenGiftGuide(engine::Transform& pivot) override;
};
