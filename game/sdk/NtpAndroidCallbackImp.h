#pragma once
// NtpAndroidCallbackImp: waits for the network time, a Java proxy of the "intp" interface; its
// action runs on the main thread once the native side reports the time.

#include <memory>
#include <string>
#include <vector>

#include "engine/JavaInvocationHandler.h"
#include "engine/JavaObject.h"
#include "sdk/INtpCallback.h"
#include "sdk/SdkTypes.h"

namespace sdk {

class NtpAndroidCallbackImp : public INtpCallback, public engine::JavaInvocationHandler {
public:
    static std::shared_ptr<NtpAndroidCallbackImp> Create(SdkCallback action, const std::string& interfaceName);

    explicit NtpAndroidCallbackImp(SdkCallback action) : _action(std::move(action)) {}

    void OnNtpGet() override;
    void Invoke(const std::string& method, const std::vector<engine::JavaValue>& args) override;

    const SdkCallback _action;
    engine::JavaObject javaObject;
};

}  // namespace sdk
