// Desktop crash-reporting client: reports go to the engine log.

#include <cstdlib>
#include <exception>
#include <mutex>

#include "engine/CrashReporter.h"
#include "engine/Log.h"

namespace engine {

namespace {

std::mutex g_mutex;
bool g_started = false;
bool g_handler = false;
std::string g_appId;
// The handler that ours replaced, called after the report.
std::terminate_handler g_previous = nullptr;

[[noreturn]] void ReportAndAbort() {
    std::string what = "unknown error";
    // Rethrowing is how the exception's type is reached; one not derived from std::exception, or
    // no exception at all, keeps "unknown error".
    if (std::exception_ptr error = std::current_exception()) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
    }
    Log::Error("crash report (", g_appId, "): uncaught error: ", what);
    // An earlier handler normally ends the process itself; abort covers one that is absent or
    // returns.
    if (g_previous) g_previous();
    std::abort();
}

}  // namespace

void CrashReporter::Start(std::string_view appId) {
    std::lock_guard lock(g_mutex);
    g_started = true;
    g_appId = std::string(appId);
    Log::Info("crash reporter started for application ", g_appId.empty() ? "(none)" : g_appId);
}

void CrashReporter::EnableUncaughtErrorHandler() {
    std::lock_guard lock(g_mutex);
    // Installing twice would store ReportAndAbort as its own predecessor, and it would call itself
    // without end.
    if (g_handler) return;
    g_handler = true;
    g_previous = std::set_terminate(ReportAndAbort);
}

bool CrashReporter::IsStarted() {
    std::lock_guard lock(g_mutex);
    return g_started;
}

std::string CrashReporter::AppId() {
    std::lock_guard lock(g_mutex);
    return g_appId;
}

bool CrashReporter::IsUncaughtErrorHandlerEnabled() {
    std::lock_guard lock(g_mutex);
    return g_handler;
}

// The terminate handler stays installed and g_handler stays set, so enabling again does not chain
// it twice.
void CrashReporter::Reset() {
    std::lock_guard lock(g_mutex);
    g_started = false;
    g_appId.clear();
}

}  // namespace engine
