// Ad positions: the base and the banner, interstitial, opening and reward positions.

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "sdk/AdFilterVip.h"
#include "sdk/BannerAd.h"
#include "sdk/FullAd.h"
#include "sdk/Mgr.h"
#include "sdk/OpenAd.h"
#include "sdk/RewardAd.h"

namespace sdk {

// [SECTION] AdPosition

AdPosition::AdPosition(std::string name, std::int32_t positionId)
    : PositionId(positionId), Name(std::move(name)), _key("Daily_Count_" + Name) {
    // The stored count carries over from earlier runs until OnNewDay clears it. _key is built from
    // the member Name, not the moved-from parameter, which relies on Name being declared before
    // _key.
    _dailyCount = engine::Prefs::GetInt(_key, 0);
}

void AdPosition::LoadAd() { Mgr::Instance().LoadAd(PositionId); }

bool AdPosition::HadCache() { return Mgr::Instance().HadCache(PositionId); }

void AdPosition::AddAdFilter(std::initializer_list<std::shared_ptr<IAdFilter>> filters) {
    // From here on Filters() returns a list instead of null, even if every pointer passed in was
    // null and skipped.
    if (!AdFilters) AdFilters.emplace();
    for (const auto& f : filters)
        if (f) AdFilters->push_back(f);
}

// The order of adding matters, because Filter may change a stored record: a VIP filter placed
// first keeps the counting filters behind it from counting offers that it refuses.
bool AdPosition::CheckFilter4Show() {
    if (!AdFilters) return true;
    for (const auto& filter : *AdFilters)
        if (!filter->Filter(*this)) return false;
    return true;
}

void AdPosition::OnFilterShow() {
    ++_dailyCount;
    engine::Prefs::SetInt(_key, _dailyCount);
    engine::Prefs::Save();
    if (AdFilters)
        for (const auto& filter : *AdFilters) filter->OnShow(*this);
}

// Every filter is told, but those built without the daily reset ignore the call and keep their
// record.
void AdPosition::OnNewDay() {
    _dailyCount = 0;
    engine::Prefs::SetInt(_key, 0);
    engine::Prefs::Save();
    if (AdFilters)
        for (const auto& filter : *AdFilters) filter->Reset();
}

void AdPosition::AddAdListener(std::int32_t positionId, AdAction action) {
    Mgr::Instance().AddAdListener(positionId, std::move(action));
}

void AdPosition::RemoveAdListener(std::int32_t positionId, const AdAction& action) {
    Mgr::Instance().RemoveAdListener(positionId, action);
}

// Works on a copy, so the caller can reuse its message. That message must not hold ext_key1
// already, since Put1 would then raise the repeated-key error.
AdEvent AdPosition::PrepareEvent(const AdEvent* adEvent) const {
    AdEvent message = adEvent ? *adEvent : AdEvent();
    message.Put1(Name);
    return message;
}

std::string AdPosition::Tag(const char* kind) const { return kind + Name + ",pId:" + std::to_string(PositionId) + "]"; }

// The other filters are passed over because asking them can advance their records, as if an ad had
// been offered.
bool AdPosition::VipAllows() {
    if (!AdFilters) return true;
    for (const auto& filter : *AdFilters)
        if (auto* vip = dynamic_cast<AdFilterVip*>(filter.get()); vip && !vip->Filter(*this)) return false;
    return true;
}

// [SECTION] BannerAd

bool BannerAd::PreShow() {
    if (!CheckFilter4Load()) return false;
    LoadAd();
    return true;
}

void BannerAd::SetVisible(bool isVisible, const AdEvent* adEvent) {
    // A repeated request stops here, before the filters, so it does not count as another offer.
    if (_hasVisible == isVisible) {
        SdkLog::Log(LogTag(), "visible:", BoolText(isVisible), ",hasVisible:", BoolText(_hasVisible));
        return;
    }
    if (isVisible) {
        // A refusal leaves _hasVisible false, so the next request to show asks the filters again.
        if (!CheckFilter4Show()) return;
        _hasVisible = true;
        const AdEvent message = PrepareEvent(adEvent);
        // The banner is requested once; later shows only switch its visibility, and their message
        // is not sent.
        if (!_hasLoading) {
            Mgr::Instance().Load2ShowBanner(PositionId, &message);
            _hasLoading = true;
        }
        Mgr::Instance().SetBannerVisible(true);
        return;
    }
    SdkLog::Log(LogTag(), "SetBannerVisible: false");
    Mgr::Instance().SetBannerVisible(false);
    _hasVisible = false;
}

// [SECTION] FullAd

bool FullAd::PreShow() {
    if (!CheckFilter4Load()) return false;
    LoadAd();
    return true;
}

// The filters are asked first, so their offer records may advance even when Mgr then declines the
// ad.
bool FullAd::CheckShow(SdkCallback sdkCallback, const AdEvent* adEvent) {
    if (!CheckFilter4Show()) return false;
    const AdEvent message = PrepareEvent(adEvent);
    if (Mgr::Instance().Load2ShowAd(PositionId, &message, std::move(sdkCallback))) {
        // Only an accepted request counts as a show; otherwise the interval and count filters
        // would start a new wait for an ad that was declined.
        OnFilterShow();
        return true;
    }
    return false;
}

std::int32_t FullAd::GetFullAdTimes() { return Mgr::Instance().GetInt("FullAdTimes"); }

// [SECTION] OpenAd

bool OpenAd::PreShow() {
    // The filters are asked here, before loading, and the answer is kept for CheckShow. Asking
    // again there would count one opening twice in filters that record offers.
    if (CheckFilter4Show()) {
        _hasLoadOpen = true;
        LoadAd();
        return true;
    }
    _hasLoadOpen = false;
    return false;
}

bool OpenAd::CheckShow(SdkCallback sdkCallback, const AdEvent* adEvent) {
    // Also false when PreShow has not run yet or was refused, so PreShow has to come first.
    if (!_hasLoadOpen) return false;
    const AdEvent message = PrepareEvent(adEvent);
    if (Mgr::Instance().Load2ShowAd(PositionId, &message, std::move(sdkCallback))) {
        OnFilterShow();
        return true;
    }
    return false;
}

// [SECTION] RewardAd

RewardAd::RewardAd(std::string name, std::int32_t positionId) : AdPosition(std::move(name), positionId) {
    // One action is kept for the object's lifetime because listeners are matched by identity: a
    // new one made from the same lambda could not be used to remove the first. It captures this,
    // so the position must outlive its registration.
    _listener = AdAction([this](AdType type) { OnAdAdAction(type); });
}

void RewardAd::PreShow(const AdEvent* adEvent) {
    const AdEvent message = PrepareEvent(adEvent);
    Mgr::Instance().AdPageShow(PositionId, &message);
    _hasPerShow = true;
    LoadAd();
}

void RewardAd::Load2ShowRewardAd(SdkCallback action, SdkCallback failAction, const AdEvent* adEvent) {
    const AdEvent message = PrepareEvent(adEvent);
    // A click is reported only after a PreShow, and once for each: the flag is cleared below, so a
    // second request without a new PreShow reports none.
    if (_hasPerShow) Mgr::Instance().AdPageClick(PositionId, &message);
    _hasPerShow = false;
    // Registered before the request is made, so that no event of the new ad can be posted without
    // this listener.
    AddAdListener(PositionId, _listener);
    Mgr::Instance().Load2ShowRewardAd(PositionId, &message, std::move(action), std::move(failAction));
}

// Unlike the interstitial, which counts a show when its request is accepted, a reward ad counts
// when AdShow arrives. Reward, close or fail ends the listening until the next Load2ShowRewardAd;
// a click changes nothing.
void RewardAd::OnAdAdAction(AdType type) {
    switch (type) {
        case AdType::AdShow:
            OnFilterShow();
            break;
        case AdType::AdReward:
        case AdType::AdClose:
        case AdType::AdFail:
            RemoveAdListener(PositionId, _listener);
            break;
        case AdType::AdClick:
            break;
    }
}

std::int32_t RewardAd::GetRewardAdTimes() { return Mgr::Instance().GetInt("RewardAdTimes"); }

}  // namespace sdk
