/*
 * Turns a rect and a colour into a cached triangle mesh, and tests screen points against the same
 * rect. Mesh rebuilds the cache only when it is dirty or the rect differs from the last build:
 * PopulateMesh fills it, then the active modifiers change it, and m_revision counts up. A
 * MeshModifier that is enabled or disabled calls SetVerticesDirty on the Graphic of its object.
 */
#include "engine/Graphic.h"

#include "engine/Camera.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"

namespace engine {

// Null on an object with a plain Transform: the mesh code then uses a default rect, and Raycast
// reports a miss.
RectTransform* Graphic::Rect() const { return dynamic_cast<RectTransform*>(&GetTransform()); }

const std::vector<UIVertex>& Graphic::Mesh() {
    RectTransform* rect = Rect();
    const engine::Rect now = rect ? rect->GetRect() : engine::Rect{};
    const bool resized = now.x != m_builtRect.x || now.y != m_builtRect.y || now.width != m_builtRect.width ||
                         now.height != m_builtRect.height;
    if (m_dirty || resized) {
        // Cleared before the build, so a flag set again during it holds for the next call.
        m_dirty = false;
        m_builtRect = now;
        m_mesh.clear();
        PopulateMesh(m_mesh);
        for (MeshModifier* modifier : GetGameObject().GetComponents<MeshModifier>())
            if (modifier->IsActiveAndEnabled()) modifier->ModifyMesh(m_mesh);
        ++m_revision;
    }
    return m_mesh;
}

void Graphic::PopulateMesh(std::vector<UIVertex>& out) {
    const engine::Rect r = Rect() ? Rect()->GetRect() : engine::Rect{};
    AddQuad(out, r.Min(), r.Max(), {0, 0}, {1, 1}, color);
}

void Graphic::AddQuad(std::vector<UIVertex>& out, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                      const Color& c) {
    auto vertex = [&](float x, float y, float u, float v) {
        UIVertex vert;
        vert.position = {x, y, 0.0f};
        vert.color = c;
        vert.uv0 = {u, v};
        out.push_back(vert);
    };
    // Six vertices without indices: both triangles repeat the two corners of their shared
    // diagonal.
    vertex(min.x, max.y, uvMin.x, uvMax.y);  // top-left
    vertex(max.x, max.y, uvMax.x, uvMax.y);  // top-right
    vertex(max.x, min.y, uvMax.x, uvMin.y);  // bottom-right
    vertex(max.x, min.y, uvMax.x, uvMin.y);  // bottom-right
    vertex(min.x, min.y, uvMin.x, uvMin.y);  // bottom-left
    vertex(min.x, max.y, uvMin.x, uvMax.y);  // top-left
}

bool Graphic::Raycast(glm::vec2 screenPoint, const Camera* camera) const {
    const RectTransform* rect = Rect();
    if (!rect) return false;
    glm::vec3 local;
    if (!camera) {
        // Overlay canvases lie in screen pixels.
        local = rect->InverseTransformPoint(glm::vec3(screenPoint, 0.0f));
    } else {
        const Ray ray = camera->ScreenPointToRay(screenPoint);
        const glm::vec3 normal = rect->Forward();
        const float facing = glm::dot(ray.direction, normal);
        // A ray parallel to the rect's plane has no single crossing point, and the division below
        // would be by zero.
        if (facing == 0.0f) return false;
        // A rect 10 units ahead along its own normal gives 10 / 1 = 10. The sign of the normal
        // cancels out, so both sides can be hit; a negative distance lies behind the ray's origin.
        const float distance = glm::dot(rect->Position() - ray.origin, normal) / facing;
        if (distance < 0.0f) return false;
        local = rect->InverseTransformPoint(ray.At(distance));
    }
    return rect->GetRect().Contains(glm::vec2(local));
}

void Graphic::Fields(FieldVisitor& v) {
    v("color", color);
    v("raycastTarget", raycastTarget);
    v("material", material);
}

void MeshModifier::OnEnable() {
    if (auto* g = GetGameObject().GetComponent<Graphic>()) g->SetVerticesDirty();
}

void MeshModifier::OnDisable() {
    if (auto* g = GetGameObject().GetComponent<Graphic>()) g->SetVerticesDirty();
}

}  // namespace engine
