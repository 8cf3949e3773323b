#pragma once
// ShareAndroidCallbackImpl: referral notifications, a Java proxy of the "ishare" interface.
// Each call stores its values; the share action then runs on the main thread with the kind of
// the call and the last value of every field (0/false before any).

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/JavaInvocationHandler.h"
#include "engine/JavaObject.h"
#include "sdk/IShareCallback.h"
#include "sdk/SdkTypes.h"

namespace sdk {

class ShareAndroidCallbackImpl : public IShareCallback, public engine::JavaInvocationHandler {
public:
    static std::shared_ptr<ShareAndroidCallbackImpl> Create(ShareAction action, const std::string& interfaceName);

    explicit ShareAndroidCallbackImpl(ShareAction action) : _shareAction(std::move(action)) {}

    void ShowFissionRewardAnimation(std::int32_t rewardType, double rewardVal) override;
    void ShowIconAnimation(std::int32_t animType) override;
    void OnFissionSwitchStateChange(bool fissionSwitchOpen, bool crossSwitchOpen, double withdrawBalance) override;
    void Invoke(const std::string& method, const std::vector<engine::JavaValue>& args) override;

    const ShareAction _shareAction;
    engine::JavaObject javaObject;

private:
    // Queues the action with the values as they are now. Called with _lock held.
    void Queue(ShareType kind);

    std::mutex _lock;
    std::int32_t _rewardType = 0;
    double _rewardVal = 0.0;
    std::int32_t _animType = 0;
    bool _fissionSwitchOpen = false;
    bool _crossSwitchOpen = false;
    double _withdrawBalance = 0.0;
};

}  // namespace sdk
