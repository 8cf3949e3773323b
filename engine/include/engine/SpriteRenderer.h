#pragma once
// SpriteRenderer: draws a sprite as a quad in its object's xy plane, facing -z, sized by the
// sprite's pixels per unit and placed by its pivot; tinted by `color` (and the material's
// main colour when a material is set). Sprites always draw as transparent.

#include <memory>

#include "engine/Color.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = colors::White;
    bool flipX = false;
    bool flipY = false;

    // The quad's corners in local space (lower left, upper right) before flipping.
    glm::vec2 LocalMin() const;
    glm::vec2 LocalMax() const;

    void Fields(FieldVisitor& v) override;
};

}  // namespace engine
