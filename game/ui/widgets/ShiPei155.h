#pragma once
// ShiPei155: fits the interface canvases to the screen when it wakes. Screens about as wide
// as the design (852 x 1386) or wider match the canvases to the height; screens more than
// 10 % narrower blend towards the width and pull the background camera back.

#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/CanvasScaler.h"
#include "engine/Object.h"
#include "engine/Transform.h"

class ShiPei155 : public engine::Behaviour {
public:
    static constexpr float standard_width = 852;  // the design resolution
    static constexpr float standard_height = 1386;
    static float device_width;  // the screen when it last woke
    static float device_height;

    engine::Ref<engine::Camera> camera1;
    engine::Ref<engine::Transform> camera2;
    engine::Ref<engine::Transform> bottomBg;
    engine::Ref<engine::CanvasScaler> canvasBg;  // the background canvas's scaler

    void Awake() override;
    void Fields(engine::FieldVisitor& v) override;
};
