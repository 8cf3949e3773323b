/*
 * Picks one of two fixed layouts on waking, by comparing the design's aspect with the screen's.
 * The wider layout sets only the canvas scalers; the narrow one also adjusts the cameras and the
 * background. Later changes of the screen size have no effect here.
 */
#include "ui/widgets/ShiPei155.h"

#include "engine/Fields.h"
#include "engine/Screen.h"

float ShiPei155::device_width = 0;
float ShiPei155::device_height = 0;

void ShiPei155::Awake() {
    device_width = static_cast<float>(engine::Screen::Width());
    device_height = static_cast<float>(engine::Screen::Height());
    const float standardAspect = standard_width / standard_height;
    const float deviceAspect = device_width / device_height;
    engine::CanvasScaler* own = GetGameObject().GetComponent<engine::CanvasScaler>();
    // The design aspect is about 0.615. A 1080 x 1920 screen (0.5625) gives 1.09 and keeps match
    // 1; 1080 x 2340 (0.4615) gives 1.33 and counts as narrow.
    const bool narrow = deviceAspect < standardAspect && standardAspect / deviceAspect >= 1.1f;
    const float match = narrow ? 0.45f : 1.0f;
    if (own) own->matchWidthOrHeight = match;
    if (canvasBg) canvasBg->matchWidthOrHeight = match;
    if (!narrow) return;
    if (camera2) {
        glm::vec3 p = camera2->LocalPosition();
        p.z = -24.36f;
        camera2->SetLocalPosition(p);
    }
    if (camera1) camera1->orthographicSize = 11.7f;
    if (bottomBg) {
        glm::vec3 p = bottomBg->LocalPosition();
        p.y = -10.0f;
        bottomBg->SetLocalPosition(p);
    }
}

void ShiPei155::Fields(engine::FieldVisitor& v) {
    v("camera1", camera1);
    v("camera2", camera2);
    v("bottomBg", bottomBg);
    v("canvasBg", canvasBg);
}
