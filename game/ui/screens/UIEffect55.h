#pragma once
// UIEffect55: the effect layer, opened once when the scene wakes and left open on top of the
// other screens. Every coin and diamond reward is credited through it: the balance changes
// when the flight starts, icons fly into the balance display and its counter steps up with
// each. Skin cards fly into the top bar's card icon, and the economy screens' floating tips
// are shown here.
//
// A flight that finds no target credits the amount, logs why and runs its callback at once,
// so a screen waiting for the callback to close never waits for ever.

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "ui/UIBase.h"

namespace engine {
class Transform;
}

class UIEffect55 : public UIBase {
public:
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

    void OnEnter() override;
    static void Register();

protected:
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;
};
