#pragma once
// LevelScreen: what the level flow tells the game screen. The game screen (UIGame55)
// implements it and registers itself as GameManager::UIGame when it is entered; while no
// game screen is registered the level flow tells nobody.

class LevelScreen {
public:
    virtual ~LevelScreen() = default;
    // A level has started: refresh the level labels, hide the skip button, show the hint.
    virtual void OnStartGame() = 0;
    // A new face has come to the front: re-text the level labels.
    virtual void RefreshLevel() = 0;
    // The slider moved for the first time on this face.
    virtual void OnHuaKuaiMove() = 0;
    // The player seems stuck on this face: offer the skip.
    virtual void ShowSkip() = 0;
    // A face is done: the face's fireworks.
    virtual void OnOneMianOver() = 0;
    // The level is won.
    virtual void OnVictory() = 0;
    // Whether a popup lies over the game screen. Touches are then caught by the popup itself;
    // desktop keys, which have no position, ask here instead.
    virtual bool PopupOpen() const { return false; }
    // Whether a popup or a guide (the tutorial overlays) lies over the game: the automated
    // solver waits then, as a player attending to what the screen asks would.
    virtual bool OverlayOpen() const { return PopupOpen(); }
};
