#pragma once
// AdsManager: builds the ad positions from the ads configuration and serves the game's ad
// moments. A moment is served by every configured position whose adsName is the moment's
// member name, in file order; a moment with no such position does nothing.
// Its log lines ("SDK>>>>...") are always written.

#include <memory>
#include <string>
#include <vector>

#include "sdk/AdEvent.h"
#include "sdk/AdFilterTime.h"
#include "sdk/AdsConfig.h"
#include "sdk/AdsTypes.h"
#include "sdk/BannerAd.h"
#include "sdk/FullAd.h"
#include "sdk/OpenAd.h"
#include "sdk/RewardAd.h"

namespace sdk {

class AdsManager {
public:
    // Start-up: reads the configuration and, from the second run on, prepares the opening ad.
    static void InitOpenAds();
    // When loading has finished: banner, interstitials (with their filters) and reward positions.
    static void Init();
    static void ShowOpenAd(const AdEvent* adEvent);
    static void ShowBanner(bool isShow, const AdEvent* adEvent);
    // A moment is near: preload.
    static void OnUIShow(FullAdsType adsType, const AdEvent* adEvent);
    // A reward offer became visible: report it and preload the video.
    static void OnUIShow(RewardAdsType adsType, const AdEvent* adEvent);
    // The interstitial of the moment, subject to its filters; rewardAction runs at once either way.
    static void OnAdClick(FullAdsType adsType, SdkCallback rewardAction, SdkCallback failAction,
                          const AdEvent* adEvent);
    // The reward video of the offer; rewardAction runs when the reward is earned.
    static void OnAdClick(RewardAdsType adsType, SdkCallback rewardAction, SdkCallback failAction,
                          const AdEvent* adEvent);

    // Forgets every position (a new run in the same process, e.g. a test).
    static void Reset();

    static std::string ServerIdName;
    static std::shared_ptr<BannerAd> bannerAd;
    static std::shared_ptr<OpenAd> openAd;
    static std::vector<std::shared_ptr<FullAd>> FullAds;
    static std::vector<std::shared_ptr<RewardAd>> RewardAds;
    static std::shared_ptr<Ads> ads;

private:
    // Raises std::logic_error when a game request comes before InitOpenAds and Init.
    static void RequireInit(bool positions);
};

}  // namespace sdk
