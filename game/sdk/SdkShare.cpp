/*
 * Sends the current sharing permission ahead of each referral request, then passes the request to
 * ShareMgr. Adding or removing a listener goes straight through without it.
 */
#include "sdk/SdkShare.h"

#include "sdk/SdkAb.h"
#include "sdk/ShareMgr.h"

namespace sdk {

namespace {
// Computed anew per request, so a remote switch that changed since the last one is already
// reflected when the request itself goes out.
void TellSwitch() { ShareMgr::Instance().SetShareAppSwitch(SdkAb::AllowGameFun() && !SdkAb::IsAuditMode()); }
}  // namespace

void SdkShare::CheckShare() {
    TellSwitch();
    ShareMgr::Instance().CheckShare();
}

void SdkShare::EnterShare(std::int32_t from) {
    TellSwitch();
    ShareMgr::Instance().EnterShare(from);
}

void SdkShare::setMainGameAndBaseWithdrawThreshold(std::int32_t mainGameID, double thresholdMoney, double money2Coin) {
    TellSwitch();
    ShareMgr::Instance().setMainGameAndBaseWithdrawThreshold(mainGameID, thresholdMoney, money2Coin);
}

void SdkShare::setFissionGameWithIDs(const std::vector<std::int32_t>& gameIDs) {
    TellSwitch();
    ShareMgr::Instance().setFissionGameWithIDs(gameIDs);
}

void SdkShare::AddListener(ShareAction action) { ShareMgr::Instance().AddListener(std::move(action)); }

void SdkShare::RemoveListener(const ShareAction& action) { ShareMgr::Instance().RemoveListener(action); }

}  // namespace sdk
