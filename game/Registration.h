#pragma once
// Each subsystem registers its components (by type name, with their wake order) and its
// automation providers in one function of its own; RegisterGame calls them all.

namespace game {

void RegisterCore();     // core/CoreRegistration.cpp: hub, scene root, widgets
void RegisterPuzzle();   // puzzle/PuzzleRegistration.cpp: box, slider, rotation, camera, input
void RegisterUi();       // ui/UiRegistration.cpp: screen manager, screen root, screen bases
void RegisterScreens();  // ui/screens/ScreensRegistration.cpp: the screens

}  // namespace game
