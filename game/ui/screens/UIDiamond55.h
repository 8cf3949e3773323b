#pragma once
// UIDiamond55: the welcome pack, shown once after the first choice of games. Claiming flies
// its diamonds to the top bar; once it has closed, a player who has not done the tutorial
// gets it next. The game screen's swipe hand waits hidden while the pack is up.

#include <string>

#include "engine/Object.h"
#include "ui/UIBaseAni55.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

class UIDiamond55 : public UIBaseAni55 {
public:
    // ---- set on the template
    engine::Ref<engine::Text> zuanShiText;
    engine::Ref<engine::Transform> zuanShiIcon;  // where the diamonds fly from
    // ---- state
    float addCount = 0;  // the pack's diamonds

    void OnEnter() override;

    void Fields(engine::FieldVisitor& v) override;
    static void Register();

protected:
    // "btnClaim": the diamonds fly, then the screen closes.
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;

private:
    bool hasClaim = false;
};
