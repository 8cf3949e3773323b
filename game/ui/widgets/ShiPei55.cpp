/*
 * Derives one camera size from the screen's height-to-width ratio and, past 1.9, spreads the
 * listed objects along y; the positions are scaled in place, so it must run only once.
 */
#include "ui/widgets/ShiPei55.h"

#include <algorithm>

#include "engine/Fields.h"
#include "engine/Screen.h"

void ShiPei55::Start() {
    const float ratio = static_cast<float>(engine::Screen::Height()) / static_cast<float>(engine::Screen::Width());
    // A ratio of 2 gives about 1.52 and so a size of 10.82; the design's ratio or less gives 0 and
    // 9.3.
    offsetSize = std::max(0.0f, (ratio - 1.6267606f) * 4.0848708f);
    const float size = std::max(9.3f, 9.3f + offsetSize);
    if (Camera) Camera->orthographicSize = size;
    if (Camera2) Camera2->orthographicSize = size;
    if (ratio <= 1.9f) return;
    // offsetRate is a divisor: it must not be 0, and a larger one moves the nodes less.
    const float scale = offsetSize / offsetRate + 1.0f;
    for (const auto& node : arrSiPeinode) {
        if (!node) continue;
        engine::Transform& t = node->GetTransform();
        glm::vec3 p = t.LocalPosition();
        p.y *= scale;
        t.SetLocalPosition(p);
    }
}

void ShiPei55::Fields(engine::FieldVisitor& v) {
    v("Camera", Camera);
    v("Camera2", Camera2);
    v("arrSiPeinode", arrSiPeinode);
    v("offsetRate", offsetRate);
}
