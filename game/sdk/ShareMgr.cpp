/*
 * Passes referral requests to the bridge through Mgr and distributes the native side's
 * notifications to the game's listeners. Public operations first go through CheckInit, which hooks
 * up the remote configuration listeners once. The native share listener is registered only when
 * the first game listener is added. Notifications are cached so that listeners added later can
 * catch up, and the sharing flag they receive is combined with Allow().
 */
#include "sdk/ShareMgr.h"

#include <algorithm>
#include <memory>

#include <nlohmann/json.hpp>

#include "sdk/Mgr.h"
#include "sdk/SdkAb.h"
#include "sdk/SdkLog.h"
#include "sdk/SdkText.h"

namespace sdk {

namespace {
// A resettable slot rather than a plain static object: after Reset() the next Instance() call
// builds a fresh manager, and references taken earlier dangle.
std::unique_ptr<ShareMgr>& InstanceSlot() {
    static std::unique_ptr<ShareMgr> instance;
    return instance;
}
}  // namespace

ShareMgr& ShareMgr::Instance() {
    auto& slot = InstanceSlot();
    if (!slot) slot = std::make_unique<ShareMgr>();
    return *slot;
}

void ShareMgr::Reset() { InstanceSlot().reset(); }

bool ShareMgr::Allow() { return SdkAb::AllowGameFun() && !SdkAb::IsAuditMode(); }

void ShareMgr::CheckInit() {
    if (_isInit) return;
    // Set before the registrations, so a call that re-enters CheckInit during them returns at once
    // instead of registering twice.
    _isInit = true;
    _bridge = Mgr::Instance().getBridge();
    // One action serves both names, since either text can change Allow(). It captures this, so the
    // manager must outlive its use.
    _abListener = AbAction([this](bool isCache) { AbListener(isCache); });
    Mgr::Instance().AddAbListener("eid", _abListener);
    Mgr::Instance().AddAbListener("audit_mode", _abListener);
}

void ShareMgr::SetShareAppSwitch(bool open) {
    CheckInit();
    SdkLog::Log("Fission--SetShareAppSwitch:", BoolText(open));
    Mgr::Instance().SetKeyVal("ShareAppSwitch", open ? "true" : "false");
}

void ShareMgr::CheckShare() {
    CheckInit();
    SdkLog::Log("Fission--CheckShare");
    Mgr::Instance().On("CheckShare");
}

void ShareMgr::EnterShare(std::int32_t from) {
    CheckInit();
    SdkLog::Log("Fission--EnterShare:", from);
    Mgr::Instance().Jump("EnterShare", std::to_string(from));
}

void ShareMgr::setMainGameAndBaseWithdrawThreshold(std::int32_t mainGameID, double thresholdMoney, double money2Coin) {
    CheckInit();
    // ordered_json keeps insertion order, whereas plain json would sort money2Coin before
    // thresholdMoney. Values 5, 10 and 100 give
    // {"mainGameID":5,"thresholdMoney":10.0,"money2Coin":100.0}.
    nlohmann::ordered_json text;
    text["mainGameID"] = mainGameID;
    text["thresholdMoney"] = thresholdMoney;
    text["money2Coin"] = money2Coin;
    SdkLog::Log("Fission--setMainGameAndBaseWithdrawThreshold:", text.dump());
    Mgr::Instance().SetKeyVal("setMainGameAndBaseWithdrawThreshold", text.dump());
}

void ShareMgr::setFissionGameWithIDs(const std::vector<std::int32_t>& gameIDs) {
    CheckInit();
    nlohmann::ordered_json text;
    text["gameIDs"] = gameIDs;
    SdkLog::Log("Fission--setFissionGameWithIDs:", text.dump());
    Mgr::Instance().SetKeyVal("setFissionGameWithIDs", text.dump());
}

void ShareMgr::AddListener(ShareAction action) {
    CheckInit();
    SdkLog::Log("Fission--AddShareListener");
    if (!action) return;
    if (_shareCallbacks) {
        // A duplicate is ignored and gets no replay either.
        if (std::find(_shareCallbacks->begin(), _shareCallbacks->end(), action) != _shareCallbacks->end()) return;
        _shareCallbacks->push_back(action);
        // A later listener may have missed notifications, so it is given the cached state, icon
        // and reward, in that order.
        CallState(action);
        CallIcon(action);
        CallReward(action);
        return;
    }
    // The list exists before the native listener is registered, so a notification that arrives
    // during registration already finds it.
    _shareCallbacks.emplace();
    _shareCallbacks->push_back(std::move(action));
    _onShareCallback = ShareAction([this](ShareType t, std::int32_t rt, double rv, std::int32_t at, bool fo, bool co,
                                          double wb) { OnShareCallback(t, rt, rv, at, fo, co, wb); });
    Mgr::Instance().SetFissionListener(_onShareCallback);
}

void ShareMgr::RemoveListener(const ShareAction& action) {
    CheckInit();
    SdkLog::Log("Fission--RemoveShareListener");
    if (!_shareCallbacks) return;
    // The list object stays even when it becomes empty, so the next AddListener takes the replay
    // path and does not register the native listener again.
    if (auto it = std::find(_shareCallbacks->begin(), _shareCallbacks->end(), action); it != _shareCallbacks->end())
        _shareCallbacks->erase(it);
}

void ShareMgr::CallState(const ShareAction& action) const {
    if (!_stateChageCache) return;
    const StateChageCache& c = *_stateChageCache;
    // Allow() is evaluated at replay time rather than cached, so the flag follows the current
    // switches. The -1 values fill fields this kind does not carry.
    action(ShareType::StateChage, -1, -1.0, -1, c._fissionSwitchOpenCache && Allow(), c._crossSwitchOpenCache,
           c._withdrawBalanceCache);
}

void ShareMgr::CallIcon(const ShareAction& action) const {
    if (!_iconAnimCache) return;
    action(ShareType::IconAnim, -1, -1.0, _iconAnimCache->_animTypeCache, true, false, 0.0);
}

void ShareMgr::CallReward(const ShareAction& action) {
    if (!_rewardAnimCache || _rewardAnimCache->_hasCall) return;
    // Marked before the call, so a listener that adds another one from inside it does not replay
    // the same reward. One cached reward reaches one listener.
    _rewardAnimCache->_hasCall = true;
    action(ShareType::RewardAnim, _rewardAnimCache->_rewardTypeCache, _rewardAnimCache->_rewardVal, -1, true, false,
           0.0);
}

void ShareMgr::OnShareCallback(ShareType shareType, std::int32_t rewardType, double rewardVal, std::int32_t animType,
                               bool fissionSwitchOpen, bool crossSwitchOpen, double withdrawBalance) {
    switch (shareType) {
        case ShareType::RewardAnim:
            // A reward is kept only when nobody is there to receive it, and a newer one replaces
            // it. Reward (2, 1.5) with an empty list reaches the next added listener as type 2,
            // value 1.5. Icon and state are cached every time.
            if (!_shareCallbacks || _shareCallbacks->empty())
                _rewardAnimCache = RewardAnimCache{rewardType, rewardVal, false};
            break;
        case ShareType::IconAnim:
            _iconAnimCache = IconAnimCache{animType};
            break;
        case ShareType::StateChage:
            _stateChageCache = StateChageCache{fissionSwitchOpen, crossSwitchOpen, withdrawBalance};
            break;
    }
    const bool allow = Allow();
    // Refreshes the native side's switch on each notification, even when no listener is present.
    SetShareAppSwitch(allow);
    if (!_shareCallbacks) return;
    // Iterates over a copy because a listener may add or remove listeners, which would invalidate
    // iterators. One removed during the round is still called in it.
    const std::vector<ShareAction> snapshot = *_shareCallbacks;
    for (const ShareAction& listener : snapshot)
        listener(shareType, rewardType, rewardVal, animType, fissionSwitchOpen && allow, crossSwitchOpen,
                 withdrawBalance);
}

void ShareMgr::AbListener(bool) {
    // Without a cached state there is nothing to correct. Otherwise listeners get the last state
    // again, with the sharing flag recomputed from the new configuration.
    if (!_stateChageCache || !_shareCallbacks) return;
    const std::vector<ShareAction> snapshot = *_shareCallbacks;
    for (const ShareAction& listener : snapshot) CallState(listener);
}

}  // namespace sdk
