/*
 * Works out the combined effect of the canvas groups on an object and its ancestors. Alphas
 * multiply, while the two flags stay true only if each group reached has them set. An object with
 * no group on its path gets alpha 1 and true for both flags.
 */
#include "engine/CanvasGroup.h"

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {

void CanvasGroup::Fields(FieldVisitor& v) {
    v("alpha", alpha);
    v("interactable", interactable);
    v("blocksRaycasts", blocksRaycasts);
    v("ignoreParentGroups", ignoreParentGroups);
}

}  // namespace engine

namespace engine {

namespace {

// Calls fn on each active group from the object up, until one ignores its parents.
template <class Fn>
void ForEachGroup(const GameObject& object, Fn&& fn) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        const CanvasGroup* group = t->GetGameObject().GetComponent<CanvasGroup>();
        if (!group) continue;
        // The group is applied before its ignoreParentGroups is tested, so it still counts itself
        // and only the ones above it are cut off.
        fn(*group);
        if (group->ignoreParentGroups) return;
    }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1.0f;
    // A group of alpha 0.5 under another of 0.5 gives 0.25.
    ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= g.alpha; });
    return alpha;
}

bool CanvasGroup::EffectiveInteractable(const GameObject& object) {
    bool interactable = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { interactable = interactable && g.interactable; });
    return interactable;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { blocks = blocks && g.blocksRaycasts; });
    return blocks;
}

}  // namespace engine
