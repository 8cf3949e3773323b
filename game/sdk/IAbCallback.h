#pragma once
// IAbCallback: a remote configuration arrived (isCache: from the native side's cache).

#include <string>

namespace sdk {

class IAbCallback {
public:
    virtual ~IAbCallback() = default;
    virtual void OnAbSuccess(const std::string& abName, bool isCache) = 0;
};

}  // namespace sdk
