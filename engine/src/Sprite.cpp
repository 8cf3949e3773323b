/*
 * Treats a sprite as a pixel rectangle of a texture and converts it to texture coordinates.
 */
#include "engine/Sprite.h"

namespace engine {

glm::vec4 Sprite::UvRect() const {
    if (!texture || texture->Width() == 0 || texture->Height() == 0) return {0.0f, 0.0f, 1.0f, 1.0f};
    const glm::vec2 size(static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    // Returns two corners, not corner and size: x 32 and width 64 in a texture 128 wide give 0.25
    // and 0.75.
    return {rect.x / size.x, rect.y / size.y, (rect.x + rect.width) / size.x, (rect.y + rect.height) / size.y};
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture) {
    auto sprite = std::make_shared<Sprite>();
    if (texture) {
        sprite->name = texture->name;
        sprite->rect = Rect{0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    }
    sprite->texture = std::move(texture);
    return sprite;
}

}  // namespace engine
