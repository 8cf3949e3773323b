/*
 * Computes a sprite's local bounds from size, pivot and scale, and lists its fields after those of
 * Renderer.
 */
#include "engine/SpriteRenderer.h"

#include "engine/Fields.h"

namespace engine {

glm::vec2 SpriteRenderer::LocalMin() const {
    if (!sprite || sprite->pixelsPerUnit <= 0.0f) return glm::vec2(0.0f);
    // A Size() of 200 with pivot 0.5 and 100 pixelsPerUnit runs from -1 here to 1 in LocalMax.
    return -sprite->pivot * sprite->Size() / sprite->pixelsPerUnit;
}

glm::vec2 SpriteRenderer::LocalMax() const {
    if (!sprite || sprite->pixelsPerUnit <= 0.0f) return glm::vec2(0.0f);
    return (glm::vec2(1.0f) - sprite->pivot) * sprite->Size() / sprite->pixelsPerUnit;
}

void SpriteRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v("sprite", sprite);
    v("color", color);
    v("flipX", flipX);
    v("flipY", flipY);
}

}  // namespace engine
