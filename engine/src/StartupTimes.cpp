/*
 * Measures startup in microseconds since g_loaded was initialised. A mark keeps its first time,
 * picture loading adds to a sum until the first frame is presented, and MarkFirstPresented then
 * logs one summary line.
 */
#include "engine/StartupTimes.h"

#include <atomic>
#include <chrono>
#include <cstdio>

#include "engine/Log.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

const Clock::time_point g_loaded = Clock::now();

// Microseconds since g_loaded; -1 while unmarked.
std::atomic<long long> g_windowReady{-1};
std::atomic<long long> g_drawBegun{-1};
std::atomic<long long> g_presented{-1};
std::atomic<long long> g_pictures{0};

long long NowMicros() { return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - g_loaded).count(); }

double Ms(long long micros) { return static_cast<double>(micros) / 1000.0; }

// Sets `mark` to now unless it is already set.
void MarkOnce(std::atomic<long long>& mark) {
    // The exchange succeeds only while the mark still holds -1, so one of several callers wins and
    // later calls change nothing.
    long long unset = -1;
    mark.compare_exchange_strong(unset, NowMicros());
}

}  // namespace

double StartupTimes::Now() { return Ms(NowMicros()); }

void StartupTimes::MarkWindowReady() { MarkOnce(g_windowReady); }

void StartupTimes::AddPictureTime(double ms) {
    if (g_presented.load() < 0) g_pictures += static_cast<long long>(ms * 1000.0);
}

void StartupTimes::MarkFirstDrawBegun() { MarkOnce(g_drawBegun); }

void StartupTimes::MarkFirstPresented() {
    if (g_presented.load() >= 0) return;
    MarkOnce(g_presented);
    Log::Info(Summary());
}

std::string StartupTimes::Summary() {
    const long long window = g_windowReady.load(), begun = g_drawBegun.load(), presented = g_presented.load();
    char line[256];
    // Loading spans from window to first draw and includes the pictures: marks at 200, 900 and 950
    // ms print window 200, loading 700 and first draw 50.
    std::snprintf(line, sizeof line,
                  "%s at %.1f ms (window %.1f ms, loading %.1f ms with %.1f ms of pictures, first draw %.1f ms)",
                  kLogPrefix, Ms(presented), Ms(window), Ms(begun - window), Ms(g_pictures.load()),
                  Ms(presented - begun));
    return line;
}

}  // namespace engine
