#pragma once
// Mgr: owns the one bridge to the native SDK and the listener tables for its callbacks.
// Every operation writes its SdkLog line, then calls the bridge. All of it runs on the main
// thread: callbacks from native threads reach it through Loom. Bridge operations before
// OnGameInit raise std::logic_error (there is no bridge yet).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/AdEvent.h"
#include "sdk/IBridge.h"
#include "sdk/SdkJson.h"
#include "sdk/SdkLog.h"
#include "sdk/SdkText.h"
#include "sdk/SdkTypes.h"

namespace sdk {

class Mgr {
public:
    using BridgeFactory = std::function<std::unique_ptr<IBridge>()>;

    static Mgr& Instance();

    // The platform's bridge. The desktop's is DefaultProxy; tests give their own.
    static void SetPlatformBridgeFactory(BridgeFactory factory);
    // Drops the bridge and every listener (a new run in the same process, e.g. a test).
    static void Reset();

    // Chooses the bridge and announces "GameInit"; any error falls back to EmptyProxy.
    void OnGameInit();
    void OnGameEnter();

    void On(const std::string& key);
    void LoadAd(std::int32_t position);
    bool Load2ShowAd(std::int32_t position, const AdEvent* adEvent, SdkCallback sdkCallback);
    void LoadRewardAd(std::int32_t position);
    void Load2ShowRewardAd(std::int32_t position, const AdEvent* adEvent, SdkCallback action, SdkCallback failAction);
    bool ShowOpenAd(std::int32_t position, const AdEvent* adEvent, SdkCallback sdkCallback);
    bool ShowAd(std::int32_t position, const AdEvent* adEvent, SdkCallback sdkCallback);
    bool ShowRewardAd(std::int32_t position, const AdEvent* adEvent, SdkCallback sdkCallback,
                      SdkCallback sdkFailCallback);
    void Load2ShowBanner(std::int32_t position, const AdEvent* adEvent);
    void SetBannerVisible(bool isVisible);
    bool HadCache(std::int32_t position);
    void AdPageShow(std::int32_t position, const AdEvent* adEvent);
    void AdPageClick(std::int32_t position, const AdEvent* adEvent);
    void Track(std::int32_t src, const std::string& eventName, const std::string& expands);
    void Jump(const std::string& key, const std::string& url);
    bool Is(const std::string& key);
    std::string GetString(const std::string& key, const std::string& str);
    std::int32_t GetInt(const std::string& key);
    std::int64_t GetLong(const std::string& key);
    void SetKeyVal(const std::string& key, const std::string& val);
    // Nothing when the unit is empty; else "AppCurrency" = {"currenyUnit", "currencyRate", "decimalPoint"}.
    void SetAppCurrency(const std::string& currencyUnit, double currencyRate, std::int32_t decimalPoint);
    void SetFissionListener(ShareAction action);

    // ---- listener tables
    void AddAdListener(std::int32_t position, AdAction action);
    void RemoveAdListener(std::int32_t position, const AdAction& action);
    void PostAdListener(std::int32_t position, AdType type);
    void AddAbListener(const std::string& abName, AbAction action);
    void RemoveAbListener(const std::string& abName, const AbAction& action);
    void PostAbListener(const std::string& abName, bool isCache);
    void PostAllAbListener(bool isCache);
    void PostAbRequest(const std::string& serverIdName);
    void AddNtpListener(SdkCallback action);
    void RemoveNtpListener(const SdkCallback& action);
    bool HadInitNtpTime();
    void OnNtpCallback();

    // ---- remote values
    template <class T>
    T GetAb(const std::string& serverName, const std::string& childKey, const T& defaultValue);
    template <class T>
    T GetJsonValue(const nlohmann::json& jo, const std::string& childKey, const T& defaultValue);

    IBridge* getBridge() const { return _bridge.get(); }

private:
    IBridge& Bridge();

    std::map<std::string, std::vector<AbAction>> _abCallbacks;
    std::optional<std::vector<SdkCallback>> _ntpCallbacks;
    std::map<std::int32_t, std::vector<AdAction>> _adCallbacks;
    std::unique_ptr<IBridge> _bridge;
    SdkCallback _onNtpCallback;
};

// The remote configuration text of one name ("AbContent"); defined in Mgr.cpp.
std::string AbContent(const std::string& serverName);

template <class T>
T Mgr::GetAb(const std::string& serverName, const std::string& childKey, const T& defaultValue) {
    const std::string text = AbContent(serverName);
    if (text.empty()) {
        SdkLog::Log("--GetAb-default:serverName:", serverName, "--value:", ValueText(defaultValue));
        return defaultValue;
    }
    const nlohmann::json jo = nlohmann::json::parse(text, nullptr, false);
    if (!jo.is_object()) {
        SdkLog::Log("--GetAb-default:serverName:", serverName, "--value:", ValueText(defaultValue));
        return defaultValue;
    }
    return GetJsonValue<T>(jo, childKey, defaultValue);
}

template <class T>
T Mgr::GetJsonValue(const nlohmann::json& jo, const std::string& childKey, const T& defaultValue) {
    T result = defaultValue;
    // A missing or null member gives the default, by the engine's one rule of member lookup.
    const nlohmann::json* member = jo.is_object() ? engine::FindMember(jo, childKey) : nullptr;
    if (member && !JsonText(*member).empty()) result = ConvertJson<T>(*member).value_or(defaultValue);
    if (SdkLog::Enabled())  // the object's text is made only for the log
        SdkLog::Log("--GetAb-GetJsonValue:jo:", jo.dump(), "--childKey:", childKey,
                    "--defaultValue:", ValueText(defaultValue), "--result:", ValueText(result));
    return result;
}

}  // namespace sdk
