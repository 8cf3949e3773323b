/*
 * Turns remote configuration texts into yes/no answers. The economy switch is computed from the
 * "eid" text and cached, then recomputed by a listener, while the rating and audit answers are
 * looked up on each call.
 */
#include "sdk/SdkAb.h"

#include <nlohmann/json.hpp>

#include "sdk/Sdk.h"

namespace sdk {

bool SdkAb::_allowGameFun = false;
std::optional<AbAction> SdkAb::_eidABCallback;

void SdkAb::OnGameInit() {
    // The stored callback doubles as the run-once mark; Reset() clears it.
    if (_eidABCallback) return;
    UpdateAllowGameFun();
    _eidABCallback = AbAction([](bool) { UpdateAllowGameFun(); });
    AddAbListener("eid", *_eidABCallback);
}

void SdkAb::UpdateAllowGameFun() {
    Mgr& mgr = Mgr::Instance();
    const std::string text = Sdk::GetAbContent("eid");
    if (!mgr.Is("AllowGameFun") || text.empty()) {
        _allowGameFun = false;
        return;
    }
    // With exceptions off, malformed text yields a discarded value, which the is_object() test
    // below turns into false.
    const nlohmann::json jo = nlohmann::json::parse(text, nullptr, false);
    if (!jo.is_object()) {
        _allowGameFun = false;
        return;
    }
    _allowGameFun = mgr.GetJsonValue<int>(jo, "lucky_gold_switch", 0) == 1 ||
                    mgr.GetJsonValue<int>(jo, "game_gold_switch", 0) == 1 ||
                    mgr.GetJsonValue<int>(jo, "wz_state", 0) == 1;
}

bool SdkAb::IsRateOpen() {
    // Any switch value but 1 falls through to the state: switch 0 with state 1 still gives true.
    if (GetFunAb<int>("rate", "fun_rate_switch", 2) == 1) return true;
    return GetFunAb<int>("rate", "fun_rate_state", 2) == 1;
}

bool SdkAb::IsAuditMode() {
    const int auditSwitch = GetFunAb<int>("audit_mode", "audit_mode_switch", 9);
    // 9 stands for "not configured". Switch 0 answers false without reading the state; with both
    // absent, the state is 9 and the answer is true.
    if (auditSwitch != 9) return auditSwitch == 1;
    const int state = GetFunAb<int>("audit_mode", "audit_mode_state", 9);
    return state == 9 || state == 1;
}

void SdkAb::AddAbListener(const std::string& serverName, AbAction action) {
    Mgr::Instance().AddAbListener(serverName, std::move(action));
}

void SdkAb::RemoveAbListener(const std::string& serverName, const AbAction& action) {
    Mgr::Instance().RemoveAbListener(serverName, action);
}

void SdkAb::Reset() {
    _allowGameFun = false;
    _eidABCallback.reset();
}

}  // namespace sdk
