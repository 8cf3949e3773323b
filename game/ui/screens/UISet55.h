#pragma once
// UISet55: the settings popup. Three switches (sound, music, vibration) flip the player's
// settings through the audio service and show child 0 while the setting is on, child 1 while
// it is off; three links lead to the privacy policy, the terms of use and the contact
// address; a hidden button switches the scene's test panel on and off.

#include <string>

#include "engine/Object.h"
#include "ui/UIBaseAni55.h"

namespace engine {
class Transform;
}

class UISet55 : public UIBaseAni55 {
public:
    engine::Ref<engine::Transform> soundBtn;
    engine::Ref<engine::Transform> musicBtn;
    engine::Ref<engine::Transform> zdBtn;  // vibration

    // The popup opening, then RefreshBtn.
    void OnEnter() override;
    // Each switch shows the state of its setting in the player record.
    void RefreshBtn();

    void Fields(engine::FieldVisitor& v) override;
    static void Register();

protected:
    // "btnSound", "btnMusick", "btnZD", "btnPrivacy", "btnTerm", "btnContact", "btnOpenTest",
    // "btnClose".
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;
};
