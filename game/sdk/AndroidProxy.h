#pragma once
// AndroidProxy: the bridge to the phone's native SDK, one Java object called by method name
// through the engine's Java interop. The native object is read by On("GameInit") from the
// bridge class's static field "sInstance"; its failures reach Mgr, which falls back to the
// empty bridge. Any later call that fails (a Java exception, a missing method) is logged as
// an error and answers false, 0 or "".
//
// Each position has one ad callback object for the whole run; every request on the
// position overwrites its callbacks. The callback objects stay alive as long as the bridge,
// since the native side may call any of them until the end.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/JavaObject.h"
#include "sdk/AbAndroidCallbackImp.h"
#include "sdk/AdAndroidCallbackImp.h"
#include "sdk/IBridge.h"
#include "sdk/NtpAndroidCallbackImp.h"
#include "sdk/ShareAndroidCallbackImpl.h"

namespace sdk {

class AndroidProxy : public IBridge {
public:
    static std::unique_ptr<AndroidProxy> Create() { return std::make_unique<AndroidProxy>(); }
    ~AndroidProxy() override;

    void On(const std::string& key) override;
    void LoadAd(std::int32_t position) override;
    bool Load2ShowAd(std::int32_t position, const AdEvent* adEvent, SdkCallback sdkCallback) override;
    void LoadRewardAd(std::int32_t position) override;
    void Load2ShowRewardAd(std::int32_t position, const AdEvent* adEvent, SdkCallback sdkCallback,
                           SdkCallback sdkFailCallback) override;
    bool ShowOpenAd(std::int32_t position, const AdEvent* adEvent, SdkCallback sdkCallback) override;
    bool ShowAd(std::int32_t position, const AdEvent* adEvent, SdkCallback sdkCallback) override;
    bool ShowRewardAd(std::int32_t position, const AdEvent* adEvent, SdkCallback sdkCallback,
                      SdkCallback sdkFailCallback) override;
    void Load2ShowBanner(std::int32_t position, const AdEvent* adEvent) override;
    void SetBannerVisible(bool isVisible) override;
    bool HadCache(std::int32_t position) override;
    void AdPageShow(std::int32_t position, const AdEvent* adEvent) override;
    void AdPageClick(std::int32_t position, const AdEvent* adEvent) override;
    void AddAdListener(std::int32_t position, AdAction action) override;
    void PostAbRequest(const std::string& serverIdName) override;
    void AddAbListener(const std::string& abName, AbAction action) override;
    void RemoveAbListener(const std::string& abName) override;
    void AddNtpListener(SdkCallback action) override;
    void Track(std::int32_t src, const std::string& eventName, const std::string& expands) override;
    void Jump(const std::string& key, const std::string& url) override;
    bool Is(const std::string& key) override;
    std::string GetString(const std::string& key, const std::string& str) override;
    std::int32_t GetInt(const std::string& key) override;
    std::int64_t GetLong(const std::string& key) override;
    void SetKeyVal(const std::string& key, const std::string& val) override;
    void SetObject(const std::string& key, const std::string& ob) override;
    void SetFissionListener(ShareAction action) override;
    void IOS_SetIsHideIdfaReward(std::function<bool()>) override {}
    void IOS_SetIdfaRewardCallback(SdkCallback) override {}
    void IOS_SetIDFACallback(SdkCallback) override {}
    void IOS_SetAddTipsCallback(SdkCallback) override {}
    void IOS_SetAudioAction(SdkCallback, SdkCallback) override {}

    // The position's ad callback object, made on the first request; its callbacks overwritten.
    std::shared_ptr<AdAndroidCallbackImp> GetSdkAdCallback(std::int32_t position, bool isReward,
                                                           SdkCallback sdkCallback, SdkCallback failSdkCallback);

    engine::JavaObject _androidJavaObject;
    std::map<std::int32_t, std::shared_ptr<AdAndroidCallbackImp>> _adCallbacks;

private:
    // Runs the call; an error is logged with the operation's name and `fallback` answered.
    template <class R, class F>
    R Guard(const char* operation, R fallback, F&& call);
    template <class F>
    void Guard(const char* operation, F&& call);
    std::shared_ptr<AdAndroidCallbackImp> AdCallback(std::int32_t position);

    std::vector<std::shared_ptr<AbAndroidCallbackImp>> _abCallbacks;
    std::vector<std::shared_ptr<NtpAndroidCallbackImp>> _ntpCallbacks;
    std::vector<std::shared_ptr<ShareAndroidCallbackImpl>> _shareCallbacks;
};

}  // namespace sdk
