#pragma once
// Frame time. The frame loop is the only clock of the game logic: everything that waits or
// animates reads these values, never the wall clock.

#include <cstdint>

namespace engine {

struct TimeState {
    double time = 0.0;          // scaled seconds since start
    double unscaledTime = 0.0;  // real (or fixed-step) seconds since start
    float deltaTime = 0.0f;     // scaled duration of the current frame
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    std::int64_t frameCount = 0;  // index of the current frame, counted from 0
    std::int64_t stepsBegun = 0;  // frames begun so far; delayed routines use it for "next frame"
};

// Static view of the current runtime's time, as behaviours read it.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double Now();  // scaled seconds since start ("time")
    static double UnscaledNow();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static std::int64_t FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace engine
