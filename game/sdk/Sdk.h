#pragma once
// Sdk: the static facade of the SDK layer. Most operations are a bridge key in disguise;
// the keys are the bridge's vocabulary and are passed exactly as written.

#include <cstdint>
#include <functional>
#include <string>

#include "sdk/SdkTypes.h"

namespace sdk {

class Sdk {
public:
    static constexpr const char* Version = "SDK_12.0.0";

    // The main-thread queue, the bridge, the test configuration and the remote switches.
    static void OnGameInit();
    // The native side is told that the game has been entered ("GameEnter").
    static void OnGameEnter();
    static bool IsEmptyPackage();

    static void On(const std::string& key);
    static bool Is(const std::string& key);
    static std::int32_t GetInt(const std::string& key);
    static std::string GetString(const std::string& key, const std::string& str);
    static std::string getString(const std::string& key) { return GetString(key, ""); }
    static void SetKeyVal(const std::string& key, const std::string& val);
    static void Jump(const std::string& key, const std::string& url);

    static std::int32_t GetFullAdTimes() { return GetInt("FullAdTimes"); }
    static std::int32_t GetRewardAdTimes() { return GetInt("RewardAdTimes"); }
    static std::int32_t GetNotchScreen() { return GetInt("NotchScreen"); }
    // The remote configuration JSON text of one configuration name; "" while none is known.
    static std::string GetAbContent(const std::string& serverName) { return GetString("AbContent", serverName); }
    static std::string GetTestConfig() { return GetString("TestConfig", ""); }
    static std::string GetConfigVorpaId() { return GetString("VorpaId", ""); }
    static std::string GetAppName() { return GetString("AppName", ""); }
    static std::string GetEmail() { return GetString("Email", ""); }
    static std::string GetSysLanguageCode() { return GetString("SysLanguageCode", ""); }
    static std::string GetSysCountryCode() { return GetString("SysCountryCode", ""); }
    static std::string GetNetCountryCode() { return GetString("NetCountryCode", ""); }
    static std::string GetHost() { return GetString("Host", ""); }
    static std::string GetHeader() { return GetString("Header", ""); }
    static std::string GetGaId() { return GetString("GaId", ""); }
    static std::string GetMediaSource() { return GetString("MediaSource", ""); }
    static std::string GetMediaSourceAdSet() { return GetString("MediaSourceAdSet", ""); }
    static bool IsUpdateUser() { return Is("UpdateUser"); }
    static bool IsSdkReady() { return Is("LoadingReady"); }
    static bool IsNetworkOk() { return Is("NetworkOk"); }
    static bool HadInitNtpTime() { return Is("InitNtpTime"); }
    // Milliseconds since 1970-01-01 UTC.
    static std::int64_t GetCurrentNtpTime();

    static void Jump2Email(const std::string& eMai) { Jump("Email", eMai); }
    static void Jump2PrivacyCenter(const std::string& url) { Jump("PrivacyCenter", url); }
    static void Jump2TermsUse(const std::string& url) { Jump("TermsUseCenter", url); }
    static void Jump2GpMark() { Jump("Market", ""); }
    static void Jump2FbPage() { Jump("FbPage", ""); }

    static void SetAppLanguageCode(const std::string& code) { SetKeyVal("AppLanguageCode", code); }
    static void SetAppCurrency(const std::string& currencyUnit, double currencyRate, std::int32_t decimalPoint);

    static bool NeedLog();
    static void SetNeedLog(bool log);
    static void SetTestMode(bool isTest);
    static void SetTestKeyVal(const std::string& key, const std::string& val) { SetKeyVal(key, val); }
    static void Log(const std::string& message);

    static void IOS_SetIdfaRewardCallback(SdkCallback action);
    static void IOS_SetIsHideIdfaReward(std::function<bool()> func);
    static void IOS_SetIDFACallback(SdkCallback action);
    static void IOS_SetAddTipsCallback(SdkCallback action);
    static void IOS_SetAudioAction(SdkCallback audioPause, SdkCallback audioResume);
};

}  // namespace sdk
