#pragma once
// Graphic: the base of drawn interface elements (images, texts). A graphic describes itself
// as triangles in its RectTransform's local space (three UIVertex a triangle, no index
// buffer); the mesh is rebuilt only when marked dirty or when the rectangle changes, and
// every enabled MeshModifier on the same object then edits it, in component order.
// The renderer draws graphics of a canvas in hierarchy order (parents before children,
// siblings in order), multiplying vertex colours by the alpha of enclosing canvas groups.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Material.h"
#include "engine/RectTransform.h"

namespace engine {

class Texture;
class Canvas;

struct UIVertex {
    glm::vec3 position{0.0f};
    Color color{1.0f};
    glm::vec2 uv0{0.0f};
    glm::vec2 uv1{0.0f};
    glm::vec3 normal{0.0f, 0.0f, -1.0f};
    glm::vec4 tangent{1.0f, 0.0f, 0.0f, -1.0f};
};

class Graphic : public Behaviour {
public:
    Color color = colors::White;
    // nullptr: the toolkit's default material. A material whose shader is "shader/gray"
    // draws the graphic in greyscale.
    std::shared_ptr<Material> material;
    bool raycastTarget = true;

    RectTransform* Rect() const;
    // The texture the mesh's uv0 refers to; nullptr draws with white.
    virtual std::shared_ptr<Texture> MainTexture() const { return nullptr; }

    // The current triangles, rebuilt first when needed.
    const std::vector<UIVertex>& Mesh();
    void SetVerticesDirty() { m_dirty = true; }
    std::uint64_t MeshRevision() const { return m_revision; }

    // True when the screen point (pixels, y up) falls on this graphic as `camera` sees it
    // (nullptr for an overlay canvas). Images refine it (e.g. filled parts only).
    virtual bool Raycast(glm::vec2 screenPoint, const class Camera* camera) const;

    void SetColor(const Color& c) {
        color = c;
        SetVerticesDirty();
    }

    void OnEnable() override { SetVerticesDirty(); }
    void Fields(FieldVisitor& v) override;

protected:
    // Fills `out` with this graphic's triangles. The base draws its rectangle in `color`.
    virtual void PopulateMesh(std::vector<UIVertex>& out);
    // Appends two triangles for a quad given corner positions (bottom-left, top-right) and
    // uvs, in the order top-left, top-right, bottom-right, bottom-right, bottom-left, top-left.
    static void AddQuad(std::vector<UIVertex>& out, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                        const Color& c);

private:
    std::vector<UIVertex> m_mesh;
    bool m_dirty = true;
    std::uint64_t m_revision = 0;
    engine::Rect m_builtRect;
};

// A component that edits the mesh of the Graphic on its object each time it is rebuilt
// (gradients, bending). Enabling or disabling it marks the graphic dirty.
class MeshModifier : public Behaviour {
public:
    virtual void ModifyMesh(std::vector<UIVertex>& vertices) = 0;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
