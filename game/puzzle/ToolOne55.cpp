/*
 * Gives an obstacle its texture once and rescales its first child according to whether its face is
 * in view.
 */
#include "puzzle/ToolOne55.h"

#include "core/App.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Resources.h"
#include "engine/Texture.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "puzzle/GameManager.h"

void ToolOne55::init(dirEunm face, int id) {
    // Later calls change just the face: the texture stays that of the first id, and a first load
    // that found nothing is not repeated.
    if (!hasInit) {
        hasInit = true;
        engine::Transform& t = GetTransform();
        const GameManager* gm = App::GameManager;
        if (gm && t.ChildCount() > 0) {
            auto texture = engine::Resources::Load<engine::Texture>("Prefab/MapPrefab/texture/" + gm->getNameById(id));
            auto* renderer = t.GetChild(0)->GetGameObject().GetComponent<engine::MeshRenderer>();
            if (texture && renderer) renderer->OwnMaterial()->mainTexture = texture;
        }
    }
    dir = face;
}

void ToolOne55::rotateScale(float time) {
    engine::Transform& t = GetTransform();
    if (t.ChildCount() == 0) return;
    engine::Transform& child = *t.GetChild(0);
    const glm::vec3 s = child.LocalScale();
    const GameManager* gm = App::GameManager;
    const bool shown = gm && (gm->isWin || gm->showingDir == dir);
    // The y scale is left alone and serves as the measure for x: a child of scale (1, 1, 1)
    // becomes (10, 1, 1) when hidden and returns to (1, 1, 1).
    const glm::vec3 target = shown ? glm::vec3(s.y, s.y, s.z) : glm::vec3(10.0f, s.y, s.z);
    // A tween still running would go on writing its own scale over the new target.
    engine::Tweens::Kill(child);
    if (time == 0) {
        child.SetLocalScale(target);
    } else {
        engine::Tweens::Scale(child, target, time);
    }
}
