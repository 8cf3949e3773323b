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
};

}  // namespace engine
