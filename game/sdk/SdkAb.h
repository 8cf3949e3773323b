#pragma once
// SdkAb: the remote switches the game depends on, read from the native side's remote
// configuration texts with defaults: whether the reward economy may be shown, whether the
// rating prompt is on, whether the application runs in review ("audit") mode.

#include <optional>
#include <string>

#include "sdk/Mgr.h"
#include "sdk/SdkTypes.h"

namespace sdk {

class SdkAb {
public:
    // Computes the economy switch and registers the first "eid" listener, which refreshes
    // it on every answer. Runs once.
    static void OnGameInit();

    template <class T>
    static T GetFunAb(const std::string& serverName, const std::string& key, const T& defaultValue) {
        return Mgr::Instance().GetAb<T>(serverName, key, defaultValue);
    }

    static void UpdateAllowGameFun();
    static bool AllowGameFun() { return _allowGameFun; }
    static bool IsRateOpen();
    static bool IsAuditMode();

    static void AddAbListener(const std::string& serverName, AbAction action);
    static void RemoveAbListener(const std::string& serverName, const AbAction& action);

    // Back to the start (a new run in the same process, e.g. a test).
    static void Reset();

private:
    static bool _allowGameFun;
    static std::optional<AbAction> _eidABCallback;
};

}  // namespace sdk
