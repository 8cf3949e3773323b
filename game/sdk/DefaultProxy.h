#pragma once
// DefaultProxy: the desktop's bridge. It answers like EmptyProxy, but with logging and test
// mode on, remote switches that open the game's functions, the system language given on the
// command line, a share listener that it keeps and calls on "EnterShare", and the links
// (privacy policy, terms of use, contact) opened in the system's browser or mail program.
//
// Its ads behave as a phone's native side does (see AdsMode): an ad is shown, and its events
// (show, reward, close, failure) reach the game later, in game time, through the same
// callbacks and position listeners. The ad itself is drawn by the AdPresenter it is given;
// without one it plays unseen for as long as it would be shown.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "sdk/AdPresenter.h"
#include "sdk/LocalProxy.h"

namespace sdk {

// How the desktop's ads answer.
enum class AdsMode {
    Player,  // shown, and they wait for the player to watch and close them
    Watch,   // shown, and each ends by itself after its countdown (3 s rewarded, 2 s full-screen)
    Close,   // each is closed at once: no reward, the failure path
    None,    // no ad is ever available (no fill)
};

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

    // ---- ads
    // Seconds a rewarded and a full-screen ad run before they count as watched.
    static constexpr double kRewardedSeconds = 3.0;
    static constexpr double kFullScreenSeconds = 2.0;
    // For the whole process (main() sets it from --ads); Watch until set.
    static void SetAdsMode(AdsMode mode);
    static AdsMode GetAdsMode();
    // Who draws the ads (the screen layer's stand-in); null: ads play unseen.
    static AdPresenter* presenter;

    // Full-screen ads: true when shown; the callback runs when the ad is closed.
    bool Load2ShowAd(std::int32_t position, const AdEvent* adEvent, SdkCallback sdkCallback) override;
    bool ShowOpenAd(std::int32_t position, const AdEvent* adEvent, SdkCallback sdkCallback) override;
    bool ShowAd(std::int32_t position, const AdEvent* adEvent, SdkCallback sdkCallback) override;
    // Rewarded ads: the callback runs when one was watched to its end, the failure callback
    // when none could be shown or it was closed before its end.
    void Load2ShowRewardAd(std::int32_t position, const AdEvent* adEvent, SdkCallback sdkCallback,
                           SdkCallback sdkFailCallback) override;
    bool ShowRewardAd(std::int32_t position, const AdEvent* adEvent, SdkCallback sdkCallback,
                      SdkCallback sdkFailCallback) override;
    // False with no ads available (AdsMode::None).
    bool HadCache(std::int32_t position) override;

    ShareAction _shareAction;

protected:
    std::string TestConfigText() const override;
    const nlohmann::ordered_json& TestJson() const override { return _testJson(); }
    std::string TestJsonText() const override;
    std::string SystemLanguage() const override;

private:
    // The callbacks of the last request of each position, as a phone's native side keeps
    // them; shared with the delayed events, which find it gone once the bridge is.
    struct AdSlot {
        SdkCallback action, failAction;
        bool isReward = false;
    };
    using AdSlots = std::map<std::int32_t, AdSlot>;

    bool FullScreen(std::int32_t position, SdkCallback sdkCallback);
    bool Rewarded(std::int32_t position, SdkCallback sdkCallback, SdkCallback sdkFailCallback);

    std::shared_ptr<AdSlots> _adSlots = std::make_shared<AdSlots>();
};

}  // namespace sdk
