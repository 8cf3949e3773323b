#include "sdk/DefaultProxy.h"

#include <filesystem>
#include <system_error>

#include "engine/Browser.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"

namespace sdk {

namespace {
std::string& Language() {
    static std::string language;
    return language;
}
}  // namespace

const nlohmann::ordered_json& DefaultProxy::_testJson() {
    static const nlohmann::ordered_json json = [] {
        nlohmann::ordered_json j;
        j["fun_rate_switch"] = 1;
        j["lucky_gold_switch"] = 2;
        j["audit_mode_switch"] = 2;
        j["lucky_gift_switch"] = 1;
        j["game_gold_switch"] = 1;
        return j;
    }();
    return json;
}

std::string DefaultProxy::TestJsonText() const {
    static const std::string text = _testJson().dump(4);  // the switches never change
    return text;
}

void DefaultProxy::SetSystemLanguage(std::string code) { Language() = std::move(code); }

std::string DefaultProxy::SystemLanguage() const { return Language().empty() ? std::string("en") : Language(); }

std::string DefaultProxy::TestConfigText() const {
    nlohmann::ordered_json config;
    config["log"] = true;
    config["testmode"] = true;
    config["adtest"] = true;
    return config.dump(4);
}

void DefaultProxy::SetFissionListener(ShareAction action) {
    _shareAction = action;
    if (action) action(ShareType::StateChage, -1, -1.0, -1, true, false, 10.0);
}

std::string DefaultProxy::JumpAddress(const std::string& key, const std::string& url) {
    const auto page = [&](const char* file) -> std::string {
        if (!url.empty()) return url;
        if (!engine::Runtime::HasCurrent()) return {};
        const auto found = engine::Resources::Current().FindAssetFile(std::string("StreamingAssets/Legal/") + file);
        if (!found) {
            engine::Log::Error("SDK>>>> no page StreamingAssets/Legal/", file);
            return {};
        }
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(*found, error);
        return "file://" + (error ? *found : absolute).generic_string();
    };
    if (key == "PrivacyCenter") return page("PrivacyPolicy.html");
    if (key == "TermsUseCenter") return page("TermsOfUse.html");
    if (key == "Email") {
        if (url.empty()) return std::string("mailto:") + kContactAddress;
        return url.rfind("mailto:", 0) == 0 ? url : "mailto:" + url;
    }
    return {};
}

void DefaultProxy::Jump(const std::string& key, const std::string& url) {
    if (key == "EnterShare" && _shareAction) _shareAction(ShareType::RewardAnim, 2, 0.0, 1, true, true, 10.0);
    // The desktop is its own native side for the links: its pages ship with the game.
    if (const std::string address = JumpAddress(key, url); !address.empty()) engine::Browser::Open(address);
}

}  // namespace sdk
