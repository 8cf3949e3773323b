/*
 * Stands between the game and the SDK layer: it starts crash reporting and the SDK, runs the
 * loading tween and forwards requests to Sdk, SdkAb, SdkTrack, AdsManager and ShareMgr. OnGameInit
 * starts the SDK, whose readiness OnGameEnter then polls while the bar fills. The state kept here
 * is _loadTween, which OnGameEnter replaces and Reset clears.
 */
#include "sdk/SDKManager.h"

#include <cmath>

#include "engine/CrashReporter.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "sdk/Mgr.h"
#include "sdk/Sdk.h"
#include "sdk/SdkTrack.h"
#include "sdk/ShareMgr.h"

#ifndef BOXPAINT_CRASH_APP_ID
#error "BOXPAINT_CRASH_APP_ID (the crash reporter's application identifier) comes from the build settings"
#endif

namespace sdk {

engine::TweenRef SDKManager::_loadTween;

std::string SDKManager::VorpaId() { return BOXPAINT_CRASH_APP_ID; }

// Read anew at each call: AddAbListener and RemoveAbListener must see the same key, or the removal
// looks under another name.
std::string SDKManager::ServerIdKey() { return AdsManager::ads ? AdsManager::ads->serverIdKey : std::string(); }

void SDKManager::OnGameInit() {
    const std::string id = VorpaId();
    // A missing identifier is only logged; start-up goes on with the empty id.
    if (id.empty())
        engine::Log::Error(
            "SDK>>>>VorpaId未填写,请前往SDKManager填写<color=yellow>▄︻┻┳═一</color><color=black>******"
            "</color><color=red> ☆（>○<）</color>");
    // The reporter starts before the SDK, so that errors raised while the SDK starts can already
    // be caught.
    engine::CrashReporter::Start(id);
    engine::CrashReporter::EnableUncaughtErrorHandler();
    Sdk::OnGameInit();
    AdsManager::InitOpenAds();
}

void SDKManager::OnGameEnter(engine::Image* progress, std::function<void()> callback, engine::Text* progressText) {
    // The bar may be destroyed while it fills (the loading screen closed early): the tween
    // then runs on, so that loading still completes.
    auto bar = std::make_shared<engine::Ref<engine::Image>>(progress);
    auto label = std::make_shared<engine::Ref<engine::Text>>(progressText);
    // The shared amount links the tween's getter and setter with the label: all copies of the
    // lambdas use the same float. A null progress starts it at 0.
    auto amount = std::make_shared<float>(progress ? progress->fillAmount : 0.0f);
    auto showPercent = [label, amount] {
        // The cast truncates: 0.456 shows "45 %", and "100 %" appears only when the amount reaches
        // 1.
        if (engine::Text* text = label->Get()) text->SetText(std::to_string(static_cast<int>(*amount * 100.0f)) + " %");
    };
    // Ends an earlier fill, so that two tweens do not run towards completion side by side.
    _loadTween.Kill();
    _loadTween = engine::Tweens::To<float>([amount] { return *amount; },
                                           [bar, amount](const float& v) {
                                               *amount = v;
                                               if (engine::Image* image = bar->Get()) image->SetFillAmount(v);
                                           },
                                           1.0f, 15.0f);
    _loadTween.SetEase(engine::Ease::Linear)
        .OnUpdate([showPercent] {
            showPercent();
            // Asked at each step. If the SDK is ready 5 s into a fill from 0, a third is done and
            // the remaining 10 s take about 2.9 s, so loading ends near 7.9 s. If it never gets
            // ready, the tween still completes after 15 s.
            if (IsSdkReady()) _loadTween.SetTimeScale(3.5f);
        })
        .OnComplete([showPercent, callback = std::move(callback)] {
            showPercent();
            if (callback) callback();
            AdsManager::Init();
            AdsManager::ShowOpenAd(nullptr);
            Sdk::OnGameEnter();
        });
    // The label keeps the caller's text ("0%") until the first step writes "0 %".
}

bool SDKManager::IsSdkReady() { return Sdk::IsSdkReady(); }

void SDKManager::AddAbListener(AbAction action) { SdkAb::AddAbListener(ServerIdKey(), std::move(action)); }

void SDKManager::RemoveAbListener(const AbAction& action) { SdkAb::RemoveAbListener(ServerIdKey(), action); }

void SDKManager::Commit(int src, const std::string& name, const std::optional<std::string>& value1,
                        const std::optional<std::string>& value2, const KeyValues& param) {
    // The log text shows an absent value as empty brackets, while the event below receives the
    // optionals themselves.
    std::string text = std::string(src == 512 ? "SDK>>>>发送512埋点事件:" : "SDK>>>>发送513埋点事件:") + name +
                       "  ***参数1:[" + value1.value_or("") + "]  ***参数2:[" + value2.value_or("") + "]";
    for (const auto& [key, value] : param) text += "\n额外参数Key:" + key + "***额外参数Value:" + value;
    // Each src other than 512 takes the 513 path; the two callers pass 512 or 513.
    Track event = src == 512 ? SdkTrack::Track512(name, value1, value2) : SdkTrack::Track513(name, value1, value2);
    for (const auto& [key, value] : param) event.Put(key, value);
    event.Commit();
    engine::Log::Info("SDK>>>>", text);
}

void SDKManager::Track512Commit(const std::string& name, const std::optional<std::string>& value1,
                                const std::optional<std::string>& value2, const KeyValues& param) {
    Commit(512, name, value1, value2, param);
}

void SDKManager::Track513Commit(const std::string& name, const std::optional<std::string>& value1,
                                const std::optional<std::string>& value2, const KeyValues& param) {
    // Written at each 513 call, to remind the caller to confirm that the event is meant to be a
    // 513 and not a 512.
    engine::Log::Info(
        "<color=green>SDK>>>>513事件为特殊事件，请确认文档中是否有标明此埋点为513，否则需要改为调用512</color>");
    Commit(513, name, value1, value2, param);
}

bool SDKManager::IsUpdateUser() { return Sdk::IsUpdateUser(); }
void SDKManager::Jump2Email(const std::string& email) { Sdk::Jump2Email(email); }
void SDKManager::Jump2PrivacyCenter(const std::string& url) { Sdk::Jump2PrivacyCenter(url); }
void SDKManager::Jump2TermsUse(const std::string& url) { Sdk::Jump2TermsUse(url); }
void SDKManager::Jump2GpMark() { Sdk::Jump2GpMark(); }
void SDKManager::Jump2FbPage() { Sdk::Jump2FbPage(); }

void SDKManager::CheckShare() { ShareMgr::Instance().CheckShare(); }
void SDKManager::EnterShare(std::int32_t from) { ShareMgr::Instance().EnterShare(from); }
void SDKManager::SetShareAppSwitch(bool open) { ShareMgr::Instance().SetShareAppSwitch(open); }
void SDKManager::AddShareListener(ShareAction action) { ShareMgr::Instance().AddListener(std::move(action)); }
void SDKManager::RemoveShareListener(const ShareAction& action) { ShareMgr::Instance().RemoveListener(action); }

void SDKManager::Reset() {
    _loadTween.Kill();
    // The handle is replaced too, so LoadTween no longer gives out the killed tween.
    _loadTween = engine::TweenRef();
}

}  // namespace sdk
