#pragma once
// DefaultProxy: the desktop's bridge. It answers like EmptyProxy, but with logging and test
// mode on, remote switches that open the game's functions, the system language given on the
// command line, a share listener that it keeps and calls on "EnterShare", and the links
// (privacy policy, terms of use, contact) opened in the system's browser or mail program.

#include <memory>
#include <string>

#include "sdk/LocalProxy.h"

namespace sdk {

class DefaultProxy : public LocalProxy {
public:
    static std::unique_ptr<DefaultProxy> Create() { return std::make_unique<DefaultProxy>(); }

    // {"fun_rate_switch":1,"lucky_gold_switch":2,"audit_mode_switch":2,"lucky_gift_switch":1,"game_gold_switch":1}
    static const nlohmann::ordered_json& _testJson();
    // The language answered for "SysLanguageCode" ("en" when empty).
    static void SetSystemLanguage(std::string code);

    // The game's contact address, for "Email" without one.
    static constexpr const char* kContactAddress = "support@boxpaint.example";
    // What the desktop opens for a jump: "PrivacyCenter" and "TermsUseCenter" the game's own
    // pages in the packaged data folder (as file:// addresses) unless an address is given,
    // "Email" a mailto: address; "" for keys that open nothing.
    static std::string JumpAddress(const std::string& key, const std::string& url);
    // Opens the address of JumpAddress through the engine's browser service; "EnterShare"
    // plays the share listener's reward animation.
    void Jump(const std::string& key, const std::string& url) override;
    void SetFissionListener(ShareAction action) override;

    ShareAction _shareAction;

protected:
    std::string TestConfigText() const override;
    const nlohmann::ordered_json& TestJson() const override { return _testJson(); }
    std::string TestJsonText() const override;
    std::string SystemLanguage() const override;
};

}  // namespace sdk
