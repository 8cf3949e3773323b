#pragma once
// Screen: the size in pixels of the surface the game draws on (the window, or the size a
// headless run pretends to have).

namespace engine {

class Screen {
public:
    static int Width();
    static int Height();
    // Set by the window backend on start and on every resize, and by headless runs.
    static void SetSize(int width, int height);
};

}  // namespace engine
