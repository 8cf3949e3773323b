#pragma once
// UIGuide55: the redeem tutorial. Six steps lead a new player from the top bar's diamond
// button into the redeem page and across its parts. Each step lifts one real control out of
// its screen into `content`, above a dark mask whose see-through frame lies over it, points
// the hand at it and shows a tip above or below it. The step ends when the player presses the
// control, which then does its normal job as well; the control goes back to its screen.
//
// A step waits, frame after frame, until its screen is open and at rest; between steps the
// overlay stays open at alpha 0. The record's hasGuide is set only when the last step ends,
// so a player who leaves in the middle meets the tutorial again from step 1.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Event.h"
#include "engine/Object.h"
#include "ui/UIBase.h"

namespace engine {
class Button;
class RectTransform;
class Transform;
}  // namespace engine

class LocalizationText;
class UIGameTop55;
class UIWithdraw55;

class UIGuide55 : public UIBase {
public:
    // ---- set on the template
    engine::Ref<engine::RectTransform> mask;  // the frame over the target; its border darkens the rest
    engine::Ref<engine::Transform> content;   // above the mask: the lifted target
    engine::Ref<engine::Transform> tipNode;   // the tip bubble
    engine::Ref<LocalizationText> tipText;
    engine::Ref<engine::Transform> hand;
    // ---- state
    std::function<void()> nextGuide;  // the step to try at the end of the frame

    // Hidden until the first step shows; step 1 is next.
    void OnEnter() override;
    void OnExit() override;
    void OnDestroy() override;
    // The step runner, then the lifted target's frame, hand and tip follow it.
    void LateUpdate() override;

    // The diamond button of the top bar ("Enter redeem Page"); sends "guide_01" and hides
    // the game screen's swipe hint.
    void WZGuide1();
    // 0.7 s after the redeem page is open: its game tabs.
    void WZGuide2();
    // The redeem page's diamond order, level order, coin offers (steps 3 to 5) on the page
    // shown; then its back button without a tip (step 6), whose press ends the tutorial.
    void WZGuide3();
    void WZGuide4();
    void WZGuide5();
    void WZGuide6();

    // Shows one step over `target`: tipStr is a localization key (or a composed text; empty
    // hides the tip); cb runs when the step ends, then the overlay hides (or closes, with
    // isDestory). tipNodeY places the tip; without it the tip goes below a target whose
    // centre is above 170.4 and above one lower down, 80 beyond the frame.
    void ShowGuide(engine::Transform* target, const std::string& tipStr, std::function<void()> cb, bool isDestory,
                   std::optional<float> tipNodeY = std::nullopt);
    // Alpha 1 or 0 for the whole overlay.
    void ChangeGuideShow(bool isShow);
    // The end of a step: closes the overlay through the manager, or hides it.
    void OverGuide(bool isDestory);

    // The tip's y for a target whose centre is at targetY (in the overlay's space) with a
    // frame `maskHeight` high.
    static float TipY(float targetY, float maskHeight);
    // Step 4's text: the translated level-order tip with its 300 replaced by maxLevel.
    static std::string LevelTip(float maxLevel);

    // The control lifted for the step shown, or null between steps.
    engine::Transform* Target() const { return _step ? _step->target.Get() : nullptr; }

    void Fields(engine::FieldVisitor& v) override;
    static void Register();

private:
    // The step shown: the lifted target, where it came from, the buttons whose press ends
    // the step and what ending it does.
    struct Step {
        engine::Ref<engine::Transform> target;
        engine::Ref<engine::Transform> parent;
        int siblingIndex = 0;
        std::vector<std::pair<engine::Ref<engine::Button>, engine::EventBase::ListenerId>> listeners;
        std::function<void()> cb;
        bool isDestory = false;
        std::optional<float> tipNodeY;
        // While false the step steps aside, and `again` shows it anew.
        std::function<bool()> shownWhile;
        std::function<void()> again;
    };
    std::optional<Step> _step;
    // Under `content`: a stand-in for the target's screen parent, kept where that parent is,
    // so a target lifted while its screen still animates stays in place.
    engine::Ref<engine::RectTransform> _holder;
    bool _stepOneSent = false;

    // The redeem page when it is open, topmost of the popups, not in a press and its shown
    // page at rest; else null.
    UIWithdraw55* RedeemPage() const;
    // The top bar when it is shown with no popup over it; else null.
    UIGameTop55* TopBar() const;
    // The step shown stays while shownWhile holds; otherwise it waits hidden for `again`.
    void KeepWhile(std::function<bool()> shownWhile, std::function<void()> again);
    // A redeem-page step tried anew: the step itself while the page is open, else step 1.
    std::function<void()> AgainOnPage(void (UIGuide55::*step)());
    // Steps 3 to 5: the target on the page shown, wherever the template's field points.
    engine::Transform* OnShownPage(const UIWithdraw55& page, engine::Transform* target) const;
    void ShowPageStep(engine::Transform* (*target)(const UIWithdraw55&), const std::string& tip,
                      void (UIGuide55::*step)(), void (UIGuide55::*next)());
    // Puts the lifted target back under its parent and forgets the step's listeners.
    void PutBack();
    void EndStep();
    // Keeps the holder on the target's parent and the frame, hand and tip on the target.
    void Follow();
};
