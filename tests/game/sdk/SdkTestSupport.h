#pragma once
// Shared fixtures of the SDK tests: a fresh runtime with its own data folder and the real
// packaged assets, the SDK layer reset, an injected clock, and ScriptedBridge, a bridge whose
// answers a test sets and which delivers ad, remote-configuration and network-time callbacks
// from another thread through Loom, as a phone's native side does.

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/LocalStorage.h"
#include "core/Util.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "sdk/IBridge.h"
#include "sdk/Loom.h"
#include "sdk/Mgr.h"
#include "sdk/SdkState.h"

namespace sdktest {

// A temporary folder removed with the object.
class TempDir {
public:
    TempDir() {
        static std::atomic<int> counter{0};
        m_path = std::filesystem::temp_directory_path() /
                 ("boxpaint-sdk-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

inline std::filesystem::path SourceAssets() {
    return std::filesystem::path(BOXPAINT_TEST_DATA) / ".." / ".." / "assets";
}

// Lines of the engine log (kept last 50) that contain `text`.
inline int CountLog(const std::string& text) {
    int n = 0;
    for (const std::string& line : engine::Log::LastLines())
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

class ScriptedBridge : public sdk::IBridge {
public:
    struct AdSlot {
        sdk::SdkCallback action, failAction;
        bool isReward = false;
        std::atomic<int> adType{0};
    };

    // ---- answers a test sets
    std::map<std::string, bool> is{{"LoadingReady", true}, {"NetworkOk", true}, {"AllowGameFun", true}};
    std::map<std::string, std::string> abContent;  // configuration name -> JSON text
    std::map<std::string, std::string> strings;    // other GetString keys
    std::map<std::string, std::int32_t> ints;      // GetInt keys; absent: 0
    std::map<std::int32_t, bool> hadCache;         // absent: true
    bool showResult = true;                        // Load2ShowAd, ShowAd, ShowOpenAd, ShowRewardAd

    // ---- what the game did
    std::vector<std::string> calls;
    struct Tracked {
        std::int32_t src;
        std::string name, expands;
    };
    std::vector<Tracked> tracked;
    std::map<std::string, std::string> keyVals;

    void On(const std::string& key) override { calls.push_back("On:" + key); }
    void LoadAd(std::int32_t p) override { calls.push_back("LoadAd:" + std::to_string(p)); }
    bool Load2ShowAd(std::int32_t p, const sdk::AdEvent* e, sdk::SdkCallback cb) override {
        return Interstitial("Load2ShowAd", p, e, std::move(cb));
    }
    void LoadRewardAd(std::int32_t p) override { calls.push_back("LoadRewardAd:" + std::to_string(p)); }
    void Load2ShowRewardAd(std::int32_t p, const sdk::AdEvent* e, sdk::SdkCallback cb, sdk::SdkCallback fail) override {
        Reward("Load2ShowRewardAd", p, e, std::move(cb), std::move(fail));
    }
    bool ShowOpenAd(std::int32_t p, const sdk::AdEvent* e, sdk::SdkCallback cb) override {
        return Interstitial("ShowOpenAd", p, e, std::move(cb));
    }
    bool ShowAd(std::int32_t p, const sdk::AdEvent* e, sdk::SdkCallback cb) override {
        return Interstitial("ShowAd", p, e, std::move(cb));
    }
    bool ShowRewardAd(std::int32_t p, const sdk::AdEvent* e, sdk::SdkCallback cb, sdk::SdkCallback fail) override {
        Reward("ShowRewardAd", p, e, std::move(cb), std::move(fail));
        return showResult;
    }
    void Load2ShowBanner(std::int32_t p, const sdk::AdEvent*) override {
        calls.push_back("Load2ShowBanner:" + std::to_string(p));
    }
    void SetBannerVisible(bool v) override { calls.push_back(std::string("SetBannerVisible:") + (v ? "1" : "0")); }
    bool HadCache(std::int32_t p) override {
        auto it = hadCache.find(p);
        return it == hadCache.end() || it->second;
    }
    void AdPageShow(std::int32_t p, const sdk::AdEvent* e) override {
        calls.push_back("AdPageShow:" + std::to_string(p) + ":" + (e ? e->ToString() : ""));
    }
    void AdPageClick(std::int32_t p, const sdk::AdEvent* e) override {
        calls.push_back("AdPageClick:" + std::to_string(p) + ":" + (e ? e->ToString() : ""));
    }
    void AddAdListener(std::int32_t p, sdk::AdAction) override {
        calls.push_back("AddAdListener:" + std::to_string(p));
        Slot(p);
    }
    void PostAbRequest(const std::string& n) override { calls.push_back("PostAbRequest:" + n); }
    void AddAbListener(const std::string& n, sdk::AbAction) override { calls.push_back("AddAbListener:" + n); }
    void RemoveAbListener(const std::string& n) override { calls.push_back("RemoveAbListener:" + n); }
    void AddNtpListener(sdk::SdkCallback action) override {
        calls.push_back("AddNtpListener");
        ntp = std::move(action);
    }
    void Track(std::int32_t src, const std::string& name, const std::string& expands) override {
        tracked.push_back({src, name, expands});
    }
    void Jump(const std::string& k, const std::string& u) override { calls.push_back("Jump:" + k + ":" + u); }
    bool Is(const std::string& key) override {
        auto it = is.find(key);
        return it != is.end() && it->second;
    }
    std::string GetString(const std::string& key, const std::string& str) override {
        if (key == "AbContent") {
            auto it = abContent.find(str);
            return it == abContent.end() ? std::string() : it->second;
        }
        auto it = strings.find(key);
        return it == strings.end() ? std::string() : it->second;
    }
    std::int32_t GetInt(const std::string& key) override {
        const auto it = ints.find(key);
        return it == ints.end() ? 0 : it->second;
    }
    std::int64_t GetLong(const std::string&) override { return 0; }
    void SetKeyVal(const std::string& k, const std::string& v) override { keyVals[k] = v; }
    void SetObject(const std::string&, const std::string&) override {}
    void SetFissionListener(sdk::ShareAction a) override { share = std::move(a); }
    void IOS_SetIsHideIdfaReward(std::function<bool()>) override {}
    void IOS_SetIdfaRewardCallback(sdk::SdkCallback) override {}
    void IOS_SetIDFACallback(sdk::SdkCallback) override {}
    void IOS_SetAddTipsCallback(sdk::SdkCallback) override {}
    void IOS_SetAudioAction(sdk::SdkCallback, sdk::SdkCallback) override {}

    // ---- the native side answering, from its own thread
    // An ad event for a position: stored on the native thread, the matching step queued onto
    // the main thread, where the position's callbacks run and its listeners hear the event.
    void DeliverAd(std::int32_t position, sdk::AdType type) {
        std::shared_ptr<AdSlot> slot = Slot(position);
        OnNativeThread([slot, position, type] {
            slot->adType = static_cast<int>(type);
            sdk::Loom::QueueOnMainThread([slot, position, type] { RunAdStep(*slot, position, type); });
        });
    }
    // A remote configuration arrived for `name`.
    void DeliverAb(const std::string& name, bool isCache) {
        OnNativeThread([name, isCache] {
            sdk::Loom::QueueOnMainThread([name, isCache] { sdk::Mgr::Instance().PostAbListener(name, isCache); });
        });
    }
    void DeliverNtp() {
        sdk::SdkCallback action = ntp;
        OnNativeThread([action] {
            if (action) sdk::Loom::QueueOnMainThread([action] { action(); });
        });
    }

    sdk::SdkCallback ntp;
    sdk::ShareAction share;
    // Threads that ran main-thread steps (to check they ran on the main thread).
    static std::thread::id& StepThread() {
        static std::thread::id id;
        return id;
    }

private:
    std::shared_ptr<AdSlot> Slot(std::int32_t p) {
        auto& s = m_slots[p];
        if (!s) s = std::make_shared<AdSlot>();
        return s;
    }
    bool Interstitial(const char* call, std::int32_t p, const sdk::AdEvent* e, sdk::SdkCallback cb) {
        calls.push_back(std::string(call) + ":" + std::to_string(p) + ":" + (e ? e->ToString() : ""));
        auto slot = Slot(p);
        slot->isReward = false;
        slot->failAction = nullptr;
        slot->action = HadCache(p) ? std::move(cb) : sdk::SdkCallback();
        return showResult;
    }
    void Reward(const char* call, std::int32_t p, const sdk::AdEvent* e, sdk::SdkCallback cb, sdk::SdkCallback fail) {
        calls.push_back(std::string(call) + ":" + std::to_string(p) + ":" + (e ? e->ToString() : ""));
        auto slot = Slot(p);
        slot->isReward = true;
        slot->action = std::move(cb);
        slot->failAction = std::move(fail);
    }
    static void OnNativeThread(std::function<void()> fn) { std::thread(std::move(fn)).join(); }
    static void RunAdStep(AdSlot& slot, std::int32_t position, sdk::AdType type) {
        StepThread() = std::this_thread::get_id();
        switch (type) {
            case sdk::AdType::AdReward:
                if (slot.isReward && slot.action) slot.action();
                slot.action = nullptr;
                slot.failAction = nullptr;
                break;
            case sdk::AdType::AdClose:
                if (!slot.isReward && slot.action) slot.action();
                slot.action = nullptr;
                slot.failAction = nullptr;
                break;
            case sdk::AdType::AdFail:
                if (slot.failAction) slot.failAction();
                slot.action = nullptr;
                slot.failAction = nullptr;
                break;
            default:
                break;
        }
        sdk::Mgr::Instance().PostAdListener(position, static_cast<sdk::AdType>(slot.adType.load()));
    }

    std::map<std::int32_t, std::shared_ptr<AdSlot>> m_slots;
};

// A runtime over the real assets and a data folder of its own, the SDK layer reset, the
// clock injected at a fixed local time. Restart() starts a new run on the same data folder.
class SdkTest : public ::testing::Test {
protected:
    SdkTest() {
        engine::Log::SetEchoToStderr(false);
        engine::Log::Reset();
        engine::Clock::Inject(engine::DateTime{2026, 12, 23, 10, 0, 0, 0});
        ResetLayer();
        runtime = std::make_unique<engine::Runtime>(Config());
    }
    ~SdkTest() override {
        ResetLayer();
        runtime.reset();
        sdk::Mgr::SetPlatformBridgeFactory(nullptr);
        engine::Clock::UseSystemTime();
        engine::Log::SetEchoToStderr(true);
    }

    engine::RuntimeConfig Config() const {
        engine::RuntimeConfig c;
        c.assetRoots = extraRoots;
        c.assetRoots.push_back(SourceAssets());
        c.dataDir = data.Path();
        return c;
    }
    static void ResetLayer() {
        sdk::SdkState::ResetAll();
        GF::Util::Reset();
        GF::Util::LocalStorage::ClearCache();
    }
    // The application quits (preferences saved) and starts again on the same data folder.
    void Restart() {
        runtime->Quit();
        ResetLayer();
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>(Config());
    }
    // Makes the scripted bridge the platform's; the returned pointer lives as long as Mgr's bridge.
    ScriptedBridge* UseScriptedBridge() {
        auto bridge = std::make_unique<ScriptedBridge>();
        ScriptedBridge* raw = bridge.get();
        auto holder = std::make_shared<std::unique_ptr<ScriptedBridge>>(std::move(bridge));
        sdk::Mgr::SetPlatformBridgeFactory([holder]() -> std::unique_ptr<sdk::IBridge> { return std::move(*holder); });
        return raw;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime->Step(1.0 / 60.0);
    }
    void Seconds(double s) { Step(static_cast<int>(s * 60.0 + 0.5)); }

    TempDir data;
    std::vector<std::filesystem::path> extraRoots;
    std::unique_ptr<engine::Runtime> runtime;
};

}  // namespace sdktest
