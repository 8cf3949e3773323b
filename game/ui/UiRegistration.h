#pragma once

namespace game {

// Registers the screen manager, the screen root, the screen bases' methods, the widgets and
// the interface's automation actions.
void RegisterUi();
// Registers the screens (ui/screens/ScreensRegistration.cpp).
void RegisterScreens();

}  // namespace game
