#pragma once
// Renderer: the base of components that the camera pass draws (meshes, sprites, particles,
// trails). Opaque renderers draw first with depth testing; transparent ones (sprites,
// particles, trails, and meshes whose material is transparent) draw afterwards from back to
// front, by sortingOrder first (higher on top), then by distance from the camera.

#include <memory>

#include "engine/Behaviour.h"
#include "engine/Material.h"

namespace engine {

class Renderer : public Behaviour {
public:
    // May be shared with other renderers (a material loaded by path is one object for all).
    std::shared_ptr<Material> material;
    int sortingOrder = 0;

    // This renderer's own material: on first use `material` is replaced by a copy of itself
    // (a plain material when there is none), so that colour or texture changes stay here.
    std::shared_ptr<Material> OwnMaterial();

    void Fields(FieldVisitor& v) override;

private:
    std::weak_ptr<Material> m_own;  // the copy made by OwnMaterial, while it is still in use
};

// A material draws with blending when its shader is a transparent kind (the name contains
// "Transparent", "Particle", "Sprite" or "UI", any case) or its main colour is not opaque.
bool IsTransparent(const Material* material);

}  // namespace engine
