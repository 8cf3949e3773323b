/*
 * Works out which screen area the masks on an object and its ancestors leave visible. ScreenRect
 * gives the screen bounds of one mask, ScreenClipRect intersects those of the enabled masks up the
 * parent chain, and IsVisibleAt tests a point against the result.
 */
#include "engine/RectMask2D.h"

#include <algorithm>
#include <limits>

#include "engine/GameObject.h"
#include "engine/RectTransformUtility.h"

namespace engine {

Rect RectMask2D::ScreenRect(const Camera* camera) const {
    const auto* rect = dynamic_cast<const RectTransform*>(&GetTransform());
    if (!rect) return {};
    const Rect r = rect->GetRect();
    // The limits start inverted so that the first corner sets both. All four corners are needed
    // because a rotated rect may have its extremes at any of them.
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (glm::vec2 corner : {r.Min(), r.Max(), glm::vec2(r.x, r.y + r.height), glm::vec2(r.x + r.width, r.y)}) {
        const glm::vec2 p =
            RectTransformUtility::WorldToScreenPoint(camera, rect->TransformPoint(glm::vec3(corner, 0.0f)));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Returns false and leaves out untouched when no enabled mask applies, which IsVisibleAt takes as
// visible everywhere.
bool RectMask2D::ScreenClipRect(const GameObject& object, const Camera* camera, Rect& out) {
    bool clipped = false;
    glm::vec2 lo(0.0f), hi(0.0f);
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        for (const RectMask2D* mask : t->GetGameObject().GetComponents<RectMask2D>()) {
            if (!mask->Enabled()) continue;
            const Rect r = mask->ScreenRect(camera);
            if (!clipped) {
                lo = r.Min();
                hi = r.Max();
                clipped = true;
            } else {
                lo = glm::max(lo, r.Min());
                hi = glm::min(hi, r.Max());
            }
        }
    }
    if (!clipped) return false;
    // Masks that don't overlap leave hi below lo: lo 50 and hi 30 become width 0 at 50 instead of
    // width -20.
    hi = glm::max(hi, lo);
    out = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return true;
}

bool RectMask2D::IsVisibleAt(const GameObject& object, glm::vec2 screenPoint, const Camera* camera) {
    Rect clip;
    return !ScreenClipRect(object, camera, clip) || clip.Contains(screenPoint);
}

}  // namespace engine
