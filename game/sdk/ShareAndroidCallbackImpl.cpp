/*
 * Receives referral notifications from Java and passes them to one share action on the main
 * thread. Invoke checks the method name and arguments, the matching typed method stores its values
 * under the lock, and Queue posts a snapshot of all the fields through Loom.
 */
#include "sdk/ShareAndroidCallbackImpl.h"

#include <stdexcept>

#include "sdk/Loom.h"

namespace sdk {

std::shared_ptr<ShareAndroidCallbackImpl> ShareAndroidCallbackImpl::Create(ShareAction action,
                                                                           const std::string& interfaceName) {
    auto imp = std::make_shared<ShareAndroidCallbackImpl>(std::move(action));
    // The proxy needs a shared_ptr to its handler, which does not exist inside the constructor,
    // hence this second step.
    imp->javaObject = engine::JavaObject::Proxy(interfaceName, imp);
    return imp;
}

void ShareAndroidCallbackImpl::ShowFissionRewardAnimation(std::int32_t rewardType, double rewardVal) {
    // Held across both the store and the queueing, so a concurrent call cannot mix its values into
    // this snapshot.
    std::lock_guard lock(_lock);
    _rewardType = rewardType;
    _rewardVal = rewardVal;
    Queue(ShareType::RewardAnim);
}

void ShareAndroidCallbackImpl::ShowIconAnimation(std::int32_t animType) {
    std::lock_guard lock(_lock);
    _animType = animType;
    Queue(ShareType::IconAnim);
}

void ShareAndroidCallbackImpl::OnFissionSwitchStateChange(bool fissionSwitchOpen, bool crossSwitchOpen,
                                                          double withdrawBalance) {
    std::lock_guard lock(_lock);
    _fissionSwitchOpen = fissionSwitchOpen;
    _crossSwitchOpen = crossSwitchOpen;
    _withdrawBalance = withdrawBalance;
    Queue(ShareType::StateChage);
}

void ShareAndroidCallbackImpl::Queue(ShareType kind) {
    if (!_shareAction) return;
    // Captures copies, so the task needs neither this object nor the lock when it runs. After
    // reward (3, 0.5), an icon call with 7 queues IconAnim with 3, 0.5 and 7.
    Loom::QueueOnMainThread([action = _shareAction, kind, rewardType = _rewardType, rewardVal = _rewardVal,
                             animType = _animType, fission = _fissionSwitchOpen, cross = _crossSwitchOpen,
                             balance = _withdrawBalance] {
        action(kind, rewardType, rewardVal, animType, fission, cross, balance);
    });
}

void ShareAndroidCallbackImpl::Invoke(const std::string& method, const std::vector<engine::JavaValue>& args) {
    // The pointer parameter only names the wanted type and is never read. The match is exact: an
    // int32 where a double is expected throws.
    auto arg = [&]<class T>(std::size_t i, T*) -> T {
        if (i >= args.size() || !std::holds_alternative<T>(args[i]))
            throw std::invalid_argument("share callback " + method + ": unexpected arguments");
        return std::get<T>(args[i]);
    };
    // Arguments are extracted before the typed method takes the lock, so a mismatch throws with
    // the stored fields unchanged.
    if (method == "ShowFissionRewardAnimation" && args.size() == 2)
        ShowFissionRewardAnimation(arg(0, static_cast<std::int32_t*>(nullptr)), arg(1, static_cast<double*>(nullptr)));
    else if (method == "ShowIconAnimation" && args.size() == 1)
        ShowIconAnimation(arg(0, static_cast<std::int32_t*>(nullptr)));
    else if (method == "OnFissionSwitchStateChange" && args.size() == 3)
        OnFissionSwitchStateChange(arg(0, static_cast<bool*>(nullptr)), arg(1, static_cast<bool*>(nullptr)),
                                   arg(2, static_cast<double*>(nullptr)));
    else
        throw std::invalid_argument("share callback has no method " + method + " with " +
                                    std::to_string(args.size()) + " arguments");
}

}  // namespace sdk
