/*
 * Runs an ad card from Begin to a single outcome. Begin stores the callback and the time, Update
 * counts down, and both the expiry and the close button finish in End, which destroys the object
 * and reports. A non-empty _done marks a running ad, so Update and Close do nothing before Begin
 * or after End. The cards that are up share one static list, from which Shown takes the newest.
 */
#include "ui/screens/AdStandIn55.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace {
// The stand-ins up, in the order they were shown.
std::vector<engine::Ref<AdStandIn55>>& Up() {
    static std::vector<engine::Ref<AdStandIn55>> up;
    return up;
}

void TakeDown(const AdStandIn55* standIn) {
    // Dead references go on every call, so a null argument serves as a plain sweep.
    std::erase_if(Up(), [standIn](const engine::Ref<AdStandIn55>& r) { return !r || r.Get() == standIn; });
}
}  // namespace

void AdStandIn55::Awake() {
    if (closeBtn) closeBtn->onClick.AddListener([this](engine::GameObject*) { Close(); });
}

void AdStandIn55::Begin(sdk::AdKind kind, double seconds, bool waitForPlayer,
                        std::function<void(sdk::AdOutcome)> done) {
    _kind = kind;
    _left = seconds;
    _waitForPlayer = waitForPlayer;
    _done = std::move(done);
    TakeDown(this);
    Up().emplace_back(this);
    ShowSecondsLeft();
}

void AdStandIn55::Update() {
    if (!_done || Over()) return;
    _left -= engine::Time::DeltaTime();
    ShowSecondsLeft();
    if (Over() && !_waitForPlayer) End(sdk::AdOutcome::Watched);
}

void AdStandIn55::ShowSecondsLeft() {
    if (!countdown) return;
    // Once the countdown is over only the close button is left, as on a phone.
    countdown->GetGameObject().SetActive(!Over());
    // The small subtraction absorbs rounding error: 2.0000005 left shows 2, where a bare ceil
    // would show 3.
    if (!Over()) countdown->SetText(std::to_string(static_cast<int>(std::ceil(_left - 1e-6))));
}

void AdStandIn55::Close() {
    if (!_done) return;
    End(Over() ? sdk::AdOutcome::Watched : sdk::AdOutcome::Closed);
}

void AdStandIn55::End(sdk::AdOutcome outcome) {
    // The callback moves to a local first, so a repeated Close finds _done empty, and the call
    // below no longer depends on this object.
    std::function<void(sdk::AdOutcome)> done = std::move(_done);
    _done = nullptr;
    TakeDown(this);
    GetGameObject().GetWorld().Destroy(&GetGameObject());
    if (done) done(outcome);
}

void AdStandIn55::OnDestroy() { TakeDown(this); }

AdStandIn55* AdStandIn55::Shown() {
    TakeDown(nullptr);  // drops the ones gone with their scene
    return Up().empty() ? nullptr : Up().back().Get();
}

void AdStandIn55::Fields(engine::FieldVisitor& v) {
    v("card", card);
    v("countdown", countdown);
    v("closeBtn", closeBtn);
}
