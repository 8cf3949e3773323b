/*
 * Draws one quad over the object's rect, with uvRect choosing the part of the texture shown.
 * PopulateMesh notes the color and uvRect it built with, and LateUpdate compares them with the
 * current ones, so a plain assignment to either field still leads to a rebuild.
 */
#include "engine/RawImage.h"

#include "engine/Fields.h"

namespace engine {

void RawImage::SetNativeSize() {
    RectTransform* rect = Rect();
    if (!texture || !rect) return;
    // With both anchors at one point, the size delta is the whole size. A 256x128 texture with a
    // uvRect 0.5 wide and 1 high gives 128x128.
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta(
        {static_cast<float>(texture->Width()) * uvRect.width, static_cast<float>(texture->Height()) * uvRect.height});
    SetVerticesDirty();
}

void RawImage::LateUpdate() {
    const bool uvChanged = uvRect.x != m_builtUv.x || uvRect.y != m_builtUv.y || uvRect.width != m_builtUv.width ||
                           uvRect.height != m_builtUv.height;
    if (uvChanged || color != m_builtColor) SetVerticesDirty();
}

void RawImage::PopulateMesh(std::vector<UIVertex>& out) {
    m_builtColor = color;
    m_builtUv = uvRect;
    const engine::Rect r = Rect() ? Rect()->GetRect() : engine::Rect{};
    AddQuad(out, r.Min(), r.Max(), uvRect.Min(), uvRect.Max(), color);
}

void RawImage::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("texture", texture);
    glm::vec4 uv{uvRect.x, uvRect.y, uvRect.width, uvRect.height};
    v("uvRect", uv);
    uvRect = engine::Rect{uv.x, uv.y, uv.z, uv.w};
    if (v.IsReading()) SetVerticesDirty();
}

}  // namespace engine
