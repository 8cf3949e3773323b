#pragma once
// EmptyProxy: the bridge used when the native SDK cannot be reached. Ads report success at
// once, every remote switch answers 0, logging and test mode stay off.

#include <memory>

#include "sdk/LocalProxy.h"

namespace sdk {

class EmptyProxy : public LocalProxy {
public:
    static std::unique_ptr<EmptyProxy> Create() { return std::make_unique<EmptyProxy>(); }

    EmptyProxy();

    nlohmann::ordered_json _testJson;

protected:
    std::string TestConfigText() const override;
    const nlohmann::ordered_json& TestJson() const override { return _testJson; }
};

}  // namespace sdk
