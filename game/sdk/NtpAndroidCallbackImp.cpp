/*
 * Passes the network-time event from the Java proxy to the main thread: Invoke checks the method
 * name, then OnNtpGet queues the action.
 */
#include "sdk/NtpAndroidCallbackImp.h"

#include <stdexcept>

#include "sdk/Loom.h"

namespace sdk {

std::shared_ptr<NtpAndroidCallbackImp> NtpAndroidCallbackImp::Create(SdkCallback action,
                                                                     const std::string& interfaceName) {
    auto imp = std::make_shared<NtpAndroidCallbackImp>(std::move(action));
    // The proxy needs the shared_ptr, which does not exist yet in the constructor, so it is made
    // here.
    imp->javaObject = engine::JavaObject::Proxy(interfaceName, imp);
    return imp;
}

void NtpAndroidCallbackImp::OnNtpGet() {
    if (!_action) return;
    Loom::QueueOnMainThread([action = _action] { action(); });
}

void NtpAndroidCallbackImp::Invoke(const std::string& method, const std::vector<engine::JavaValue>& args) {
    if (method != "OnNtpGet" || !args.empty()) throw std::invalid_argument("network time callback: no method " + method);
    OnNtpGet();
}

}  // namespace sdk
