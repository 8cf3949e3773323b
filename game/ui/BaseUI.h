#pragma once
// BaseUI: the behaviour base of every screen and of list items with buttons of their own.
// Buttons on a template wire their click event to OnClick (or OnClickNoAnction) of the
// screen's behaviour with the button's own object as the argument:
//   {"type": "Button", "onClick": [{"target": "../..", "method": "OnClick", "arg": "."}]}
// The click then reaches MyClick with the button object's name as the tag, unless one of the
// global guards refuses it: a press animation still running on this screen, the level
// controller's input lock (interval > 0) or a running screen animation (isPlayAnction).
//
// It also greys buttons out, runs delayed calls that belong to the screen, counts numbers up
// in a text and moves a top bar below a display notch.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Tween.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

class BaseUI : public engine::Behaviour {
public:
    // Set from the start of a press animation on this screen until its click is dispatched.
    bool uiBtnIsPrass = false;

    // Click with press animation: after the guards, the object scales to 0.94 of its scale
    // and back (0.1 s each, linear), then MyClick(name, obj) runs and the sound "button"
    // plays. The screen thus reacts 0.2 s after the press.
    void OnClick(engine::GameObject* obj);
    // Click without press animation: the same guards, then MyClick and the sound at once.
    void OnClickNoAnction(engine::GameObject* obj);
    // MyClick(btnTag, nullptr) directly: no guard, no sound, no animation.
    void ClickByName(const std::string& btnTag);

    // Counts `text` from `fromScor` to `toScore` over `time` seconds after `delayTime`,
    // showing the value rounded up to a whole number; upCb (may be empty) follows each
    // update with the value, cb (may be empty) the completion. Returns the tween.
    engine::TweenRef JumpScoreEffect(engine::Text* text, float fromScor, float toScore, float time, float delayTime,
                                     std::function<void()> cb, std::function<void(float)> upCb);
    // Greys a button out (isGray) or back: its interactable flag, and the material
    // "shader/gray" (or the default) on every active image below it, itself included, and
    // with isText on every active text too.
    void SetState(engine::Transform* btn, bool isGray, bool isText);
    // Runs callback once after delayTime seconds of game time (0: the next frame). The
    // routine belongs to this screen: it ends silently when the screen's object is destroyed
    // or switched off first. Returns the routine's handle (engine::Behaviour::StopRoutine).
    std::uint64_t SetDelay(std::function<void()> callback, float delayTime);
    // Moves node down by half the display notch height the SDK reports.
    void ShiPeiNotchScreen(engine::Transform* node);

    // Registers OnClick and OnClickNoAnction by name for the click events of templates.
    static void RegisterMethods();

protected:
    // The screen's reaction to a click; obj is the clicked object (may be null). The base
    // logs "点击了" + btnTag + "未处理".
    virtual void MyClick(const std::string& btnTag, engine::GameObject* obj);

private:
    // The three guards shared by both click entries; false (with the guard's log) to refuse.
    bool ClickAllowed() const;
    // MyClick and the click sound.
    void Dispatch(const std::string& btnTag, engine::GameObject* obj);
};
