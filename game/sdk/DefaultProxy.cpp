#include "sdk/DefaultProxy.h"

#include <filesystem>
#include <system_error>

#include "engine/Behaviour.h"
#include "engine/Browser.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "sdk/Mgr.h"

namespace sdk {

AdPresenter* DefaultProxy::presenter = nullptr;

namespace {
std::string& Language() {
    static std::string language;
    return language;
}

AdsMode g_adsMode = AdsMode::Watch;

// The owner of the desktop's ad events in game time: an object of its own, made with the
// first ad. Its routines end with it (a new scene), as a phone's pending ad events end with
// the process.
class DesktopAdEvents : public engine::Behaviour {};
engine::Ref<DesktopAdEvents> g_events;

// Runs `fn` after `seconds` of game time (0: on the next frame), never inside the call;
// without a running game there are no frames, and it runs at once.
void Later(double seconds, std::function<void()> fn) {
    if (!engine::Runtime::HasCurrent()) {
        fn();
        return;
    }
    if (!g_events) g_events.Reset(engine::GameObject::Create("DesktopAds")->AddComponent<DesktopAdEvents>());
    g_events->StartDelay(seconds, std::move(fn));
}

// The native side's events, as the phone's bridge runs them on the main thread.
enum class Step { Show, Reward, Close, Fail, ClosedEarly };

// (A template, since the slots are the bridge's private type.)
template <class Slots>
void RunStep(const std::weak_ptr<Slots>& weak, std::int32_t position, Step step) {
    const std::shared_ptr<Slots> slots = weak.lock();
    if (!slots) return;  // the bridge has gone
    auto& slot = (*slots)[position];
    // Each callback runs at most once per request: taken out before it runs (it may ask again).
    const SdkCallback action = slot.action, failAction = slot.failAction;
    const bool isReward = slot.isReward;
    if (step != Step::Show) {
        slot.action = nullptr;
        slot.failAction = nullptr;
    }
    AdType type = AdType::AdShow;
    switch (step) {
        case Step::Show:
            break;
        case Step::Reward:
            if (isReward && action) action();
            type = AdType::AdReward;
            break;
        case Step::Close:
            if (!isReward && action) action();
            type = AdType::AdClose;
            break;
        case Step::Fail:
            if (failAction) failAction();
            type = AdType::AdFail;
            break;
        case Step::ClosedEarly:
            // A rewarded ad closed before its end: no reward, the failure path, then the close.
            if (failAction) failAction();
            type = AdType::AdClose;
            break;
    }
    Mgr::Instance().PostAdListener(position, type);
}
}  // namespace

void DefaultProxy::SetAdsMode(AdsMode mode) { g_adsMode = mode; }

AdsMode DefaultProxy::GetAdsMode() { return g_adsMode; }

bool DefaultProxy::HadCache(std::int32_t) { return g_adsMode != AdsMode::None; }

bool DefaultProxy::Load2ShowAd(std::int32_t position, const AdEvent*, SdkCallback sdkCallback) {
    const bool shown = FullScreen(position, std::move(sdkCallback));
    if (shown) ++fullAdTimes;
    return shown;
}

bool DefaultProxy::ShowOpenAd(std::int32_t position, const AdEvent*, SdkCallback sdkCallback) {
    return FullScreen(position, std::move(sdkCallback));
}

bool DefaultProxy::ShowAd(std::int32_t position, const AdEvent*, SdkCallback sdkCallback) {
    return FullScreen(position, std::move(sdkCallback));
}

void DefaultProxy::Load2ShowRewardAd(std::int32_t position, const AdEvent*, SdkCallback sdkCallback,
                                     SdkCallback sdkFailCallback) {
    Rewarded(position, std::move(sdkCallback), std::move(sdkFailCallback));
}

bool DefaultProxy::ShowRewardAd(std::int32_t position, const AdEvent*, SdkCallback sdkCallback,
                                SdkCallback sdkFailCallback) {
    return Rewarded(position, std::move(sdkCallback), std::move(sdkFailCallback));
}

bool DefaultProxy::FullScreen(std::int32_t position, SdkCallback sdkCallback) {
    const AdsMode mode = g_adsMode;
    // No ad loaded: nothing is shown and, as on a phone, no completion callback is kept.
    if (mode == AdsMode::None) return false;
    (*_adSlots)[position] = AdSlot{std::move(sdkCallback), nullptr, false};
    const std::weak_ptr<AdSlots> weak = _adSlots;
    const auto step = [weak, position](Step s) { return [weak, position, s] { RunStep(weak, position, s); }; };
    if (mode == AdsMode::Close) {
        Later(0.0, [weak, position] {
            RunStep(weak, position, Step::Show);
            RunStep(weak, position, Step::Close);
        });
        return true;
    }
    Later(0.0, step(Step::Show));
    // However it ends, a full-screen ad ends normally.
    const bool drawn = presenter && engine::Runtime::HasCurrent() &&
                       presenter->Present(AdKind::FullScreen, kFullScreenSeconds, mode == AdsMode::Player,
                                          [step](AdOutcome) { Later(0.0, step(Step::Close)); });
    if (!drawn) Later(kFullScreenSeconds, step(Step::Close));
    return true;
}

bool DefaultProxy::Rewarded(std::int32_t position, SdkCallback sdkCallback, SdkCallback sdkFailCallback) {
    const AdsMode mode = g_adsMode;
    (*_adSlots)[position] = AdSlot{std::move(sdkCallback), std::move(sdkFailCallback), true};
    const std::weak_ptr<AdSlots> weak = _adSlots;
    const auto step = [weak, position](Step s) { return [weak, position, s] { RunStep(weak, position, s); }; };
    const auto watched = [weak, position] {
        RunStep(weak, position, Step::Reward);
        RunStep(weak, position, Step::Close);
    };
    if (mode == AdsMode::None) {
        Later(0.0, step(Step::Fail));
        return false;
    }
    ++rewardAdTimes;
    if (mode == AdsMode::Close) {
        Later(0.0, [weak, position] {
            RunStep(weak, position, Step::Show);
            RunStep(weak, position, Step::ClosedEarly);
        });
        return true;
    }
    Later(0.0, step(Step::Show));
    const bool drawn = presenter && engine::Runtime::HasCurrent() &&
                       presenter->Present(AdKind::Rewarded, kRewardedSeconds, mode == AdsMode::Player,
                                          [watched, step](AdOutcome outcome) {
                                              if (outcome == AdOutcome::Watched)
                                                  Later(0.0, watched);
                                              else
                                                  Later(0.0, step(Step::ClosedEarly));
                                          });
    if (!drawn) Later(kRewardedSeconds, watched);
    return true;
}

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
