/*
 * Builds ad position objects from the ads configuration, keeps them in static members and passes
 * the game's ad moments on to them. InitOpenAds must come first, because it sets the configuration
 * and the server id name that Init uses to build the banner, the filtered interstitials and the
 * reward positions. FullAds and RewardAds run parallel to the configuration's two lists: a request
 * looks for the moment's name in the configuration, then uses the same index to reach the position
 * object.
 */
#include "sdk/AdsManager.h"

#include <stdexcept>

#include "core/Util.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "sdk/AdFilterCount.h"
#include "sdk/AdFilterFirstNoShow.h"
#include "sdk/AdsData.h"
#include "sdk/SdkText.h"

namespace sdk {

// The text is compared with adsName from the configuration file, so changing a string here cuts
// the link to its configured positions. A value outside the enum gives an empty string.
const char* ToString(FullAdsType type) {
    switch (type) {
        case FullAdsType::noDouble:
            return "noDouble";
        case FullAdsType::noGetBox:
            return "noGetBox";
    }
    return "";
}

const char* ToString(RewardAdsType type) {
    switch (type) {
        case RewardAdsType::doubleDollar:
            return "doubleDollar";
        case RewardAdsType::getExtraBox:
            return "getExtraBox";
        case RewardAdsType::getExtraSkin:
            return "getExtraSkin";
        case RewardAdsType::reduceTime:
            return "reduceTime";
        case RewardAdsType::useTool:
            return "useTool";
        case RewardAdsType::giftAD:
            return "giftAD";
    }
    return "";
}

// [SECTION] AdsData

namespace {
std::unique_ptr<AdsData>& DataSlot() {
    static std::unique_ptr<AdsData> data;
    return data;
}
constexpr const char* kInitOpenAds = "InitOpenAds";
}  // namespace

AdsData& AdsData::Instance() {
    auto& slot = DataSlot();
    if (!slot) {
        // The slot stays filled even when the read gives null, so a missing file is not tried
        // again until Reset.
        slot = std::make_unique<AdsData>();
        slot->ads = GF::Util::Instance().ReadFromStreamAssets<Ads>(kFile);
    }
    return *slot;
}

void AdsData::Reset() { DataSlot().reset(); }

// [SECTION] AdsManager

std::string AdsManager::ServerIdName;
std::shared_ptr<BannerAd> AdsManager::bannerAd;
std::shared_ptr<OpenAd> AdsManager::openAd;
std::vector<std::shared_ptr<FullAd>> AdsManager::FullAds;
std::vector<std::shared_ptr<RewardAd>> AdsManager::RewardAds;
std::shared_ptr<Ads> AdsManager::ads;

// Clears `ads` as well, so RequireInit refuses requests again until InitOpenAds. AdsData keeps its
// cached configuration and the InitOpenAds preference stays set.
void AdsManager::Reset() {
    ServerIdName.clear();
    bannerAd.reset();
    openAd.reset();
    FullAds.clear();
    RewardAds.clear();
    ads.reset();
}

void AdsManager::RequireInit(bool positions) {
    if (!ads) throw std::logic_error("AdsManager: an ad request before InitOpenAds");
    // With two interstitials configured and none built, 2 != 0 throws. When both configured lists
    // are empty the check passes even before Init, as there is nothing to index.
    if (positions && (FullAds.size() != ads->fullAds.size() || RewardAds.size() != ads->rewardAds.size()))
        throw std::logic_error("AdsManager: an ad request before Init");
}

void AdsManager::InitOpenAds() {
    ads = AdsData::Instance().ads;
    if (!ads) {
        // The file is part of the package; without it the game runs with no ad positions.
        engine::Log::Error("SDK>>>>", AdsData::kFile, " is missing or empty: no ad positions");
        // An empty configuration in place of null lets RequireInit pass, and the loops over
        // positions then find nothing to do.
        ads = std::make_shared<Ads>();
    }
    ServerIdName = ads->serverIdKey;
    // The key is written by ShowOpenAd, so no opening ad is built until that has happened once.
    if (ads->openAds.adsName.empty() || !engine::Prefs::HasKey(kInitOpenAds)) return;
    openAd = std::make_shared<OpenAd>(ads->openAds.adsServerId, ads->openAds.adsId);
    openAd->PreShow();
    engine::Log::Info("SDK>>>>初始化启动广告:", ads->openAds.adsServerId);
}

void AdsManager::Init() {
    RequireInit(false);
    // Emptied first so that a repeated Init rebuilds the lists; appending would break the match of
    // sizes and indexes with the configuration.
    bannerAd.reset();
    FullAds.clear();
    RewardAds.clear();
    auto interval = std::make_shared<AdFilterTime>("fl_all", ServerIdName, ads->adsIntervalKey, 30, false);

    if (!ads->bannerAds.adsName.empty()) {
        bannerAd = std::make_shared<BannerAd>(ads->bannerAds.adsServerId, ads->bannerAds.adsId);
        bannerAd->LoadAd();
        engine::Log::Info("SDK>>>>初始化Banner广告:", ads->bannerAds.adsServerId);
    }

    for (const AdsInfo& info : ads->fullAds) {
        std::string message = "SDK>>>>初始全屏广告:" + info.adsServerId;
        auto position = std::make_shared<FullAd>(info.adsServerId, info.adsId);
        // Fresh for each position, so no filter carries over to the next. Either one stays null
        // when the file has no entry of its type; of two entries with the same type the later
        // wins, and types other than 1 and 2 are passed over.
        std::shared_ptr<IAdFilter> firstNoShow, count;
        for (const AdsFilter& f : info.adsFiletr) {
            if (f.type == 1) {
                firstNoShow = std::make_shared<AdFilterFirstNoShow>(info.adsServerId, ServerIdName, f.abKey,
                                                                    f.defaultValue, false);
                message += "\n****首次不展示过滤器:" + f.abKey + "****默认值:" + std::to_string(f.defaultValue);
            } else if (f.type == 2) {
                count = std::make_shared<AdFilterCount>(info.adsServerId, ServerIdName, f.abKey, f.defaultValue, false);
                message += "\n****展示次数间隔过滤器:" + f.abKey + "****默认值:" + std::to_string(f.defaultValue);
            }
        }
        // The order is fixed whatever the file says: first offers, the shared interval, count.
        position->AddAdFilter({firstNoShow, interval, count});
        FullAds.push_back(position);
        engine::Log::Info(message);
    }

    for (const AdsInfo& info : ads->rewardAds) {
        RewardAds.push_back(std::make_shared<RewardAd>(info.adsServerId, info.adsId));
        engine::Log::Info("SDK>>>>初始化激励广告:", info.adsServerId);
    }
    // Only the first reward position loads here; the others wait for a request of their own.
    if (!RewardAds.empty()) RewardAds.front()->LoadAd();
}

void AdsManager::ShowOpenAd(const AdEvent* adEvent) {
    RequireInit(false);
    if (ads->openAds.adsName.empty()) return;
    // On a first run the key is absent, so nothing is shown, but it is set below for the next
    // start. A second call in that same run finds the key while openAd is still null, hence both
    // tests.
    if (engine::Prefs::HasKey(kInitOpenAds) && openAd) {
        engine::Log::Info("SDK>>>>展示开屏广告");
        openAd->CheckShow(nullptr, adEvent);
    }
    engine::Prefs::SetInt(kInitOpenAds, 1);
    engine::Prefs::Save();
}

void AdsManager::ShowBanner(bool isShow, const AdEvent* adEvent) {
    engine::Log::Info("SDK>>>>是否展示Banner广告:", BoolText(isShow));
    // There is no RequireInit here: a call before Init ends with this log line, not an exception.
    if (!bannerAd) {
        engine::Log::Error("SDK>>>>no banner is configured");
        return;
    }
    bannerAd->SetVisible(isShow, adEvent);
}

void AdsManager::OnUIShow(FullAdsType adsType, const AdEvent*) {
    RequireInit(true);
    const std::string name = ToString(adsType);
    for (std::size_t i = 0; i < ads->fullAds.size(); ++i) {
        if (ads->fullAds[i].adsName != name) continue;
        FullAds[i]->PreShow();
        engine::Log::Info("SDK>>>>请求全屏广告:", name);
    }
}

void AdsManager::OnUIShow(RewardAdsType adsType, const AdEvent* adEvent) {
    RequireInit(true);
    const std::string name = ToString(adsType);
    for (std::size_t i = 0; i < ads->rewardAds.size(); ++i) {
        if (ads->rewardAds[i].adsName != name) continue;
        RewardAds[i]->PreShow(adEvent);
        engine::Log::Info("SDK>>>>请求激励广告:", ads->rewardAds[i].adsServerId);
    }
}

void AdsManager::OnAdClick(FullAdsType adsType, SdkCallback rewardAction, SdkCallback, const AdEvent* adEvent) {
    RequireInit(true);
    const std::string name = ToString(adsType);
    for (std::size_t i = 0; i < ads->fullAds.size(); ++i) {
        if (ads->fullAds[i].adsName != name) continue;
        FullAds[i]->CheckShow(nullptr, adEvent);
        // The outcome of CheckShow is not consulted. Being inside the loop, this runs once for
        // each matching position.
        if (rewardAction) rewardAction();
        engine::Log::Info("SDK>>>>播放全屏广告:", name);
        engine::Log::Info("SDK>>>>播放全屏广告:", ads->fullAds[i].adsServerId);
    }
}

void AdsManager::OnAdClick(RewardAdsType adsType, SdkCallback rewardAction, SdkCallback failAction,
                           const AdEvent* adEvent) {
    RequireInit(true);
    const std::string name = ToString(adsType);
    for (std::size_t i = 0; i < ads->rewardAds.size(); ++i) {
        if (ads->rewardAds[i].adsName != name) continue;
        // The callbacks are passed without std::move because a later entry with the same name
        // needs them again. With no matching entry neither is called.
        RewardAds[i]->Load2ShowRewardAd(rewardAction, failAction, adEvent);
        engine::Log::Info("SDK>>>>播放激励广告:", ads->rewardAds[i].adsServerId);
    }
}

}  // namespace sdk
