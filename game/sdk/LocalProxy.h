#pragma once
// LocalProxy: the common answers of the bridges that work without a native SDK (EmptyProxy,
// DefaultProxy). Ads "play" at once: their success callbacks run inside the call (the
// desktop's DefaultProxy plays its own instead, as a phone would). Keys answer fixed values;
// what the two bridges answer differently is virtual.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "sdk/IBridge.h"

namespace sdk {

class LocalProxy : public IBridge {
public:
    std::int32_t fullAdTimes = 0;
    std::int32_t rewardAdTimes = 0;

    void On(const std::string&) override {}
    void LoadAd(std::int32_t) override {}
    bool Load2ShowAd(std::int32_t position, const AdEvent* adEvent, SdkCallback sdkCallback) override;
    void LoadRewardAd(std::int32_t) override {}
    void Load2ShowRewardAd(std::int32_t position, const AdEvent* adEvent, SdkCallback sdkCallback,
                           SdkCallback sdkFailCallback) override;
    bool ShowOpenAd(std::int32_t position, const AdEvent* adEvent, SdkCallback sdkCallback) override;
    bool ShowAd(std::int32_t position, const AdEvent* adEvent, SdkCallback sdkCallback) override;
    bool ShowRewardAd(std::int32_t position, const AdEvent* adEvent, SdkCallback sdkCallback,
                      SdkCallback sdkFailCallback) override;
    void Load2ShowBanner(std::int32_t, const AdEvent*) override {}
    void SetBannerVisible(bool) override {}
    bool HadCache(std::int32_t) override { return true; }
    void AdPageShow(std::int32_t, const AdEvent*) override {}
    void AdPageClick(std::int32_t, const AdEvent*) override {}
    void AddAdListener(std::int32_t, AdAction) override {}
    void PostAbRequest(const std::string&) override {}
    void AddAbListener(const std::string&, AbAction) override {}
    void RemoveAbListener(const std::string&) override {}
    void AddNtpListener(SdkCallback action) override;
    void Track(std::int32_t, const std::string&, const std::string&) override {}
    void Jump(const std::string&, const std::string&) override {}
    bool Is(const std::string& key) override;
    std::string GetString(const std::string& key, const std::string& str) override;
    std::int32_t GetInt(const std::string& key) override;
    std::int64_t GetLong(const std::string& key) override;
    void SetKeyVal(const std::string&, const std::string&) override {}
    void SetObject(const std::string&, const std::string&) override {}
    void SetFissionListener(ShareAction action) override;
    void IOS_SetIsHideIdfaReward(std::function<bool()>) override {}
    void IOS_SetIdfaRewardCallback(SdkCallback) override {}
    void IOS_SetIDFACallback(SdkCallback) override {}
    void IOS_SetAddTipsCallback(SdkCallback) override {}
    void IOS_SetAudioAction(SdkCallback, SdkCallback) override {}

    // The placeholders answered for "AppName" and "Email".
    static constexpr const char* kAppName = "Boxpaint";
    static constexpr const char* kEmail = "support@boxpaint.invalid";

protected:
    // The "TestConfig" answer and the remote configuration answered for every name.
    virtual std::string TestConfigText() const = 0;
    virtual const nlohmann::ordered_json& TestJson() const = 0;
    // Its text as answered (indented JSON).
    virtual std::string TestJsonText() const { return TestJson().dump(4); }
    // The system language answered for "SysLanguageCode".
    virtual std::string SystemLanguage() const { return "en"; }
};

}  // namespace sdk
