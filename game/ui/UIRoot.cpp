/*
 * Maps layers to child nodes of the screen root and moves screens between them. Init has to run
 * before screens are shown or parked; a layer without a registered node falls back to the screen
 * root itself.
 */
#include "ui/UIRoot.h"

#include <array>
#include <utility>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "ui/UIBase.h"

void UIRoot::Init() {
    // Cleared first, so a repeated call keeps no camera or layer root from the previous one.
    _rootGroup.clear();
    _UICamera.Reset();
    engine::Transform* cameraNode = GetTransform().Find("UICamera");
    engine::Camera* camera = cameraNode ? cameraNode->GetGameObject().GetComponent<engine::Camera>() : nullptr;
    if (!camera) {
        engine::Log::Error("找不到UI相机");
        return;
    }
    _UICamera.Reset(camera);
    static const std::array<std::pair<const char*, EUILEVELTYPE>, 5> kLayers = {{
        {"HideRoot", EUILEVELTYPE::Hide},
        {"MainRoot", EUILEVELTYPE::Main},
        {"MiddleRoot", EUILEVELTYPE::Middle},
        {"PopRoot", EUILEVELTYPE::Pop},
        {"TipRoot", EUILEVELTYPE::Tip},
    }};
    // A missing child is skipped without a log line, and LayerRoot then returns null for that
    // layer.
    for (const auto& [name, layer] : kLayers)
        if (engine::Transform* root = GetTransform().Find(name)) _rootGroup[layer].Reset(root);
}

engine::Transform* UIRoot::LayerRoot(EUILEVELTYPE layer) const {
    const auto it = _rootGroup.find(layer);
    return it == _rootGroup.end() ? nullptr : it->second.Get();
}

void UIRoot::ShowUI(UIBase* uibase) {
    if (!uibase) return;
    engine::GameObject& go = uibase->GetGameObject();
    if (go.IsDestroying()) {
        engine::Log::Error("不存在的UI类型:", ToString(uibase->UILevelType));
        return;
    }
    engine::Transform& t = go.GetTransform();
    engine::Transform* parent = LayerRoot(uibase->UILevelType);
    // Parented before the index is set, because the position counts among the children of the new
    // parent.
    t.SetParent(parent ? parent : &GetTransform(), false);
    // SiblingIndex counts from 1; out-of-range positions (0 gives -1) are clamped.
    t.SetSiblingIndex(uibase->SiblingIndex - 1);
    t.SetLocalPosition(glm::vec3(0.0f));
    // The glm constructor takes w first, so this is the identity rotation.
    t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t.SetLocalScale(glm::vec3(1.0f));
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&t)) {
        rect->SetSizeDelta(glm::vec2(0.0f));
        rect->SetAnchoredPosition(glm::vec2(0.0f));
    }
}

void UIRoot::ShowUI(UIBase* ubase, int siblingIndex) {
    if (!ubase) return;
    // The value stays on the screen, so later insertions into the manager's visible list compare
    // against it too.
    ubase->SiblingIndex = siblingIndex;
    ShowUI(ubase);
}

void UIRoot::HideUI(UIBase* uibase) {
    if (!uibase) return;
    // UILevelType is left unchanged, which is how ShowUI finds the way back to the screen's own
    // layer.
    engine::Transform* parent = LayerRoot(EUILEVELTYPE::Hide);
    // The parked screen takes the hidden layer's placement; ShowUI resets it when it returns.
    uibase->GetTransform().SetParent(parent ? parent : &GetTransform(), false);
}
