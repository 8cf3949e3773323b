/*
 * Holds the screen size in two process-wide atomics; SetSize raises zero or negative values to 1,
 * so callers may divide by them.
 */
#include "engine/Screen.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<int> g_width{426};
std::atomic<int> g_height{693};
}  // namespace

int Screen::Width() { return g_width; }
int Screen::Height() { return g_height; }

void Screen::SetSize(int width, int height) {
    g_width = width > 0 ? width : 1;
    g_height = height > 0 ? height : 1;
}

}  // namespace engine
