/*
 * Passes each vibration request on unchanged to the engine, holding no state of its own.
 */
#include "core/Vibration55.h"

#include "engine/Vibration.h"

void Vibration55::Vibrate() { engine::Vibration::Vibrate(); }

void Vibration55::Vibrate(std::int64_t milliseconds) { engine::Vibration::Vibrate(milliseconds); }

void Vibration55::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
    engine::Vibration::Vibrate(pattern, repeat);
}

void Vibration55::Cancel() { engine::Vibration::Cancel(); }

// Decided at compile time by the target platform's macro.
bool Vibration55::isAndroid() {
#ifdef __ANDROID__
    return true;
#else
    return false;
#endif
}
