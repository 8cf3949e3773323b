#pragma once
// The screens' calls on the flying gift, the bird the box-rotation component holds as
// niaoCom. A scene without the bird ignores them, so a screen works the same with or without
// it.

namespace screens {

// The bird stops turning and its tweens hold while a screen covers the scene.
void PauseGiftBird();
void RestoreGiftBird();
// The tutorial flight round the box of the level being played; false without a bird.
bool StartGiftTutorialFlight();

}  // namespace screens
