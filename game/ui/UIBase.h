#pragma once
// UIBase: the base of every screen the manager opens. The template sets which screen it is,
// on which layer it is shown, what closing does and where it is drawn among the screens of
// its layer. The manager drives the lifecycle:
//   Init(param)  the parameters of OpenUI, once, before OnEnter (parameter form only)
//   OnEnter      once, when the screen is created (still outside its layer)
//   OnResume     it has become the screen that handles input
//   OnPause      it has stopped being that screen
//   OnExit       it has been closed (parked or destroyed)

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/BaseUI.h"
#include "ui/EUITYPE.h"

class GameManager;

class UIBase : public BaseUI {
public:
    // ---- set on the template
    EUITYPE UIType = EUITYPE::UITest;
    EUILEVELTYPE UILevelType = EUILEVELTYPE::Main;
    EUIOUTTYPE UIOutType = EUIOUTTYPE::Destroy;
    // Drawing position among the screens of its layer, counted from 1; screens with a
    // higher value are drawn later and come later in the layer's visible list.
    std::int32_t SiblingIndex = 0;

    // True while this screen handles input.
    bool HandleAble() const { return _handleAble; }

    // Base: activates the screen's object.
    virtual void OnEnter();
    // Base: the screen handles input.
    virtual void OnResume();
    // Base: it no longer does.
    virtual void OnPause();
    // Base: it no longer does.
    virtual void OnExit();
    // Base: nothing.
    virtual void Init(const std::vector<std::any>& param);

    void Fields(engine::FieldVisitor& v) override;

protected:
    UIBase() = default;

    // One step of the level controller's play-animation counter (isPlayAnction): raised when
    // it is made, lowered once, by Release or else when its last owner goes. Animation
    // callbacks hold it, so that an animation that never completes (its screen destroyed or
    // switched off first) cannot leave every click refused. Does nothing without a level
    // controller.
    class PlayAnctionHold {
    public:
        PlayAnctionHold();
        ~PlayAnctionHold();
        PlayAnctionHold(const PlayAnctionHold&) = delete;
        PlayAnctionHold& operator=(const PlayAnctionHold&) = delete;
        void Release();

    private:
        GameManager* m_gameManager = nullptr;
    };
    static std::shared_ptr<PlayAnctionHold> HoldPlayAnction() { return std::make_shared<PlayAnctionHold>(); }

private:
    bool _handleAble = false;
};
