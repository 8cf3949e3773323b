#pragma once
// AdAndroidCallbackImp: the ad callback object of one position, a Java proxy of the "iad"
// interface. Events arrive on native threads: a foreign position is dropped, the event's type
// is stored and its step queued on the main thread, where the request's callbacks run (each
// at most once per request) and the position's listeners hear of the event.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/JavaInvocationHandler.h"
#include "engine/JavaObject.h"
#include "sdk/IAdCallback.h"
#include "sdk/SdkTypes.h"

namespace sdk {

class AdAndroidCallbackImp : public IAdCallback,
                             public engine::JavaInvocationHandler,
                             public std::enable_shared_from_this<AdAndroidCallbackImp> {
public:
    // A new object for `position` whose Java side implements `interfaceName`.
    static std::shared_ptr<AdAndroidCallbackImp> Create(std::int32_t position, const std::string& interfaceName);

    explicit AdAndroidCallbackImp(std::int32_t position) : Position(position) {}

    void OnRewarded(std::int32_t position) override;
    void OnAdClosed(std::int32_t position) override;
    void OnAdFail(std::int32_t position) override;
    void OnAdClick(std::int32_t position) override;
    void OnAdShow(std::int32_t position) override;

    void Invoke(const std::string& method, const std::vector<engine::JavaValue>& args) override;

    // Touched on the main thread only.
    SdkCallback Action;
    SdkCallback FailAction;
    bool IsReward = false;
    const std::int32_t Position;
    // The Java object handed to the native side.
    engine::JavaObject javaObject;

    AdType adType() const { return static_cast<AdType>(_adType.load()); }

private:
    enum class Step { Reward, Close, Fail, Inform };
    void Event(std::int32_t position, const char* name, AdType type, Step step);
    void RunStep(Step step);

    std::atomic<std::int32_t> _adType{static_cast<std::int32_t>(AdType::AdShow)};
};

}  // namespace sdk
