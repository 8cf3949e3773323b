#pragma once
// UIBaseAniFull55: the base of full-screen pages. Opening fades the page in and bounces its
// content from 0.8 to full size; closing fades it out while the content grows to 1.2, then
// closes it through the manager. The play-animation counter is raised meanwhile.

#include <functional>

#include "engine/Object.h"
#include "ui/UIBase.h"

namespace engine {
class Transform;
}

class UIBaseAniFull55 : public UIBase {
public:
    engine::Ref<engine::Transform> content;  // the node that is scaled; must be set

    // Activates the screen, then OpenAni(nullptr).
    void OnEnter() override;
    // From the next frame: fade in and content scale 0.8 to 1 over 0.5 s (bounce); then the
    // counter drops and cb (may be empty) runs.
    virtual void OpenAni(std::function<void()> cb);
    // Fade out and content scale to 1.2 over 0.5 s; then the manager closes the page, the
    // counter drops, and cb (may be empty) runs.
    virtual void CloseAni(std::function<void()> cb);

    void Fields(engine::FieldVisitor& v) override;
};
