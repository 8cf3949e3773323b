#pragma once
// UIManager: the one screen manager. It creates screens on demand from the templates
// "UIPrefabs/<identifier>", places them on their layer under the screen root, keeps them in
// a registry by identifier, and closes them by destroying them or by parking them on the
// hidden layer. Per layer it keeps the list of visible screens and tells the first screen of
// the highest non-empty layer that it handles input (OnResume) and the one it replaces that
// it no longer does (OnPause).
//
// It must wake before the scene root behaviour, which opens the first screens from its own
// wake-up code: its components are registered with wake order -200.
//
// Screens are held as engine::Ref, so a screen whose object has been destroyed behind the
// manager's back reads as absent. A screen whose object is being destroyed (engine Destroy,
// effective at the end of the frame) counts as absent too.

#include <any>
#include <functional>
#include <map>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "ui/EUITYPE.h"

namespace engine {
class Camera;
}
class UIBase;
class UIRoot;

class UIManager : public engine::Behaviour {
public:
    // The manager whose object woke last (set in Awake, cleared in OnDestroy).
    static UIManager* Instance;

    // The screen root, set in the scene.
    engine::Ref<::UIRoot> UIRoot;

    ~UIManager() override;

    // Shows the screen of `uiType`, creating it if needed. When it is created, `callBack`
    // (may be empty) receives it before its OnEnter. A screen that is already registered
    // (shown or parked) is only shown again: no callback, no Init, no OnEnter.
    // A missing template logs the error "资源错误: UIPrefabs/<name>" and opens nothing.
    void OpenUI(EUITYPE uiType, std::function<void(UIBase*)> callBack = nullptr);
    // The same, but a newly created screen receives `param` in its Init before its OnEnter.
    // When the screen cannot be created, every std::function<void()> in `param` (the
    // continuations it would have run on closing) runs at once, in order, so play goes on.
    void OpenUI(EUITYPE uiType, std::vector<std::any> param);

    // Closes the registered screen of that identifier; nothing happens if there is none.
    void CloseUI(EUITYPE uiType);
    // Closes that screen: it leaves its layer's visible list; then, unless its object was
    // switched off by its own code, it is parked (out type Hide) or destroyed and forgotten
    // (out type Destroy), and OnExit runs. Nothing happens for a null screen.
    void CloseUI(UIBase* uiObj);

    // The registered screen (shown or parked) of that identifier if it is a T, else null.
    template <class T>
    T* GetCom(EUITYPE uiType) const {
        return dynamic_cast<T*>(Registered(uiType));
    }
    // The registered screen of that identifier, or null.
    UIBase* Registered(EUITYPE uiType) const;

    // The screen root's camera, or null without a screen root.
    engine::Camera* UICamera() const;

    // The screen that currently handles input, or null.
    UIBase* CurrentUI() const { return m_currentUI.Get(); }
    void SetCurrentUI(UIBase* ui);

    // The identifiers with a live registered screen, by identifier value.
    std::vector<EUITYPE> RegisteredTypes() const;
    // The live screens shown on a layer, in list order (the first one handles input when its
    // layer is the highest non-empty one).
    std::vector<UIBase*> VisibleList(EUILEVELTYPE layer) const;

    void Awake() override;
    void OnDestroy() override;
    void Fields(engine::FieldVisitor& v) override;

    // ---- internal steps
    void LoadUI(EUITYPE uiType, const std::function<void(UIBase*)>& callBack);
    void LoadUI(EUITYPE uiType, const std::vector<std::any>& param);
    // Puts a screen on its layer and in its visible list unless it is there already.
    void OnGetUIObject(UIBase* ui);
    // Inserts before the first entry whose SiblingIndex is >= the screen's, else at the
    // front; false when the list holds the screen already.
    bool AddVisibleUIObj(UIBase* ui);
    void RemoveVisibleUIObj(UIBase* ui);
    void RefreshHandleAbleUI();
    // The first screen of the highest non-empty layer, or null.
    UIBase* GetHandleAbleUI();
    bool UIHadInVisibleList(UIBase* ui) const;

private:
    // Instantiates the template, renames the object, and returns its screen (null, with an
    // error line, when the template or its screen behaviour is missing).
    UIBase* CreateScreen(EUITYPE uiType);
    // Registers a freshly entered screen and shows it.
    void Register(EUITYPE uiType, UIBase* ui);
    // Drops entries whose screen no longer exists.
    void PruneVisible(EUILEVELTYPE layer);

    std::map<EUITYPE, engine::Ref<UIBase>> _dicUIObj;
    std::map<EUILEVELTYPE, std::vector<engine::Ref<UIBase>>> _dicVisibleUIObj;
    engine::Ref<UIBase> m_currentUI;
};
