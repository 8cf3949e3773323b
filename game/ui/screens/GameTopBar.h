#pragma once
// GameTopBar: what the game screen asks of the top bar (screen UIGameTop) when a level
// starts. The top bar's screen class implements it; the game screen finds it through
// UIManager::GetCom<GameTopBar>(EUITYPE::UIGameTop), which is null while no such screen is
// registered.

class GameTopBar {
public:
    virtual ~GameTopBar() = default;
    // Starts the flying gift on the levels that carry one.
    virtual void ShowGift() = 0;
    // Loads the themed images of the new level.
    virtual void OnStartGame() = 0;
};
