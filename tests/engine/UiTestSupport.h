#pragma once
// Fixtures for interface tests: a runtime with a screen size, an overlay canvas, an event
// system and helpers that tap and drag through engine::Input.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "EngineTestSupport.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"

namespace enginetest {

class UiTest : public RuntimeTest {
protected:
    UiTest() {
        engine::Screen::SetSize(400, 600);
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        canvasObject = engine::GameObject::Create("Canvas", nullptr, true);
        canvas = canvasObject->AddComponent<engine::Canvas>();
    }
    ~UiTest() override { engine::Screen::SetSize(426, 693); }

    static engine::RectTransform& RectOf(engine::GameObject& go) {
        return static_cast<engine::RectTransform&>(go.GetTransform());
    }

    // A child rectangle anchored at the parent's centre.
    engine::GameObject* Element(const std::string& name, engine::Transform& parent, glm::vec2 position,
                                glm::vec2 size) {
        engine::GameObject* go = engine::GameObject::Create(name, &parent, true);
        go->SetLayer(5);
        RectOf(*go).SetAnchoredPosition(position);
        RectOf(*go).SetSizeDelta(size);
        return go;
    }
    engine::Image* ImageElement(const std::string& name, engine::Transform& parent, glm::vec2 position,
                                glm::vec2 size) {
        return Element(name, parent, position, size)->AddComponent<engine::Image>();
    }
    // A button whose clicks are recorded in `clicks`.
    engine::Button* ButtonElement(const std::string& name, engine::Transform& parent, glm::vec2 position,
                                  glm::vec2 size) {
        engine::Image* image = ImageElement(name, parent, position, size);
        auto* button = image->GetGameObject().AddComponent<engine::Button>();
        button->onClick.AddListener([this](engine::GameObject* go) { clicks.push_back(go); });
        return button;
    }

    // The centre of the screen in pixels (the overlay canvas's origin).
    static glm::vec2 ScreenCentre() {
        return {static_cast<float>(engine::Screen::Width()) * 0.5f,
                static_cast<float>(engine::Screen::Height()) * 0.5f};
    }

    engine::Input& input() { return runtime.GetInput(); }
    // A press and release at one point, and the frames for the event system to see both.
    void Tap(glm::vec2 point, int fingerId = 0) {
        input().QueueTouch(fingerId, point, engine::TouchEvent::Down);
        input().QueueTouch(fingerId, point, engine::TouchEvent::Up);
        Step(2);
    }
    // A press at `from`, `frames` moves of `step` each (one per frame), then a release.
    void Drag(glm::vec2 from, glm::vec2 step, int frames, bool release = true) {
        input().QueueTouch(0, from, engine::TouchEvent::Down);
        Step();
        glm::vec2 at = from;
        for (int i = 0; i < frames; ++i) {
            at += step;
            input().QueueTouch(0, at, engine::TouchEvent::Move);
            Step();
        }
        if (release) {
            input().QueueTouch(0, at, engine::TouchEvent::Up);
            Step();
        }
    }

    engine::EventSystem* events = nullptr;
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
    std::vector<engine::GameObject*> clicks;
};

}  // namespace enginetest
