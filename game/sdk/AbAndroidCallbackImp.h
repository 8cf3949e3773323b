#pragma once
// AbAndroidCallbackImp: the listener of one remote-configuration name, a Java proxy of the
// "iab" interface. An answer for its own name is handed to Mgr's listeners on the main thread;
// an answer for another name does nothing. The latest object of each name is kept in _map.

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/JavaInvocationHandler.h"
#include "engine/JavaObject.h"
#include "sdk/IAbCallback.h"

namespace sdk {

class AbAndroidCallbackImp : public IAbCallback,
                             public engine::JavaInvocationHandler,
                             public std::enable_shared_from_this<AbAndroidCallbackImp> {
public:
    // A new object for `abName`, stored in _map in place of an earlier one.
    static std::shared_ptr<AbAndroidCallbackImp> Create(const std::string& abName, const std::string& interfaceName);

    explicit AbAndroidCallbackImp(std::string abName) : _abName(std::move(abName)) {}

    void OnAbSuccess(const std::string& abName, bool isCache) override;
    void Invoke(const std::string& method, const std::vector<engine::JavaValue>& args) override;

    const std::string _abName;
    std::atomic<bool> _isCache{false};
    engine::JavaObject javaObject;

    // Main thread only.
    static std::map<std::string, std::shared_ptr<AbAndroidCallbackImp>> _map;
};

}  // namespace sdk
