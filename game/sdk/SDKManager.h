#pragma once
// SDKManager: the one class through which the game's own code reaches the SDK layer. It
// starts the crash reporter and the SDK, drives the loading bar until the SDK is ready,
// brings the ad manager up when loading completes and forwards the game's ad, switch,
// tracking, link and share requests. Its log lines ("SDK>>>>...") are always written.

#include <functional>
#include <optional>
#include <string>

#include "engine/Tween.h"
#include "sdk/AdEvent.h"
#include "sdk/AdsManager.h"
#include "sdk/AdsTypes.h"
#include "sdk/KeyValueList.h"
#include "sdk/SdkAb.h"
#include "sdk/SdkTypes.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace sdk {

class SDKManager {
public:
    // The crash reporter's application identifier: the build setting BOXPAINT_CRASH_APP_ID.
    static std::string VorpaId();

    // Crash reporter, SDK (bridge, test configuration, remote switches), opening ad.
    static void OnGameInit();
    // Fills `progress` to 1 over 15 s of game time (3.5 times faster once the SDK is ready),
    // showing the percentage in `progressText` (may be null). On completion: `callback`,
    // the ad positions, the opening ad, and "GameEnter" to the native side.
    static void OnGameEnter(engine::Image* progress, std::function<void()> callback, engine::Text* progressText);
    static engine::TweenRef LoadTween() { return _loadTween; }

    static bool IsSdkReady();
    static bool IsFunOpen() { return SdkAb::AllowGameFun(); }
    static bool IsRateOpen() { return SdkAb::IsRateOpen(); }
    template <class T>
    static T GetAB(const std::string& key, const T& defaultValue) {
        return SdkAb::GetFunAb<T>(ServerIdKey(), key, defaultValue);
    }
    static void AddAbListener(AbAction action);
    static void RemoveAbListener(const AbAction& action);

    // Sends a 512 event and logs it readably.
    static void Track512Commit(const std::string& name, const std::optional<std::string>& value1 = std::nullopt,
                               const std::optional<std::string>& value2 = std::nullopt, const KeyValues& param = {});
    static void Track513Commit(const std::string& name, const std::optional<std::string>& value1 = std::nullopt,
                               const std::optional<std::string>& value2 = std::nullopt, const KeyValues& param = {});

    static bool IsUpdateUser();
    static void Jump2Email(const std::string& email);
    static void Jump2PrivacyCenter(const std::string& url);
    static void Jump2TermsUse(const std::string& url);
    static void Jump2GpMark();
    static void Jump2FbPage();

    static void OnUIShow(FullAdsType adsType, const AdEvent* adEvent = nullptr) {
        AdsManager::OnUIShow(adsType, adEvent);
    }
    static void OnUIShow(RewardAdsType adsType, const AdEvent* adEvent = nullptr) {
        AdsManager::OnUIShow(adsType, adEvent);
    }
    static void OnAdClick(FullAdsType adsType, SdkCallback rewardAction = nullptr, SdkCallback failAction = nullptr,
                          const AdEvent* adEvent = nullptr) {
        AdsManager::OnAdClick(adsType, std::move(rewardAction), std::move(failAction), adEvent);
    }
    static void OnAdClick(RewardAdsType adsType, SdkCallback rewardAction = nullptr, SdkCallback failAction = nullptr,
                          const AdEvent* adEvent = nullptr) {
        AdsManager::OnAdClick(adsType, std::move(rewardAction), std::move(failAction), adEvent);
    }

    static void CheckShare();
    static void EnterShare(std::int32_t from);
    static void SetShareAppSwitch(bool open);
    static void AddShareListener(ShareAction action);
    static void RemoveShareListener(const ShareAction& action);

    // Kills the loading tween (a new run in the same process, e.g. a test).
    static void Reset();

private:
    static std::string ServerIdKey();
    static void Commit(int src, const std::string& name, const std::optional<std::string>& value1,
                       const std::optional<std::string>& value2, const KeyValues& param);

    static engine::TweenRef _loadTween;
};

}  // namespace sdk
