#pragma once
// ShareMgr: relays the native side's referral ("fission") state to listeners, keeping the
// last state of each kind so that a late listener hears it too.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/IBridge.h"
#include "sdk/SdkTypes.h"

namespace sdk {

struct StateChageCache {
    bool _fissionSwitchOpenCache = false;
    bool _crossSwitchOpenCache = false;
    double _withdrawBalanceCache = 0.0;
};

struct IconAnimCache {
    std::int32_t _animTypeCache = 0;
};

struct RewardAnimCache {
    std::int32_t _rewardTypeCache = 0;
    double _rewardVal = 0.0;
    bool _hasCall = false;
};

class ShareMgr {
public:
    static ShareMgr& Instance();
    // Back to the start (a new run in the same process, e.g. a test).
    static void Reset();

    void SetShareAppSwitch(bool open);
    void CheckShare();
    void EnterShare(std::int32_t from);
    void setMainGameAndBaseWithdrawThreshold(std::int32_t mainGameID, double thresholdMoney, double money2Coin);
    void setFissionGameWithIDs(const std::vector<std::int32_t>& gameIDs);
    void AddListener(ShareAction action);
    void RemoveListener(const ShareAction& action);

    // From the bridge, on the main thread.
    void OnShareCallback(ShareType shareType, std::int32_t rewardType, double rewardVal, std::int32_t animType,
                         bool fissionSwitchOpen, bool crossSwitchOpen, double withdrawBalance);

private:
    void CheckInit();
    void AbListener(bool isCache);
    static bool Allow();
    void CallState(const ShareAction& action) const;
    void CallIcon(const ShareAction& action) const;
    void CallReward(const ShareAction& action);

    std::optional<std::vector<ShareAction>> _shareCallbacks;
    IBridge* _bridge = nullptr;
    bool _isInit = false;
    std::optional<StateChageCache> _stateChageCache;
    std::optional<IconAnimCache> _iconAnimCache;
    std::optional<RewardAnimCache> _rewardAnimCache;
    AbAction _abListener;
    ShareAction _onShareCallback;
};

}  // namespace sdk
