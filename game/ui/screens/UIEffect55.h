#pragma once
// UIEffect55: the effect layer, opened once when the scene wakes and left open on top of the
// other screens. Every coin and diamond reward is credited through it: the balance changes
// when the flight starts, six icons scatter from the reward's place and fly one by one into
// the balance display, whose counter steps up with each. While a flight runs its target is
// lifted into tragetContent, above every screen, and the play-animation counter is held, so
// buttons ignore clicks. Skin cards fly into the top bar's card icon, and the economy
// screens' floating tips are shown here.
//
// A flight that finds no target credits the amount, logs why and runs its callback at once,
// so a screen waiting for the callback to close never waits for ever.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Object.h"
#include "ui/UIBase.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

class UIEffect55 : public UIBase {
public:
    // ---- set on the template
    int zuanShiCount = 6;                            // diamond icons per flight
    int jinBiCount = 6;                              // coin icons per flight
    engine::Ref<engine::Transform> zuanShiEfParent;  // holder of the diamond icons, child 0 the template
    engine::Ref<engine::Transform> jinBiParent;      // holder of the coin icons, child 0 the template
    engine::Ref<engine::Transform> tragetContent;    // where a flight's target is lifted
    engine::Ref<engine::Transform> strTipContent;    // holder of the tips, child 0 the template

    static constexpr float kScatterTime = 1.0f;  // seconds; 0.2 when fast
    static constexpr float kScatterTimeFast = 0.2f;
    static constexpr float kFlyTime = 0.5f;      // into the target, ease out-quart
    static constexpr float kFlyStagger = 0.05f;  // extra delay per icon

    // Credits `addCount` diamonds and flies them from `worldPos` into the diamond display;
    // `cb` (may be empty) runs when the flight has finished. `isFast` shortens the scatter.
    void AddZuanShiEffect(glm::vec3 worldPos, float addCount, std::function<void()> cb = nullptr, bool isFast = false);
    // The same for coins.
    void AddJinBiEffect(glm::vec3 worldPos, float addCount, std::function<void()> cb = nullptr, bool isFast = false);
    // Flies already credited skin cards into the top bar's card icon; `cb` runs at the end.
    void AddCardEffect(const std::vector<engine::Transform*>& arrCard, std::function<void()> cb = nullptr);
    // Shows the localized text of `str` as a floating tip.
    void ShowStrTip(const std::string& str);

    // The effect layer when it is open, else null.
    static UIEffect55* Find();

    // Hides both icon holders.
    void OnEnter() override;
    void Fields(engine::FieldVisitor& v) override;
    static void Register();

protected:
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;

private:
    struct Flight;
    // A target lifted into tragetContent, with where it came from; several flights may share
    // one target, which goes back when the last of them ends.
    struct Lift {
        engine::Ref<engine::Transform> target;
        engine::Ref<engine::Transform> parent;
        int siblingIndex = 0;
        int flights = 0;
    };

    void Fly(engine::Transform* holder, int count, glm::vec3 worldPos, bool isFast,
             const std::shared_ptr<Flight>& flight);
    void Arrive(const std::shared_ptr<Flight>& flight, int index);
    // Scales the target to 1.1 and back, then puts it back and runs `done`.
    void Pulse(engine::Transform& target, std::function<void()> done);
    void LiftTarget(engine::Transform& target);
    void DropTarget(engine::Transform& target);

    std::vector<Lift> _lifts;
};
