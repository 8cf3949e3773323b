/*
 * Declares the calls without state or default bodies, so a bridge has to supply each of them
 * before it can be created. Requests go in by position or by string key; results come back as a
 * return value, through a callback passed with the request, or through a listener registered
 * beforehand. A callback may run inside the call, as in LocalProxy, or later in game time, as in
 * DefaultProxy, so callers must cope with both orders.
 */
#pragma once
// IBridge: the game's side of the native advertising, analytics and remote-configuration
// SDK. Mgr owns exactly one. Positions are native position ids; `adEvent` is the ad
// statistics message (nullptr when there is none); callbacks are absent when empty.

#include <cstdint>
#include <functional>
#include <string>

#include "sdk/AdEvent.h"
#include "sdk/SdkTypes.h"

namespace sdk {

class IBridge {
public:
    // Virtual so that an owner holding only an IBridge pointer destroys the whole derived bridge.
    virtual ~IBridge() = default;

    virtual void On(const std::string& key) = 0;
    virtual void LoadAd(std::int32_t position) = 0;
    // True when the native side showed the ad.
    virtual bool Load2ShowAd(std::int32_t position, const AdEvent* adEvent, SdkCallback sdkCallback) = 0;
    virtual void LoadRewardAd(std::int32_t position) = 0;
    // Returns nothing, so the caller learns the outcome only from which of the two callbacks runs.
    virtual void Load2ShowRewardAd(std::int32_t position, const AdEvent* adEvent, SdkCallback sdkCallback,
                                   SdkCallback sdkFailCallback) = 0;
    virtual bool ShowOpenAd(std::int32_t position, const AdEvent* adEvent, SdkCallback sdkCallback) = 0;
    virtual bool ShowAd(std::int32_t position, const AdEvent* adEvent, SdkCallback sdkCallback) = 0;
    virtual bool ShowRewardAd(std::int32_t position, const AdEvent* adEvent, SdkCallback sdkCallback,
                              SdkCallback sdkFailCallback) = 0;
    virtual void Load2ShowBanner(std::int32_t position, const AdEvent* adEvent) = 0;
    virtual void SetBannerVisible(bool isVisible) = 0;
    virtual bool HadCache(std::int32_t position) = 0;
    virtual void AdPageShow(std::int32_t position, const AdEvent* adEvent) = 0;
    virtual void AdPageClick(std::int32_t position, const AdEvent* adEvent) = 0;
    virtual void AddAdListener(std::int32_t position, AdAction action) = 0;
    virtual void PostAbRequest(const std::string& serverIdName) = 0;
    virtual void AddAbListener(const std::string& abName, AbAction action) = 0;
    virtual void RemoveAbListener(const std::string& abName) = 0;
    virtual void AddNtpListener(SdkCallback action) = 0;
    virtual void Track(std::int32_t src, const std::string& eventName, const std::string& expands) = 0;
    virtual void Jump(const std::string& key, const std::string& url) = 0;
    virtual bool Is(const std::string& key) = 0;
    // What `str` means depends on the key: LocalProxy looks at it only for "AbContent", where an
    // empty one yields an empty answer.
    virtual std::string GetString(const std::string& key, const std::string& str) = 0;
    virtual std::int32_t GetInt(const std::string& key) = 0;
    virtual std::int64_t GetLong(const std::string& key) = 0;
    virtual void SetKeyVal(const std::string& key, const std::string& val) = 0;
    virtual void SetObject(const std::string& key, const std::string& ob) = 0;
    // The listener may be called during registration itself, as LocalProxy does, so whatever it
    // uses must be ready beforehand.
    virtual void SetFissionListener(ShareAction action) = 0;
    // iOS only; no effect elsewhere.
    virtual void IOS_SetIsHideIdfaReward(std::function<bool()> func) = 0;
    virtual void IOS_SetIdfaRewardCallback(SdkCallback action) = 0;
    virtual void IOS_SetIDFACallback(SdkCallback action) = 0;
    virtual void IOS_SetAddTipsCallback(SdkCallback action) = 0;
    virtual void IOS_SetAudioAction(SdkCallback audioPause, SdkCallback audioResume) = 0;
};

}  // namespace sdk
