#pragma once
// The screens' calls on the flying gift: the scene object the box-rotation component holds
// as niaoCom. The calls go by method name to whichever behaviour of that object registers
// them (engine::RegisterMethod): "PauseMove" and "RestoreMove" (void()), "RefreshSet2"
// (void(glm::vec3), the box size). A scene without the object, or an object whose behaviour
// registers no such method, ignores the call, so a screen works the same with or without the
// bird.

namespace screens {

// The bird stops turning and its tweens hold while a screen covers the scene.
void PauseGiftBird();
void RestoreGiftBird();
// The tutorial flight round the box of the level being played.
void StartGiftTutorialFlight();

}  // namespace screens
