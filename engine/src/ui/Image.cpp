/*
 * Builds the mesh of an interface image as a plain quad, a nine-part sliced quad or a partly
 * filled shape, and answers whether a point hits it. PopulateMesh records the settings it builds
 * from, and LateUpdate compares them with the current ones, so direct changes to the fields also
 * trigger a rebuild. Drawing and hit testing share DrawRect and the angle helpers for filled
 * images, so the visible part and the touchable part agree. A change to the fill has to be made in
 * both AddFilled and IsFilledAt.
 */
#include "engine/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/RectTransformUtility.h"

namespace engine {

namespace {

// Angles of the radial fill, in degrees, measured in the rectangle normalized to a square
// [-1, 1]^2 (so a quarter of the fill is a quarter of the rectangle whatever its shape).
float OriginAngle(int origin) {
    // The mask wraps other values into 0..3, so 5 acts as 1.
    switch (origin & 3) {
        case 0:
            return -90.0f;  // bottom
        case 1:
            return 0.0f;  // right
        case 2:
            return 90.0f;  // top
        default:
            return 180.0f;  // left
    }
}

// How far (0..360) the angle lies from the start, going in the fill's direction.
float SweepFrom(float start, float angle, bool clockwise) {
    float d = clockwise ? start - angle : angle - start;
    // fmod keeps the sign of its input, so negative results are lifted by a full turn. From -90
    // clockwise to 45 is -135, which becomes 225; counter-clockwise it is 135.
    d = std::fmod(d, 360.0f);
    if (d < 0.0f) d += 360.0f;
    return d;
}

// The point of the square's boundary in the direction of the angle.
glm::vec2 SquarePoint(float degrees) {
    const float a = glm::radians(degrees);
    const glm::vec2 d(std::cos(a), std::sin(a));
    // Dividing by the larger coordinate pushes the unit vector out to the edge: 45 degrees gives
    // (1, 1) and 0 gives (1, 0). The divisor is never zero, because sine and cosine do not vanish
    // together.
    return d / std::max(std::abs(d.x), std::abs(d.y));
}

}  // namespace

void Image::SetFillAmount(float amount) {
    fillAmount = std::clamp(amount, 0.0f, 1.0f);
    SetVerticesDirty();
}

void Image::SetNativeSize() {
    RectTransform* rect = Rect();
    if (!sprite || !rect) return;
    const float ppu = sprite->pixelsPerUnit > 0.0f ? sprite->pixelsPerUnit : 100.0f;
    // With both anchors at one point the size delta is the size itself, instead of an addition to
    // the parent's stretch.
    rect->SetAnchorMax(rect->AnchorMin());
    // 100 pixels per unit maps one pixel to one canvas unit. A 200 x 100 sprite at 200 pixels per
    // unit becomes 100 x 50.
    rect->SetSizeDelta(sprite->Size() / (ppu / 100.0f));
    SetVerticesDirty();
}

// The sprite's texture has priority; the material's texture serves when there is no sprite or it
// has no texture.
std::shared_ptr<Texture> Image::MainTexture() const {
    if (sprite && sprite->texture) return sprite->texture;
    return material ? material->mainTexture : nullptr;
}

// The rectangle really drawn. With preserveAspect it shrinks along one axis to the sprite's
// proportions, and the pivot shares out the free space. Sliced images are left alone, as they are
// meant to stretch.
engine::Rect Image::DrawRect() const {
    engine::Rect r = Rect() ? Rect()->GetRect() : engine::Rect{};
    if (!preserveAspect || !sprite || type == ImageType::Sliced) return r;
    const glm::vec2 size = sprite->Size();
    if (size.x <= 0.0f || size.y <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return r;
    const glm::vec2 pivot = Rect()->Pivot();
    const float spriteAspect = size.x / size.y;
    // The sprite is wider than the rectangle, so the width stays and the height shrinks. A 200 x
    // 100 sprite in a 100 x 100 rectangle gets height 50, and a pivot of 0.5 moves it up by 25.
    if (spriteAspect > r.width / r.height) {
        const float h = r.width / spriteAspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        const float w = r.height * spriteAspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

glm::vec4 Image::SpriteUv() const { return sprite ? sprite->UvRect() : glm::vec4(0.0f, 0.0f, 1.0f, 1.0f); }

// A new setting that affects the mesh belongs here, or LateUpdate will not notice direct changes
// to it. The sprite is compared by address, so edits inside the same sprite go undetected.
Image::BuiltState Image::CurrentState() const {
    return {color, sprite.get(), type, preserveAspect, fillCenter, fillClockwise, fillMethod, fillOrigin, fillAmount};
}

void Image::LateUpdate() {
    if (!(CurrentState() == m_built)) SetVerticesDirty();
}

void Image::PopulateMesh(std::vector<UIVertex>& out) {
    // Taken before building, so that the next LateUpdate compares with what this mesh shows.
    m_built = CurrentState();
    const engine::Rect r = DrawRect();
    const glm::vec4 uv = SpriteUv();
    switch (type) {
        case ImageType::Sliced:
            AddSliced(out, r, uv);
            return;
        case ImageType::Filled:
            AddFilled(out, r, uv);
            return;
        case ImageType::Simple:
            break;
    }
    AddQuad(out, r.Min(), r.Max(), {uv.x, uv.y}, {uv.z, uv.w}, color);
}

// Splits the rectangle into 3 x 3 cells: the corners keep their size, the edges stretch along one
// axis and the middle along both. Without a border or a usable sprite size it falls back to one
// quad.
void Image::AddSliced(std::vector<UIVertex>& out, const engine::Rect& r, glm::vec4 uv) const {
    if (!sprite || sprite->border == glm::vec4(0.0f) || sprite->Size().x <= 0.0f || sprite->Size().y <= 0.0f) {
        AddQuad(out, r.Min(), r.Max(), {uv.x, uv.y}, {uv.z, uv.w}, color);
        return;
    }
    const float ppu = sprite->pixelsPerUnit > 0.0f ? sprite->pixelsPerUnit : 100.0f;
    glm::vec4 border = sprite->border * (100.0f / ppu);  // left, bottom, right, top in canvas units
    // Borders wider than the rectangle shrink together so that they still meet.
    const float sx = border.x + border.z, sy = border.y + border.w;
    // Left and right borders of 30 in a width of 40 add up to 60, so each is scaled by 40/60 to 20
    // and the middle column has no width left.
    if (sx > r.width && sx > 0.0f) {
        border.x *= r.width / sx;
        border.z *= r.width / sx;
    }
    if (sy > r.height && sy > 0.0f) {
        border.y *= r.height / sy;
        border.w *= r.height / sy;
    }
    const glm::vec2 uvPerPixel = glm::vec2(uv.z - uv.x, uv.w - uv.y) / sprite->Size();
    const float xs[4] = {r.x, r.x + border.x, r.x + r.width - border.z, r.x + r.width};
    const float ys[4] = {r.y, r.y + border.y, r.y + r.height - border.w, r.y + r.height};
    // Texture cuts use the sprite's own border in pixels, not the scaled one, so a shrunken border
    // shows its whole picture smaller instead of cropped.
    const float us[4] = {uv.x, uv.x + sprite->border.x * uvPerPixel.x, uv.z - sprite->border.z * uvPerPixel.x, uv.z};
    const float vs[4] = {uv.y, uv.y + sprite->border.y * uvPerPixel.y, uv.w - sprite->border.w * uvPerPixel.y, uv.w};
    for (int y = 2; y >= 0; --y) {  // top row first
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter) continue;
            // Empty cells, such as a missing border or a middle squeezed to nothing, add no
            // vertices.
            if (xs[x + 1] - xs[x] <= 0.0f || ys[y + 1] - ys[y] <= 0.0f) continue;
            AddQuad(out, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]}, color);
        }
    }
}

void Image::AddFilled(std::vector<UIVertex>& out, const engine::Rect& r, glm::vec4 uv) const {
    // Clamped again because fillAmount can be set without SetFillAmount.
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    glm::vec2 min = r.Min(), max = r.Max();
    glm::vec2 uvMin{uv.x, uv.y}, uvMax{uv.z, uv.w};
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        // Position and texture are cut by the same share, so the picture is uncovered rather than
        // squeezed. With amount 0.25, x from 0 to 100 becomes 0 to 25 from the left, or 75 to 100
        // from the right.
        if (fillOrigin == 1) {  // from the right (top)
            min[axis] = max[axis] - (max[axis] - min[axis]) * amount;
            uvMin[axis] = uvMax[axis] - (uvMax[axis] - uvMin[axis]) * amount;
        } else {
            max[axis] = min[axis] + (max[axis] - min[axis]) * amount;
            uvMax[axis] = uvMin[axis] + (uvMax[axis] - uvMin[axis]) * amount;
        }
        AddQuad(out, min, max, uvMin, uvMax, color);
        return;
    }
    // Radial: a fan around the centre through the boundary points the sweep passes.
    const float start = OriginAngle(fillOrigin);
    const float sweep = amount * 360.0f;
    const float direction = fillClockwise ? -1.0f : 1.0f;
    std::vector<glm::vec2> boundary{SquarePoint(start)};
    std::vector<std::pair<float, glm::vec2>> corners;
    // A straight line between two boundary points would cut off a corner, so the corners inside
    // the sweep become fan points. From the bottom, clockwise, with amount 0.5, the corners at 225
    // and 135 degrees lie 45 and 135 along the sweep of 180. The fan runs bottom, bottom left, top
    // left, top: the left half.
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        const float along = SweepFrom(start, corner, fillClockwise);
        if (along > 0.0f && along < sweep) corners.push_back({along, SquarePoint(corner)});
    }
    // The corners are collected in order of angle, but the fan needs them in the order the sweep
    // meets them.
    std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& c : corners) boundary.push_back(c.second);
    boundary.push_back(SquarePoint(start + direction * sweep));

    const glm::vec2 center = r.Center(), half = r.Size() * 0.5f;
    // Maps a point of the [-1, 1] square to the drawn rectangle and to the matching place in the
    // texture.
    auto vertex = [&](glm::vec2 n) {
        UIVertex v;
        v.position = glm::vec3(center + n * half, 0.0f);
        v.color = color;
        v.uv0 = uvMin + (n * 0.5f + 0.5f) * (uvMax - uvMin);
        return v;
    };
    // Neighbouring boundary points form a triangle with the centre. A counter-clockwise sweep
    // lists them the other way round, so the pair is swapped to keep the winding.
    for (std::size_t i = 0; i + 1 < boundary.size(); ++i) {
        // Triangles wind clockwise on screen, like the quads.
        const glm::vec2 a = fillClockwise ? boundary[i] : boundary[i + 1];
        const glm::vec2 b = fillClockwise ? boundary[i + 1] : boundary[i];
        out.push_back(vertex({0.0f, 0.0f}));
        out.push_back(vertex(a));
        out.push_back(vertex(b));
    }
}

bool Image::IsFilledAt(glm::vec2 local) const {
    // Other types react over their whole rectangle, including the margins that preserveAspect
    // leaves empty.
    if (type != ImageType::Filled) return Rect() && Rect()->GetRect().Contains(local);
    const engine::Rect r = DrawRect();
    if (!r.Contains(local) || r.width <= 0.0f || r.height <= 0.0f) return false;
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return false;
    if (amount >= 1.0f) return true;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        float along = (local[axis] - r.Min()[axis]) / r.Size()[axis];
        // Measured from the far side, as in AddFilled. At 0.2 of the width with amount 0.25, a
        // fill from the left is hit, while one from the right sees 0.8 and is not.
        if (fillOrigin == 1) along = 1.0f - along;
        return along <= amount;
    }
    const glm::vec2 n = (local - r.Center()) / (r.Size() * 0.5f);
    // The centre has no direction, but every triangle of the fan touches it.
    if (n == glm::vec2(0.0f)) return true;
    // atan2 gives -180..180; SweepFrom brings the difference into 0..360, whatever turn the angle
    // is in.
    const float angle = glm::degrees(std::atan2(n.y, n.x));
    return SweepFrom(OriginAngle(fillOrigin), angle, fillClockwise) <= amount * 360.0f;
}

// `local` is in the rectangle's own space, the same one GetRect and DrawRect use.
bool Image::Raycast(glm::vec2 screenPoint, const Camera* camera) const {
    if (!Rect()) return false;
    glm::vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPoint(*Rect(), screenPoint, camera, local)) return false;
    return IsFilledAt(local);
}

void Image::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("sprite", sprite);
    v("imageType", type);  // "type" names the component itself
    v("preserveAspect", preserveAspect);
    v("fillCenter", fillCenter);
    v("fillMethod", fillMethod);
    v("fillOrigin", fillOrigin);
    v("fillClockwise", fillClockwise);
    v("fillAmount", fillAmount);
    // Loading writes the fields directly, so the mesh has to be marked here.
    if (v.IsReading()) SetVerticesDirty();
}

}  // namespace engine
