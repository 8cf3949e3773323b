/*
 * Measures the average frame rate over short windows and shows it on an overlay canvas of its own.
 * The first OnEnable builds the canvas and label, and later ones just switch them on; OnDisable
 * hides them and OnDestroy removes them. Update counts frames and, when a window is over, has
 * ShowRate rewrite and reposition the label.
 */
#include "ui/widgets/fps55.h"

#include <charconv>
#include <string>

#include "engine/Canvas.h"
#include "engine/Fields.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace {
constexpr int kOverlayOrder = 32000;  // above every screen
}

void fps55::OnEnable() {
    if (!m_overlay) {
        engine::GameObject* overlay = engine::GameObject::Create("fps55 overlay", nullptr, true);
        overlay->SetLayer(5);
        auto* canvas = overlay->AddComponent<engine::Canvas>();
        canvas->renderMode = engine::CanvasRenderMode::ScreenSpaceOverlay;
        canvas->sortingOrder = kOverlayOrder;
        engine::GameObject* labelObject = engine::GameObject::Create("FPS", &overlay->GetTransform(), true);
        labelObject->SetLayer(5);
        auto& rect = static_cast<engine::RectTransform&>(labelObject->GetTransform());
        rect.SetAnchorMin({0.0f, 1.0f});
        rect.SetAnchorMax({0.0f, 1.0f});
        rect.SetPivot({0.0f, 1.0f});
        rect.SetSizeDelta({200.0f, 200.0f});
        auto* label = labelObject->AddComponent<engine::Text>();
        label->SetFontSize(40);
        label->SetColor({1.0f, 0.5f, 0.0f, 1.0f});
        // Keeps the label from catching touches meant for the interface below it.
        label->raycastTarget = false;
        m_overlay = overlay;
        // ShowRate returns at once without a label, so this has to be set before the call.
        m_label = label;
        ShowRate();
    }
    m_overlay->SetActive(true);
}

void fps55::OnDisable() {
    if (m_overlay) m_overlay->SetActive(false);
}

void fps55::OnDestroy() {
    // The overlay was created without a parent, so it has to be destroyed explicitly.
    if (m_overlay) m_overlay->GetWorld().Destroy(m_overlay.Get());
}

void fps55::Update() {
    ++m_FrameCount;
    timePassed += engine::Time::DeltaTime();
    if (timePassed > fpsMeasuringDelta) {
        // Divides by the time really passed, not the nominal window: with a delta of 0.5, 31
        // frames in 0.52 s give about 59.6.
        m_FPS = static_cast<float>(m_FrameCount) / timePassed;
        timePassed = 0;
        m_FrameCount = 0;
        ShowRate();
    }
}

void fps55::ShowRate() {
    if (!m_label) return;
    char buffer[32];
    // to_chars writes no terminator, so the string below takes its end from written.ptr.
    const auto written = std::to_chars(buffer, buffer + sizeof(buffer), m_FPS);
    m_label->SetText("FPS: " + std::string(buffer, written.ptr));
    // 40 px left of the screen's middle, 200 px below its top edge (the canvas counts pixels).
    auto& rect = static_cast<engine::RectTransform&>(m_label->GetTransform());
    // Measured from the top-left anchor: a screen 1080 wide gives x 500. Setting it on each
    // refresh follows a change of the screen width.
    rect.SetAnchoredPosition({static_cast<float>(engine::Screen::Width()) / 2.0f - 40.0f, -200.0f});
}

void fps55::Fields(engine::FieldVisitor& v) { v("fpsMeasuringDelta", fpsMeasuringDelta); }
