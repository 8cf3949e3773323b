#pragma once
// StartupTimes: how long the program took to show its first frame, split into its stages.
// Times are milliseconds since the engine was loaded into the process (static
// initialisation, just before main()). The window backend marks the stages and, once the
// first frame has been swapped, logs them in one line that begins with kLogPrefix (the
// start-up benchmark reads it). Safe to call from any thread.

#include <string>

namespace engine {

class StartupTimes {
public:
    static constexpr const char* kLogPrefix = "start-up: first frame presented";

    // Milliseconds since the engine was loaded.
    static double Now();

    // The window, its GL context and the renderer are up.
    static void MarkWindowReady();
    // Time the thread that builds the scene spent decoding pictures, or waiting for pictures
    // decoded elsewhere; counts while no frame has been presented yet.
    static void AddPictureTime(double ms);
    // The first frame's drawing begins and ends (after its swap). Only the first call of
    // each counts; the end logs the line.
    static void MarkFirstDrawBegun();
    static void MarkFirstPresented();

    // The logged line: total, window, loading (window ready to the first frame's update
    // done), of which pictures, and the first draw.
    static std::string Summary();
};

}  // namespace engine
