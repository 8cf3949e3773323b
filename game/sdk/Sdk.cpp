/*
 * Forwards static calls into the SDK layer: keyed reads, writes and jumps go to the Mgr singleton,
 * test flags live in TestMgr, and messages go through SdkLog. OnGameInit has to run before the
 * rest, because it sets up the main-thread queue and starts Mgr. The class holds no state of its
 * own.
 */
#include "sdk/Sdk.h"

#include "sdk/EmptyProxy.h"
#include "sdk/Loom.h"
#include "sdk/Mgr.h"
#include "sdk/SdkAb.h"
#include "sdk/SdkLog.h"
#include "sdk/TestMgr.h"

namespace sdk {

void Sdk::OnGameInit() {
    // Native callbacks may arrive as soon as the bridge exists: the queue comes first.
    Loom::Initialize();
    Mgr::Instance().OnGameInit();
    // Reads the "eid" text and adds a listener through Mgr, so it follows Mgr's own start.
    SdkAb::OnGameInit();
    Log(std::string("OnGameInit():SDK:") + Version);
}

void Sdk::OnGameEnter() { Mgr::Instance().OnGameEnter(); }

// Decided by the bridge's runtime type; a null bridge also makes the cast yield null, so the
// answer is then false.
bool Sdk::IsEmptyPackage() { return dynamic_cast<EmptyProxy*>(Mgr::Instance().getBridge()) != nullptr; }

void Sdk::On(const std::string& key) { Mgr::Instance().On(key); }
bool Sdk::Is(const std::string& key) { return Mgr::Instance().Is(key); }
std::int32_t Sdk::GetInt(const std::string& key) { return Mgr::Instance().GetInt(key); }
std::string Sdk::GetString(const std::string& key, const std::string& str) {
    return Mgr::Instance().GetString(key, str);
}
void Sdk::SetKeyVal(const std::string& key, const std::string& val) { Mgr::Instance().SetKeyVal(key, val); }
void Sdk::Jump(const std::string& key, const std::string& url) { Mgr::Instance().Jump(key, url); }
// Read as a 64-bit value because current Unix milliseconds do not fit in 32 bits.
std::int64_t Sdk::GetCurrentNtpTime() { return Mgr::Instance().GetLong("CurrentNtpTime"); }

void Sdk::SetAppCurrency(const std::string& currencyUnit, double currencyRate, std::int32_t decimalPoint) {
    Mgr::Instance().SetAppCurrency(currencyUnit, currencyRate, decimalPoint);
}

bool Sdk::NeedLog() { return TestMgr::Instance().NeedLog; }

void Sdk::SetNeedLog(bool log) {
    // The local flag and the bridge's copy are separate, so both are written here; the bridge
    // takes text, "1" or "0".
    TestMgr::Instance().NeedLog = log;
    SetKeyVal("vantalog", log ? "1" : "0");
}

void Sdk::SetTestMode(bool isTest) {
    TestMgr::Instance().TestMode = isTest;
    SetKeyVal("testMode", isTest ? "1" : "0");
}

void Sdk::Log(const std::string& message) { SdkLog::Log(message); }

// While getBridge() gives null, the callback is dropped rather than kept, so it must be set again
// once a bridge exists. The other IOS_ setters follow the same rule.
void Sdk::IOS_SetIdfaRewardCallback(SdkCallback action) {
    if (auto* b = Mgr::Instance().getBridge()) b->IOS_SetIdfaRewardCallback(std::move(action));
}
void Sdk::IOS_SetIsHideIdfaReward(std::function<bool()> func) {
    if (auto* b = Mgr::Instance().getBridge()) b->IOS_SetIsHideIdfaReward(std::move(func));
}
void Sdk::IOS_SetIDFACallback(SdkCallback action) {
    if (auto* b = Mgr::Instance().getBridge()) b->IOS_SetIDFACallback(std::move(action));
}
void Sdk::IOS_SetAddTipsCallback(SdkCallback action) {
    if (auto* b = Mgr::Instance().getBridge()) b->IOS_SetAddTipsCallback(std::move(action));
}
void Sdk::IOS_SetAudioAction(SdkCallback audioPause, SdkCallback audioResume) {
    if (auto* b = Mgr::Instance().getBridge()) b->IOS_SetAudioAction(std::move(audioPause), std::move(audioResume));
}

}  // namespace sdk
