/*
 * Forwards each bridge request to one Java object by method name. On("GameInit") has to run first,
 * since it fetches that object and every other call goes through it. Most calls run inside Guard,
 * which turns an exception into a log line and a fallback answer. An ad request that reports back
 * first stores its callbacks in the position's callback object, then hands that object's Java side
 * to the native method along with the event text.
 */
#include "sdk/AndroidProxy.h"

#include <stdexcept>

#include "engine/Log.h"
#include "sdk/AndroidClass.h"
#include "sdk/SdkLog.h"

namespace sdk {

namespace {

// A null event becomes an empty string, so the Java methods get a string argument either way.
std::string MessageText(const AdEvent* adEvent) { return adEvent ? adEvent->ToString() : std::string(); }

}  // namespace

// The map is static and outlives this bridge; without the clear, a later bridge would still find
// this one's listeners by name.
AndroidProxy::~AndroidProxy() { AbAndroidCallbackImp::_map.clear(); }

// R is deduced from `fallback`, and the result of the call is converted to it. That is why GetLong
// passes std::int64_t{0}: a plain 0 would make R an int and cut off large values. Exceptions not
// derived from std::exception pass through.
template <class R, class F>
R AndroidProxy::Guard(const char* operation, R fallback, F&& call) {
    try {
        return call();
    } catch (const std::exception& error) {
        engine::Log::Error("AndroidProxy:", operation, " failed: ", error.what());
        return fallback;
    }
}

template <class F>
void AndroidProxy::Guard(const char* operation, F&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        engine::Log::Error("AndroidProxy:", operation, " failed: ", error.what());
    }
}

void AndroidProxy::On(const std::string& key) {
    if (key == "GameInit") {
        // Failures here reach Mgr, which switches to the empty bridge.
        const std::string bridgeClass = AndroidClass::Instance().getBridgeClass();
        if (bridgeClass.empty()) throw std::runtime_error("the class table names no bridge class");
        _androidJavaObject = engine::JavaObject::GetStatic<engine::JavaObject>(bridgeClass, "sInstance", bridgeClass);
        // Tested before the object is used, so a null field gives an error that names the class.
        if (!_androidJavaObject) throw std::runtime_error(bridgeClass + ".sInstance is null");
        _androidJavaObject = _androidJavaObject.As(bridgeClass);
        _androidJavaObject.Call("On", key);
        return;
    }
    if (key == "GameEnter") Guard("On", [&] { _androidJavaObject.Call("On", key); });
}

void AndroidProxy::LoadAd(std::int32_t position) {
    Guard("LoadAd", [&] { _androidJavaObject.Call("LoadAd", position); });
}

// The lookup inserts an empty entry for a new position. If Create throws, that entry is erased
// again so the map holds no null objects, and the exception goes on to the caller's Guard.
std::shared_ptr<AdAndroidCallbackImp> AndroidProxy::AdCallback(std::int32_t position) {
    auto& slot = _adCallbacks[position];
    if (!slot) {
        try {
            slot = AdAndroidCallbackImp::Create(position, AndroidClass::Instance().getIAdClass());
        } catch (...) {
            _adCallbacks.erase(position);
            throw;
        }
    }
    return slot;
}

std::shared_ptr<AdAndroidCallbackImp> AndroidProxy::GetSdkAdCallback(std::int32_t position, bool isReward,
                                                                     SdkCallback sdkCallback,
                                                                     SdkCallback failSdkCallback) {
    // This may throw when the class table can't be read, so the ad methods call it inside their
    // Guard.
    auto imp = AdCallback(position);
    imp->Action = std::move(sdkCallback);
    imp->FailAction = std::move(failSdkCallback);
    imp->IsReward = isReward;
    return imp;
}

bool AndroidProxy::Load2ShowAd(std::int32_t position, const AdEvent* adEvent, SdkCallback sdkCallback) {
    // Asked before the request is made, so it tells whether an ad was ready beforehand. If not, an
    // empty callback is stored and sdkCallback never runs for this request; it also replaces
    // whatever an earlier request left on the position.
    const bool hadCache = HadCache(position);
    return Guard("Load2ShowAd", false, [&] {
        auto imp = GetSdkAdCallback(position, false, hadCache ? std::move(sdkCallback) : SdkCallback(), nullptr);
        return _androidJavaObject.Call<bool>("Load2ShowAd", position, MessageText(adEvent), imp->javaObject);
    });
}

void AndroidProxy::LoadRewardAd(std::int32_t position) {
    Guard("LoadRewardAd", [&] { _androidJavaObject.Call("LoadRewardAd", position); });
}

// Unlike the non-reward requests, this one does not ask HadCache: both callbacks are stored
// whether or not an ad is ready. If the Java call throws, the error is logged and this method runs
// neither callback.
void AndroidProxy::Load2ShowRewardAd(std::int32_t position, const AdEvent* adEvent, SdkCallback sdkCallback,
                                     SdkCallback sdkFailCallback) {
    Guard("Load2ShowRewardAd", [&] {
        auto imp = GetSdkAdCallback(position, true, std::move(sdkCallback), std::move(sdkFailCallback));
        _androidJavaObject.Call("Load2ShowRewardAd", position, MessageText(adEvent), imp->javaObject);
    });
}

bool AndroidProxy::ShowOpenAd(std::int32_t position, const AdEvent* adEvent, SdkCallback sdkCallback) {
    // The same cache rule as in Load2ShowAd: without a ready ad the callback is dropped.
    const bool hadCache = HadCache(position);
    return Guard("ShowOpenAd", false, [&] {
        auto imp = GetSdkAdCallback(position, false, hadCache ? std::move(sdkCallback) : SdkCallback(), nullptr);
        return _androidJavaObject.Call<bool>("ShowOpenAd", position, MessageText(adEvent), imp->javaObject);
    });
}

bool AndroidProxy::ShowAd(std::int32_t position, const AdEvent* adEvent, SdkCallback sdkCallback) {
    const bool hadCache = HadCache(position);
    return Guard("ShowAd", false, [&] {
        auto imp = GetSdkAdCallback(position, false, hadCache ? std::move(sdkCallback) : SdkCallback(), nullptr);
        return _androidJavaObject.Call<bool>("ShowAd", position, MessageText(adEvent), imp->javaObject);
    });
}

// Stores both callbacks without a cache check, and also returns the native answer; false can mean
// a refusal or a failed call.
bool AndroidProxy::ShowRewardAd(std::int32_t position, const AdEvent* adEvent, SdkCallback sdkCallback,
                                SdkCallback sdkFailCallback) {
    return Guard("ShowRewardAd", false, [&] {
        auto imp = GetSdkAdCallback(position, true, std::move(sdkCallback), std::move(sdkFailCallback));
        return _androidJavaObject.Call<bool>("ShowRewardAd", position, MessageText(adEvent), imp->javaObject);
    });
}

void AndroidProxy::Load2ShowBanner(std::int32_t position, const AdEvent* adEvent) {
    Guard("Load2ShowBanner", [&] { _androidJavaObject.Call("Load2ShowBanner", position, MessageText(adEvent)); });
}

void AndroidProxy::SetBannerVisible(bool isVisible) {
    Guard("SetBannerVisible", [&] { _androidJavaObject.Call("SetBannerVisible", isVisible); });
}

// A failed call reads as no cache, which makes the non-reward show methods drop their callback.
bool AndroidProxy::HadCache(std::int32_t position) {
    return Guard("HadCache", false, [&] { return _androidJavaObject.Call<bool>("HadCache", position); });
}

void AndroidProxy::AdPageShow(std::int32_t position, const AdEvent* adEvent) {
    Guard("AdPageShow", [&] { _androidJavaObject.Call("AdPageShow", position, MessageText(adEvent)); });
}

void AndroidProxy::AdPageClick(std::int32_t position, const AdEvent* adEvent) {
    Guard("AdPageClick", [&] { _androidJavaObject.Call("AdPageClick", position, MessageText(adEvent)); });
}

// Uses AdCallback and not GetSdkAdCallback, so registering a listener leaves the callbacks of a
// pending request on the position untouched.
void AndroidProxy::AddAdListener(std::int32_t position, AdAction) {
    // The listeners themselves live in Mgr; the native side only needs the position's object.
    Guard("AddAdListener", [&] { _androidJavaObject.Call("AddAdListener", position, AdCallback(position)->javaObject); });
}

void AndroidProxy::PostAbRequest(const std::string& serverIdName) {
    Guard("PostAbRequest", [&] { _androidJavaObject.Call("PostAbRequest", serverIdName); });
}

void AndroidProxy::AddAbListener(const std::string& abName, AbAction) {
    Guard("AddAbListener", [&] {
        auto imp = AbAndroidCallbackImp::Create(abName, AndroidClass::Instance().getIAbClass());
        // Kept before the native call, so the object already has an owner when the Java side first
        // learns of it.
        _abCallbacks.push_back(imp);
        _androidJavaObject.Call("AddAbListener", abName, imp->javaObject);
    });
}

// A name that is not in the map returns without a native call. Only the native side is told of the
// removal; the object stays in _abCallbacks.
void AndroidProxy::RemoveAbListener(const std::string& abName) {
    const auto it = AbAndroidCallbackImp::_map.find(abName);
    if (it == AbAndroidCallbackImp::_map.end()) return;
    Guard("RemoveAbListener", [&] { _androidJavaObject.Call("RemoveAbListener", abName, it->second->javaObject); });
}

void AndroidProxy::AddNtpListener(SdkCallback action) {
    Guard("AddNtpListener", [&] {
        // Here the action travels inside the callback object, whereas AddAbListener does not use
        // the action it is given.
        auto imp = NtpAndroidCallbackImp::Create(std::move(action), AndroidClass::Instance().getINtpClass());
        _ntpCallbacks.push_back(imp);
        _androidJavaObject.Call("AddNtpListener", imp->javaObject);
    });
}

void AndroidProxy::Track(std::int32_t src, const std::string& eventName, const std::string& expands) {
    Guard("Track", [&] { _androidJavaObject.Call("Track", src, eventName, expands); });
}

void AndroidProxy::Jump(const std::string& key, const std::string& url) {
    Guard("Jump", [&] { _androidJavaObject.Call("Jump", key, url); });
}

bool AndroidProxy::Is(const std::string& key) {
    return Guard("Is", false, [&] { return _androidJavaObject.Call<bool>("Is", key); });
}

// The Java names of the three getters begin with a small letter, unlike the other methods called
// here; the strings must match the Java side exactly.
std::string AndroidProxy::GetString(const std::string& key, const std::string& str) {
    return Guard("GetString", std::string(),
                 [&] { return _androidJavaObject.Call<std::string>("getString", key, str); });
}

std::int32_t AndroidProxy::GetInt(const std::string& key) {
    return Guard("GetInt", std::int32_t{0}, [&] { return _androidJavaObject.Call<std::int32_t>("getInt", key); });
}

std::int64_t AndroidProxy::GetLong(const std::string& key) {
    return Guard("GetLong", std::int64_t{0}, [&] { return _androidJavaObject.Call<std::int64_t>("getLong", key); });
}

void AndroidProxy::SetKeyVal(const std::string& key, const std::string& val) {
    Guard("SetKeyVal", [&] { _androidJavaObject.Call("SetKeyVal", key, val); });
}

void AndroidProxy::SetObject(const std::string& key, const std::string& ob) {
    Guard("SetObject", [&] { _androidJavaObject.Call("SetObject", key, ob); });
}

void AndroidProxy::SetFissionListener(ShareAction action) {
    // Without share support the game goes on without its notifications.
    try {
        // With no share class named, the method returns without logging. Failures go to SdkLog and
        // not to the engine's error log, which is why Guard is not used.
        const std::string shareClass = AndroidClass::Instance().getIShareClass();
        if (shareClass.empty()) return;
        auto imp = ShareAndroidCallbackImpl::Create(std::move(action), shareClass);
        _shareCallbacks.push_back(imp);
        // Goes through the same Java method name as SetObject above, but with the callback object,
        // presented as java.lang.Object, in place of the second string.
        _androidJavaObject.Call("SetObject", std::string("SetFissionListener"), imp->javaObject.As("java.lang.Object"));
    } catch (const std::exception& error) {
        SdkLog::Log("--SetFissionListener failed:", error.what());
    }
}

}  // namespace sdk
