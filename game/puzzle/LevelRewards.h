#pragma once
// LevelRewards: the economy's screens that the level flow opens, with the economy on: the
// diamond lottery after a face and the chests after a victory. The screen layer implements it
// and the composition root sets GameManager::rewards; without it (a bare level controller)
// the lottery's continuation runs at once and no chest opens.

#include <functional>

class LevelRewards {
public:
    virtual ~LevelRewards() = default;
    // Opens the diamond lottery; it runs `next` (the turn to the next face, or the victory)
    // once, when the player leaves it, or at once when the lottery cannot be shown.
    virtual void OpenDiamondMore(std::function<void()> next) = 0;
    // Opens the chests of a won level.
    virtual void OpenBonus() = 0;
};
