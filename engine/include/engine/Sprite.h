#pragma once
// Sprite: a rectangle of a texture, with a pivot and a scale from pixels to world units.
// A PNG loaded as a Sprite covers the whole texture, pivot at the centre, 100 pixels a unit.

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/RectTransform.h"
#include "engine/Texture.h"

namespace engine {

class Sprite {
public:
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;              // in texture pixels, origin at the lower left
    glm::vec2 pivot{0.5f};  // normalized within rect
    float pixelsPerUnit = 100.0f;
    glm::vec4 border{0.0f};  // left, bottom, right, top in pixels, for sliced images

    // Texture coordinates of the rect (0..1, v up): x, y the lower-left corner, z, w the
    // upper-right corner.
    glm::vec4 UvRect() const;
    glm::vec2 Size() const { return rect.Size(); }

    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture);
};

}  // namespace engine
