#pragma once
// SdkLog: the SDK's own log lines, "SdkMgr:" followed by the messages without separators,
// written only while logging is switched on (the test configuration's switch, Sdk::NeedLog).

#include "engine/Log.h"

namespace sdk {

class SdkLog {
public:
    static constexpr const char* LogTag = "SdkMgr:";

    static bool Enabled();

    template <class... Args>
    static void Log(const Args&... messages) {
        if (Enabled()) engine::Log::Info(LogTag, messages...);
    }
    template <class... Args>
    static void LogError(const Args&... messages) {
        if (Enabled()) engine::Log::Error(LogTag, messages...);
    }
};

}  // namespace sdk
