/*
 * Carries a remote-configuration answer from Java to Mgr's listeners. Create ties an object to its
 * Java proxy and files it in _map; Invoke checks each call's method and argument types, and
 * OnAbSuccess queues the post for the main thread.
 */
#include "sdk/AbAndroidCallbackImp.h"

#include <stdexcept>

#include "sdk/Loom.h"
#include "sdk/Mgr.h"

namespace sdk {

std::map<std::string, std::shared_ptr<AbAndroidCallbackImp>> AbAndroidCallbackImp::_map;

std::shared_ptr<AbAndroidCallbackImp> AbAndroidCallbackImp::Create(const std::string& abName,
                                                                   const std::string& interfaceName) {
    auto imp = std::make_shared<AbAndroidCallbackImp>(abName);
    imp->javaObject = engine::JavaObject::Proxy(interfaceName, imp);
    _map[abName] = imp;
    return imp;
}

void AbAndroidCallbackImp::OnAbSuccess(const std::string& abName, bool isCache) {
    _isCache = isCache;
    if (abName != _abName) return;
    // The queued task holds its own reference, so the object lives until the task has run even if
    // Create replaces its _map entry first.
    auto self = shared_from_this();
    Loom::QueueOnMainThread([self] { Mgr::Instance().PostAbListener(self->_abName, self->_isCache.load()); });
}

void AbAndroidCallbackImp::Invoke(const std::string& method, const std::vector<engine::JavaValue>& args) {
    const auto* name = args.size() == 2 ? std::get_if<std::string>(&args[0]) : nullptr;
    const auto* isCache = args.size() == 2 ? std::get_if<bool>(&args[1]) : nullptr;
    if (method != "OnAbSuccess" || !name || !isCache)
        throw std::invalid_argument("remote configuration callback: no method " + method + " with these arguments");
    OnAbSuccess(*name, *isCache);
}

}  // namespace sdk
