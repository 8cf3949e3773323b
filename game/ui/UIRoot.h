#pragma once
// UIRoot: the behaviour on the screen root object. It finds the interface camera on its
// child "UICamera" and the five layer roots among its children ("HideRoot", "MainRoot",
// "MiddleRoot", "TipRoot", "PopRoot"), and places screens on their layer.

#include <map>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "ui/EUITYPE.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine
class UIBase;

class UIRoot : public engine::Behaviour {
public:
    // Finds the camera and the layer roots; the manager calls it when it wakes. Without a
    // camera it logs "找不到UI相机" and registers no layer root.
    void Init();
    engine::Camera* GetUICamera() const { return _UICamera.Get(); }
    // The root of a layer, or null when it was not registered.
    engine::Transform* LayerRoot(EUILEVELTYPE layer) const;

    // Parents the screen under its layer root (the screen root itself without one), moves it
    // to child position SiblingIndex - 1 (clamped), and resets its placement: local position,
    // rotation and scale, size delta and anchored position.
    void ShowUI(UIBase* uibase);
    // Sets the screen's SiblingIndex first.
    void ShowUI(UIBase* ubase, int siblingIndex);
    // Parks the screen under the hidden layer root (the screen root itself without one); its
    // object stays active.
    void HideUI(UIBase* uibase);

private:
    engine::Ref<engine::Camera> _UICamera;
    std::map<EUILEVELTYPE, engine::Ref<engine::Transform>> _rootGroup;
};
