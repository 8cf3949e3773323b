#pragma once
// UIBaseAni55: the base of popups. Opening fades the backdrop in, drops the title in and
// grows the panel, then the reward-doubling button and, after it, the decline button;
// closing shrinks and fades the popup and then closes it through the manager. While a
// popup animates, the level controller's play-animation counter is raised, which refuses
// every screen's clicks. Every field may be left empty and is then skipped.

#include <functional>
#include <vector>

#include "engine/Object.h"
#include "ui/UIBase.h"

namespace engine {
class GameObject;
class Image;
class Transform;
}  // namespace engine

class UIBaseAni55 : public UIBase {
public:
    engine::Ref<engine::Transform> content;                // the panel
    engine::Ref<engine::Transform> title;                  // the title art
    engine::Ref<engine::Image> mask;                       // the dimming backdrop
    engine::Ref<engine::Transform> doubleBtn;              // doubles a reward (through an advertisement)
    engine::Ref<engine::Transform> nothanksBtn;            // declines
    engine::Ref<engine::GameObject> liZi;                  // holder of particle systems whose tint fades
    std::vector<engine::Ref<engine::GameObject>> arrList;  // switched off while closing

    // Activates the screen, then OpenAni(nullptr).
    void OnEnter() override;
    // With every part present: title 0 to 0.6 s; panel grows from 0.6 s (1 s long); clicks
    // allowed again from 0.6 s; doubling button 0.6 to 1.8 s; cb (may be empty) at 1.8 s;
    // decline button 1.8 to 3.0 s. Missing parts take no time.
    virtual void OpenAni(std::function<void()> cb);
    // Fades and shrinks the popup; 0.45 s after the call the manager closes it, the
    // play-animation counter drops, and cb (may be empty) runs.
    virtual void CloseAni(std::function<void()> cb);

    void Fields(engine::FieldVisitor& v) override;
};
