/*
 * Fills the switch object once at construction and builds the configuration text anew for each
 * request; LocalProxy::GetString hands both out as JSON text.
 */
#include "sdk/EmptyProxy.h"

namespace sdk {

EmptyProxy::EmptyProxy() {
    _testJson["fun_rate_switch"] = 0;
    _testJson["lucky_gold_switch"] = 0;
    _testJson["audit_mode_switch"] = 0;
    _testJson["lucky_gift_switch"] = 0;
    _testJson["game_gold_switch"] = 0;
}

std::string EmptyProxy::TestConfigText() const {
    nlohmann::ordered_json config;
    config["log"] = false;
    config["testmode"] = false;
    config["adtest"] = false;
    return config.dump(4);
}

}  // namespace sdk
