// Desktop backend of the browser service: a window backend installs its opener; without
// one the address is logged and nothing opens.

#include <deque>
#include <mutex>

#include "engine/Browser.h"
#include "engine/Log.h"

namespace engine {

namespace {

// Guards the request list and the opener.
std::mutex g_mutex;
std::deque<std::string> g_requests;
Browser::Opener g_opener;

}  // namespace

bool Browser::Open(const std::string& url) {
    if (url.empty()) {
        Log::Warning("browser: no address to open");
        return false;
    }
    Opener opener;
    {
        std::lock_guard lock(g_mutex);
        // Recorded before the attempt, so addresses that then fail to open are listed too; beyond
        // kKept the oldest are dropped.
        g_requests.push_back(url);
        while (g_requests.size() > kKept) g_requests.pop_front();
        // Copied under the lock and called after its release, so an opener may call back into
        // Browser without deadlock.
        opener = g_opener;
    }
    if (!opener) {
        Log::Info("browser: ", url, " (no window: not opened)");
        // Having no opener counts as success; false means an empty address or an opener that
        // failed.
        return true;
    }
    std::string reason;
    if (!opener(url, reason)) {
        Log::Error("browser: cannot open ", url, ": ", reason);
        return false;
    }
    Log::Info("browser: opened ", url);
    return true;
}

std::vector<std::string> Browser::Requests() {
    std::lock_guard lock(g_mutex);
    return {g_requests.begin(), g_requests.end()};
}

void Browser::ClearRequests() {
    std::lock_guard lock(g_mutex);
    g_requests.clear();
}

void Browser::SetOpener(Opener opener) {
    std::lock_guard lock(g_mutex);
    g_opener = std::move(opener);
}

}  // namespace engine
