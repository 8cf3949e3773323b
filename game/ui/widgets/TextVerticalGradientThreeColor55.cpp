/*
 * Replaces each six-vertex glyph with two stacked quads that share a middle edge, because colours
 * are interpolated between vertices and a third colour needs vertices of its own. The three
 * colours are either assigned directly or multiplied into the text's colours. The multiplication
 * works on 8-bit channels: ToBytes rounds, Blend and Multiply truncate, and FromBytes returns to
 * floats.
 */
#include "ui/widgets/TextVerticalGradientThreeColor55.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/Fields.h"

namespace {

using Channels = glm::u8vec4;

Channels ToBytes(const engine::Color& c) {
    Channels out;
    // Clamping first keeps the value within a byte; 0.5 becomes 127.5 and rounds to 128.
    for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(std::lround(std::clamp(c[i], 0.0f, 1.0f) * 255.0f));
    return out;
}

engine::Color FromBytes(const Channels& c) { return engine::Color(c) / 255.0f; }

// Half-way between two 8-bit colours, truncated.
Channels Blend(const Channels& a, const Channels& b) {
    Channels out;
    // The difference is an int, so it may be negative: 255 and 0 give 127.5, stored as 127.
    for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(a[i] + (b[i] - a[i]) * 0.5f);
    return out;
}

engine::Color Multiply(const Channels& own, const engine::Color& tint) {
    const Channels t = ToBytes(tint);
    Channels out;
    // Dividing by 256 makes even a white tint darken slightly: 255 * 255 / 256 is 254. Alpha is
    // scaled the same way.
    for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>((own[i] * t[i]) / 256);
    return FromBytes(out);
}

// The vertex half-way between a and b; its colour is set by the caller.
engine::UIVertex Middle(const engine::UIVertex& a, const engine::UIVertex& b) {
    engine::UIVertex m;
    m.position = (a.position + b.position) * 0.5f;
    m.normal = (a.normal + b.normal) * 0.5f;
    m.tangent = (a.tangent + b.tangent) * 0.5f;
    m.uv0 = (a.uv0 + b.uv0) * 0.5f;
    m.uv1 = (a.uv1 + b.uv1) * 0.5f;
    return m;
}

}  // namespace

void TextVerticalGradientThreeColor55::ModifyMesh(std::vector<engine::UIVertex>& vertices) {
    std::vector<engine::UIVertex> out;
    out.reserve(vertices.size() / 6 * 12);
    for (std::size_t g = 0; g + 6 <= vertices.size(); g += 6) {
        // Entries 3 and 5 repeat the bottom-right and top-left corners, so four are enough.
        engine::UIVertex tl = vertices[g + 0];
        engine::UIVertex tr = vertices[g + 1];
        engine::UIVertex br = vertices[g + 2];
        engine::UIVertex bl = vertices[g + 4];
        engine::UIVertex ml = Middle(tl, bl);
        engine::UIVertex mr = Middle(tr, br);
        if (MultiplyTextColor) {
            // The middle colours come first, since they need the corners' own colours, which the
            // next lines overwrite.
            ml.color = Multiply(Blend(ToBytes(tl.color), ToBytes(bl.color)), colorCenter);
            mr.color = Multiply(Blend(ToBytes(tr.color), ToBytes(br.color)), colorCenter);
            tl.color = Multiply(ToBytes(tl.color), colorTop);
            tr.color = Multiply(ToBytes(tr.color), colorTop);
            bl.color = Multiply(ToBytes(bl.color), colorBottom);
            br.color = Multiply(ToBytes(br.color), colorBottom);
        } else {
            tl.color = tr.color = colorTop;
            ml.color = mr.color = colorCenter;
            bl.color = br.color = colorBottom;
        }
        for (const engine::UIVertex* v : {&tl, &tr, &mr, &mr, &ml, &tl, &ml, &mr, &br, &br, &bl, &ml})
            out.push_back(*v);
    }
    // A tail of fewer than six vertices is not carried over.
    vertices = std::move(out);
}

void TextVerticalGradientThreeColor55::Fields(engine::FieldVisitor& v) {
    v("colorTop", colorTop);
    v("colorCenter", colorCenter);
    v("colorBottom", colorBottom);
    v("MultiplyTextColor", MultiplyTextColor);
}
