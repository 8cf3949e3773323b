#pragma once
// AdPosition: one place in the game where an ad of one kind may appear. It knows its native
// position id and its name, counts its shows (stored "Daily_Count_" + name) and carries the
// show filters asked before an interstitial appears.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/AdEvent.h"
#include "sdk/IAdFilter.h"
#include "sdk/SdkTypes.h"

namespace sdk {

class AdPosition {
public:
    AdPosition(std::string name, std::int32_t positionId);
    virtual ~AdPosition() = default;
    AdPosition(const AdPosition&) = delete;
    AdPosition& operator=(const AdPosition&) = delete;

    std::int32_t PositionId;
    std::string Name;

    virtual std::string LogTag() const = 0;
    virtual bool CheckFilter4Load() { return true; }

    void LoadAd();
    bool HadCache();
    void AddAdFilter(std::initializer_list<std::shared_ptr<IAdFilter>> filters);
    // True without filters; otherwise every filter in order, stopping at the first refusal
    // (the later ones are not asked and keep their state).
    bool CheckFilter4Show();
    // Counts a show and tells every filter.
    void OnFilterShow();
    void OnNewDay();

    std::int32_t dailyCount() const { return _dailyCount; }
    const std::vector<std::shared_ptr<IAdFilter>>* Filters() const { return AdFilters ? &*AdFilters : nullptr; }

    static void AddAdListener(std::int32_t positionId, AdAction action);
    static void RemoveAdListener(std::int32_t positionId, const AdAction& action);

protected:
    // A copy of the caller's message (or a new one) with the position's name as ext_key1.
    AdEvent PrepareEvent(const AdEvent* adEvent) const;
    std::string Tag(const char* kind) const;
    // Only the VIP filters are asked.
    bool VipAllows();

    std::string _key;
    std::optional<std::vector<std::shared_ptr<IAdFilter>>> AdFilters;

private:
    std::int32_t _dailyCount = 0;
};

}  // namespace sdk
