#pragma once
// CrashReporter: the crash-reporting client, started once with the application identifier
// of the reporting service. The desktop client writes reports to the engine log: an error
// that escapes to std::terminate is logged (with its message) before the process aborts.

#include <string>
#include <string_view>

namespace engine {

class CrashReporter {
public:
    // Starts the client; a second call restarts it with the new identifier.
    static void Start(std::string_view appId);
    // Catches errors nothing else caught (std::terminate) and reports them.
    static void EnableUncaughtErrorHandler();

    static bool IsStarted();
    static std::string AppId();
    static bool IsUncaughtErrorHandlerEnabled();
    // Forgets the start (a new run in the same process, e.g. a test). The handler stays.
    static void Reset();
};

}  // namespace engine
