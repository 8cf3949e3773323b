#pragma once
// CanvasGroup: fades and gates a whole interface subtree. The alpha multiplies the alpha of
// every graphic below it; interactable and blocksRaycasts gate input for the subtree.

#include "engine/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void Fields(FieldVisitor& v) override;

    // What the groups above an object (itself included) make of it: the product of their
    // alphas, and whether it may be interacted with and block raycasts. A group with
    // ignoreParentGroups stops the walk upwards.
    static float EffectiveAlpha(const GameObject& object);
    static bool EffectiveInteractable(const GameObject& object);
    static bool EffectiveBlocksRaycasts(const GameObject& object);
};

}  // namespace engine
