// The show filters of ad positions.

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "sdk/AdFilterCount.h"
#include "sdk/AdFilterFirstNoShow.h"
#include "sdk/AdFilterTime.h"
#include "sdk/AdFilterVip.h"
#include "sdk/AdPosition.h"
#include "sdk/SdkAb.h"
#include "sdk/SdkLog.h"
#include "sdk/SdkText.h"

namespace sdk {

namespace {

// Saves with each change, so a record does not wait for a later save.
void StoreInt(const std::string& key, int value) {
    engine::Prefs::SetInt(key, value);
    engine::Prefs::Save();
}

void StoreText(const std::string& key, const std::string& value) {
    engine::Prefs::SetString(key, value);
    engine::Prefs::Save();
}

// The threshold from the remote configuration when the filter names one; the current value
// stands until the remote value arrives, and stays if it disappears.
std::int32_t Refresh(const std::string& abName, const std::string& abKey, std::int32_t current) {
    // Both names are needed; with either one empty the filter keeps the threshold it was built
    // with.
    if (abName.empty() || abKey.empty()) return current;
    return SdkAb::GetFunAb<std::int32_t>(abName, abKey, current);
}

}  // namespace

// [SECTION] first offers

AdFilterFirstNoShow::AdFilterFirstNoShow(const std::string& key, std::string abName, std::string abKey,
                                         std::int32_t defaultValue, bool needResetEverDay)
    : _key("AdFilter_First__" + key),
      _abName(std::move(abName)),
      _abKey(std::move(abKey)),
      _firstNoShowTimes(defaultValue),
      _needResetEverDay(needResetEverDay) {}

// With a threshold of 2, the first offer sees had = 0 and 1 > 2 refuses, the second gives 2 > 2
// and refuses, the third gives 3 > 2 and passes.
bool AdFilterFirstNoShow::Filter(AdPosition& ad) {
    _firstNoShowTimes = Refresh(_abName, _abKey, _firstNoShowTimes);
    const int had = engine::Prefs::GetInt(_key, 0);
    // Counted before the threshold is looked at, so offers made while it is 0 or less also count
    // if the remote configuration raises it later.
    StoreInt(_key, had + 1);
    if (_firstNoShowTimes <= 0) {
        SdkLog::Log(ad.LogTag(), "---AdFilterFirstNoShow:YES", "---target:0");
        return true;
    }
    const bool allow = had + 1 > _firstNoShowTimes;
    SdkLog::Log(ad.LogTag(), "---AdFilterFirstNoShow:", allow ? "YES" : "NO", "---hadCheckTimes:", had,
                "---target:", _firstNoShowTimes);
    return allow;
}

void AdFilterFirstNoShow::Reset() {
    if (_needResetEverDay) StoreInt(_key, 0);
}

// [SECTION] interval

AdFilterTime::AdFilterTime(const std::string& key, std::string abName, std::string abKey, std::int32_t defaultValue,
                           bool needResetEverDay)
    : _key("AdFilter_Time__" + key),
      _abName(std::move(abName)),
      _abKey(std::move(abKey)),
      _intervalTime(defaultValue),
      _needResetEverDay(needResetEverDay) {}

bool AdFilterTime::Filter(AdPosition& ad) {
    _intervalTime = Refresh(_abName, _abKey, _intervalTime);
    const std::string stored = engine::Prefs::GetString(_key, "0");
    std::int64_t last = 0;
    auto [end, ec] = std::from_chars(stored.data(), stored.data() + stored.size(), last);
    // The whole text must be a number: from_chars alone would accept the leading digits of "12x",
    // so the end position is compared as well.
    if (ec != std::errc() || end != stored.data() + stored.size()) {
        // Only OnShow and Reset write this record, as decimal numbers: a damaged one counts
        // as "never shown" rather than stopping every interstitial from now on.
        engine::Log::Error("SDK>>>>", _key, " is not a time: ", stored);
        last = 0;
    }
    if (_intervalTime <= 0) {
        SdkLog::Log(ad.LogTag(), "---AdFilterTime:YES", "---target:0");
        return true;
    }
    // A record of 0 gives the full time since 1970, which is longer than any interval an int32 of
    // seconds can hold only up to about 68 years, so ordinary intervals let a position that was
    // never shown pass.
    const std::int64_t diff = std::llabs(NowUnixMilliseconds() - last);
    // An interval of 30 becomes 30000 ms: a difference of 29999 refuses, 30000 passes. The product
    // is taken in float because an int32 would overflow above 2147483 seconds.
    const bool allow = static_cast<float>(_intervalTime) * 1000.0f <= static_cast<float>(diff);
    SdkLog::Log(ad.LogTag(), "---AdFilterTime:", allow ? "YES" : "NO", "---hasTime:", diff / 1000, "'s", "---target：",
                _intervalTime, "'s");
    return allow;
}

void AdFilterTime::OnShow(AdPosition&) {
    SdkLog::Log("AdFilterTime:,OnShow()");
    StoreText(_key, std::to_string(NowUnixMilliseconds()));
}

// Writes the "never shown" record, so the first offer of the new day need not wait for yesterday's
// show.
void AdFilterTime::Reset() {
    if (_needResetEverDay) StoreText(_key, "0");
}

// [SECTION] count

AdFilterCount::AdFilterCount(const std::string& key, std::string abName, std::string abKey, std::int32_t defaultValue,
                             bool needResetEverDay)
    : _key("AdFilter_Count__" + key),
      _intervalCount(defaultValue),
      _abName(std::move(abName)),
      _abKey(std::move(abKey)),
      _needResetEverDay(needResetEverDay) {}

// With a target of 3, a show sets the record to 0; the next three offers see 0, 1 and 2 and are
// refused, and the fourth sees 3 and passes. A target of 0 or less passes every offer and leaves
// the record alone.
bool AdFilterCount::Filter(AdPosition& ad) {
    _intervalCount = Refresh(_abName, _abKey, _intervalCount);
    if (_intervalCount <= 0) {
        SdkLog::Log(ad.LogTag(), "---AdFilterCount:YES", "---target:0");
        return true;
    }
    // -1 must stay distinct from 0: -1 lets the offer through at once, while 0 means a show has
    // just happened and starts the refusals.
    const int has = engine::Prefs::GetInt(_key, -1);
    if (has == -1) {
        SdkLog::Log(ad.LogTag(), "---AdFilterCount:", "YES(Never)", "---target:", _intervalCount);
        return true;
    }
    const bool refuse = has < _intervalCount;
    SdkLog::Log(ad.LogTag(), "---AdFilterCount:", refuse ? "NO" : "YES", "---hasCount:", has,
                "---target:", _intervalCount);
    if (refuse) {
        StoreInt(_key, has + 1);
        return false;
    }
    // The record is left at the target until OnShow clears it, so if the ad then fails to appear
    // the next offer passes too.
    return true;
}

void AdFilterCount::OnShow(AdPosition&) {
    SdkLog::Log("AdFilterCount:OnShow()");
    StoreInt(_key, 0);
}

// Back to -1 rather than 0, so that the new day starts with an allowed offer.
void AdFilterCount::Reset() {
    if (_needResetEverDay) StoreInt(_key, -1);
}

// [SECTION] VIP

bool AdFilterVip::Filter(AdPosition& ad) {
    // Asked on each offer, so a changed answer counts from the next one. An empty action refuses
    // nobody.
    if (_isVip && _isVip()) {
        SdkLog::Log(ad.LogTag(), "is VIP,cannot LoadAd/Show");
        return false;
    }
    return true;
}

}  // namespace sdk
