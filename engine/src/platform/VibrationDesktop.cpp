// Desktop backend of the vibrator: nothing moves; each request is logged and kept.

#include <deque>
#include <mutex>

#include "engine/Log.h"
#include "engine/Vibration.h"

namespace engine {

namespace {

// Each public call turns its arguments into one record for a shared bounded queue, which Requests
// copies out and ClearRequests empties under the same mutex.
std::mutex g_mutex;
std::deque<VibrationRequest> g_requests;

void Keep(VibrationRequest request) {
    std::lock_guard lock(g_mutex);
    // Appending first and trimming from the front drops the oldest records, so at most kKept
    // remain, in the order they were added.
    g_requests.push_back(std::move(request));
    while (g_requests.size() > Vibration::kKept) g_requests.pop_front();
}

}  // namespace

void Vibration::Vibrate() {
    Log::Info("vibration: default");
    Keep({VibrationRequest::Kind::Default, 0, {}, -1});
}

void Vibration::Vibrate(std::int64_t milliseconds) {
    Log::Info("vibration: ", milliseconds, " ms");
    Keep({VibrationRequest::Kind::Duration, milliseconds, {}, -1});
}

void Vibration::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
    Log::Info("vibration: pattern of ", pattern.size(), ", repeat ", repeat);
    Keep({VibrationRequest::Kind::Pattern, 0, pattern, repeat});
}

void Vibration::Cancel() {
    Log::Info("vibration: cancel");
    // Cancelling adds a record of its own and leaves the earlier ones queued.
    Keep({VibrationRequest::Kind::Cancel, 0, {}, -1});
}

std::vector<VibrationRequest> Vibration::Requests() {
    std::lock_guard lock(g_mutex);
    // Built while the lock is held, so later requests do not alter the caller's list.
    return {g_requests.begin(), g_requests.end()};
}

void Vibration::ClearRequests() {
    std::lock_guard lock(g_mutex);
    g_requests.clear();
}

}  // namespace engine
