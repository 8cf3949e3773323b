#pragma once
// The toolkit demo scene's one behaviour (Scenes/ToolkitDemo): it turns the cube and writes
// what the button, the links, the dropdown and the input field report into a status text,
// so that each widget can be seen working.

#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class Text;
class Transform;
struct RichTextElement;
}  // namespace engine

namespace boxpaint::app {

class ToolkitDemoPanel : public engine::Behaviour {
public:
    engine::Ref<engine::Text> status;
    engine::Ref<engine::Transform> cube;
    float degreesPerSecond = 30.0f;

    void Update() override;
    void OnButton(engine::GameObject* button);
    void OnLink(const engine::RichTextElement& element);
    void OnChoice(int index);
    void OnTyped(const std::string& text);
    void Fields(engine::FieldVisitor& v) override;

    // Registers the behaviour and its methods for templates.
    static void Register();

private:
    void Show(const std::string& line);
    int m_clicks = 0;
};

}  // namespace boxpaint::app
