/*
 * Turns widget events into lines of text: the handlers word each event and hand it to Show, while
 * Update spins the cube independently of them. Register ties the type and its handlers to names,
 * so it must run before a scene that refers to them is loaded.
 */
#include "ToolkitDemo.h"

#include "engine/ComponentRegistry.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RichText.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace boxpaint::app {

void ToolkitDemoPanel::Update() {
    // Scaling by the frame time keeps the speed independent of the frame rate: at 30 degrees per
    // second, a 0.1 s frame adds 3 degrees about y.
    if (cube)
        cube->SetLocalEulerAngles(cube->LocalEulerAngles() +
                                  glm::vec3(0, degreesPerSecond * engine::Time::DeltaTime(), 0));
}

void ToolkitDemoPanel::OnButton(engine::GameObject* button) {
    // The count is shared by whichever buttons call this, and the first click reads "1x".
    Show("clicked " + (button ? button->Name() : std::string("?")) + " " + std::to_string(++m_clicks) + "x");
}

void ToolkitDemoPanel::OnLink(const engine::RichTextElement& element) {
    if (element.isHyperlink) Show("link: " + element.text);
}

void ToolkitDemoPanel::OnChoice(int index) { Show("chose option " + std::to_string(index)); }

void ToolkitDemoPanel::OnTyped(const std::string& text) { Show("typed: " + text); }

void ToolkitDemoPanel::Show(const std::string& line) {
    // Logged first, so the line is reported even without a status text.
    engine::Log::Info("demo: ", line);
    if (status) status->SetText(line);
}

void ToolkitDemoPanel::Fields(engine::FieldVisitor& v) {
    v("status", status);
    v("cube", cube);
    v("degreesPerSecond", degreesPerSecond);
}

void ToolkitDemoPanel::Register() {
    engine::ComponentRegistry::Register<ToolkitDemoPanel>("ToolkitDemoPanel");
    engine::RegisterMethod<ToolkitDemoPanel>("OnButton", &ToolkitDemoPanel::OnButton);
    engine::RegisterMethod<ToolkitDemoPanel>("OnLink", &ToolkitDemoPanel::OnLink);
    engine::RegisterMethod<ToolkitDemoPanel>("OnChoice", &ToolkitDemoPanel::OnChoice);
    engine::RegisterMethod<ToolkitDemoPanel>("OnTyped", &ToolkitDemoPanel::OnTyped);
}

}  // namespace boxpaint::app
