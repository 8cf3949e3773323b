/*
 * Answers requests on the spot, with no queue and no stored listeners. Ad calls run the success
 * callback before they return and ignore the failure callback; some also raise a counter that
 * GetInt reads back. Text keys are matched one by one, and the answers that differ between bridges
 * come from the virtual methods.
 */
#include "sdk/LocalProxy.h"

#include "sdk/SdkText.h"

namespace sdk {

// Returns false although the callback has run: the game moves on, but no ad counts as shown.
bool LocalProxy::Load2ShowAd(std::int32_t, const AdEvent*, SdkCallback sdkCallback) {
    ++fullAdTimes;
    if (sdkCallback) sdkCallback();
    return false;
}

void LocalProxy::Load2ShowRewardAd(std::int32_t, const AdEvent*, SdkCallback sdkCallback, SdkCallback) {
    ++rewardAdTimes;
    if (sdkCallback) sdkCallback();
}

bool LocalProxy::ShowOpenAd(std::int32_t, const AdEvent*, SdkCallback sdkCallback) {
    if (sdkCallback) sdkCallback();
    return false;
}

bool LocalProxy::ShowAd(std::int32_t, const AdEvent*, SdkCallback sdkCallback) {
    if (sdkCallback) sdkCallback();
    return false;
}

// Unlike the full-screen calls this answers true, and it shares its counter with
// Load2ShowRewardAd.
bool LocalProxy::ShowRewardAd(std::int32_t, const AdEvent*, SdkCallback sdkCallback, SdkCallback) {
    ++rewardAdTimes;
    if (sdkCallback) sdkCallback();
    return true;
}

void LocalProxy::AddNtpListener(SdkCallback action) {
    if (action) action();
}

bool LocalProxy::Is(const std::string& key) {
    return key == "NetworkOk" || key == "LoadingReady" || key == "InitNtpTime" || key == "AllowGameFun";
}

std::string LocalProxy::GetString(const std::string& key, const std::string& str) {
    if (key == "TestConfig") return TestConfigText();
    if (key == "SysLanguageCode") return SystemLanguage();
    if (key == "SysCountryCode" || key == "NetCountryCode") return "US";
    if (key == "AppName") return kAppName;
    if (key == "Email") return kEmail;
    // An empty name fails this test and falls through to the empty answer, as unknown keys do.
    if (key == "AbContent" && !str.empty()) return TestJsonText();
    return {};
}

std::int32_t LocalProxy::GetInt(const std::string& key) {
    if (key == "RewardAdTimes") return rewardAdTimes;
    if (key == "FullAdTimes") return fullAdTimes;
    return 0;
}

std::int64_t LocalProxy::GetLong(const std::string& key) { return key == "CurrentNtpTime" ? NowUnixMilliseconds() : 0; }

// The listener gets one fixed state report during registration and is not kept.
void LocalProxy::SetFissionListener(ShareAction action) {
    if (action) action(ShareType::StateChage, -1, -1.0, -1, true, false, 10.0);
}

}  // namespace sdk
