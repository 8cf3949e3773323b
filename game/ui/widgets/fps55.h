#pragma once
// fps55: measures the frame rate over `fpsMeasuringDelta` seconds and shows it as
// "FPS: <rate>" in orange at the top of the screen, on an overlay canvas of its own.

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Text.h"

class fps55 : public engine::Behaviour {
public:
    float fpsMeasuringDelta = 2.0f;  // seconds per measurement
    float timePassed = 0;
    std::int32_t m_FrameCount = 0;
    float m_FPS = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;
    void Fields(engine::FieldVisitor& v) override;

    // The overlay's label (null before the first enable).
    engine::Text* Label() const { return m_label.Get(); }

private:
    void ShowRate();
    engine::Ref<engine::GameObject> m_overlay;  // a root canvas owned by this component
    engine::Ref<engine::Text> m_label;
};
