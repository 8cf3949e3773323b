#pragma once
// AdStandIn55: the desktop's stand-in for an ad, drawn over everything (an overlay canvas
// above every screen): a dark card with the word "Ad", the seconds left and a close button.
// Its countdown runs in game time. Closing it before the end reports Closed; at the end it
// reports Watched, by itself or, when it waits for the player, once the player closes it.
// The card goes away as it reports.

#include <functional>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "sdk/AdPresenter.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

class AdStandIn55 : public engine::Behaviour {
public:
    // The template, under the resources (not a screen of the screen manager).
    static constexpr const char* kTemplate = "Prefab/AdStandIn";

    engine::Ref<engine::RectTransform> card;
    engine::Ref<engine::Text> countdown;  // whole seconds left, rounded up
    engine::Ref<engine::Button> closeBtn;

    // Starts the countdown of `seconds`; `done` hears the outcome once.
    void Begin(sdk::AdKind kind, double seconds, bool waitForPlayer, std::function<void(sdk::AdOutcome)> done);
    // What the close button does.
    void Close();

    sdk::AdKind Kind() const { return _kind; }
    double SecondsLeft() const { return _left; }
    // The countdown has run out (an ad that waits for the player is still up).
    bool Over() const { return _left <= 0.0; }

    // The stand-in shown last among those still up; null when none is.
    static AdStandIn55* Shown();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    void ShowSecondsLeft();
    void End(sdk::AdOutcome outcome);

    sdk::AdKind _kind = sdk::AdKind::FullScreen;
    double _left = 0.0;
    bool _waitForPlayer = false;
    std::function<void(sdk::AdOutcome)> _done;
};
