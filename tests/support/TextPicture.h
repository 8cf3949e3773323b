#pragma once
// Texts drawn on the CPU for a person to look at: the glyph quads of a text's mesh (six
// vertices a quad, top-left, top-right, bottom-right, bottom-right, bottom-left, top-left)
// sampled from the font atlas into an image.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Texture.h"

namespace testsupport {

// One glyph (or underline) quad of a mesh: its six vertices in mesh order.
struct Quad {
    const engine::UIVertex* v = nullptr;
    glm::vec2 Min() const { return {v[4].position.x, v[4].position.y}; }  // bottom-left
    glm::vec2 Max() const { return {v[1].position.x, v[1].position.y}; }  // top-right
    glm::vec2 Centre() const { return (Min() + Max()) * 0.5f; }
};

inline std::vector<Quad> QuadsOf(const std::vector<engine::UIVertex>& mesh) {
    std::vector<Quad> quads;
    for (std::size_t i = 0; i + 6 <= mesh.size(); i += 6) quads.push_back(Quad{&mesh[i]});
    return quads;
}

// Draws a text's quads over `image` with the text's rectangle's top-left at `at` (pixels).
// Quads are axis-aligned here (no italics), so each maps linearly onto its atlas rectangle.
inline void DrawText(engine::Text& label, engine::Texture& image, glm::ivec2 at) {
    const std::vector<engine::UIVertex>& mesh = label.Mesh();
    const auto atlas = label.MainTexture();
    const engine::Rect r = label.Rect()->GetRect();
    std::vector<std::uint8_t>& pixels = image.EditPixels();
    for (const Quad& q : QuadsOf(mesh)) {
        const glm::vec2 min = q.Min();
        const glm::vec2 max = q.Max();
        const glm::vec2 uvMin = q.v[4].uv0;
        const glm::vec2 uvMax = q.v[1].uv0;
        const int x0 = at.x + static_cast<int>(std::floor(min.x - r.x));
        const int x1 = at.x + static_cast<int>(std::ceil(max.x - r.x));
        const int y0 = at.y + static_cast<int>(std::floor(r.y + r.height - max.y));
        const int y1 = at.y + static_cast<int>(std::ceil(r.y + r.height - min.y));
        for (int y = std::max(y0, 0); y < std::min(y1, image.Height()); ++y) {
            for (int x = std::max(x0, 0); x < std::min(x1, image.Width()); ++x) {
                const float localX = static_cast<float>(x - at.x) + 0.5f + r.x;
                const float localY = r.y + r.height - (static_cast<float>(y - at.y) + 0.5f);
                if (localX < min.x || localX > max.x || localY < min.y || localY > max.y) continue;
                const float u = uvMin.x + (uvMax.x - uvMin.x) * (localX - min.x) / std::max(max.x - min.x, 1e-3f);
                const float v = uvMin.y + (uvMax.y - uvMin.y) * (localY - min.y) / std::max(max.y - min.y, 1e-3f);
                const int ax =
                    std::clamp(static_cast<int>(u * static_cast<float>(atlas->Width())), 0, atlas->Width() - 1);
                const int ay = std::clamp(static_cast<int>((1.0f - v) * static_cast<float>(atlas->Height())), 0,
                                          atlas->Height() - 1);
                const float alpha = atlas->GetPixel(ax, ay).a * q.v[0].color.a;
                std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * image.Width() + x) * 4];
                for (int c = 0; c < 3; ++c) {
                    const float src = q.v[0].color[c] * 255.0f;
                    p[c] =
                        static_cast<std::uint8_t>(std::lround(src * alpha + static_cast<float>(p[c]) * (1.0f - alpha)));
                }
            }
        }
    }
}

}  // namespace testsupport
