/*
 * Gives the program one Mgr, which passes ad, tracking, link and key-value requests to a platform
 * bridge and spreads the bridge's events to listeners. OnGameInit has to run first, since it makes
 * the bridge; until then Bridge() throws. The first listener for a position, ab name or the
 * network time is registered with the bridge, and later ones only join the table. Events are then
 * given out from a copy of the list.
 */
#include "sdk/Mgr.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "engine/Log.h"
#include "sdk/DefaultProxy.h"
#include "sdk/EmptyProxy.h"
#include "sdk/Sdk.h"
#include "sdk/SdkJournal.h"
#include "sdk/TestMgr.h"

namespace sdk {

namespace {

// The factory lives outside Mgr, so Mgr::Reset keeps it: a factory set once also serves the next
// run.
Mgr::BridgeFactory& PlatformFactory() {
    static Mgr::BridgeFactory factory = [] { return DefaultProxy::Create(); };
    return factory;
}

std::unique_ptr<Mgr>& InstanceSlot() {
    static std::unique_ptr<Mgr> instance;
    return instance;
}

// typeid of a reference gives the dynamic type, so the log names the real bridge class.
// __cxa_demangle returns malloc memory, hence std::free as the deleter; when it fails, the mangled
// name is returned.
std::string FullTypeName(const IBridge& bridge) {
    int status = 0;
    const char* mangled = typeid(bridge).name();
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

}  // namespace

const char* ToString(AdType type) {
    switch (type) {
        case AdType::AdShow:
            return "AdShow";
        case AdType::AdReward:
            return "AdReward";
        case AdType::AdClose:
            return "AdClose";
        case AdType::AdFail:
            return "AdFail";
        case AdType::AdClick:
            return "AdClick";
    }
    return "?";
}

std::string AbContent(const std::string& serverName) { return Sdk::GetAbContent(serverName); }

// The instance is made on demand, so the first call after Reset gives a new Mgr without bridge or
// listeners.
Mgr& Mgr::Instance() {
    auto& slot = InstanceSlot();
    if (!slot) slot = std::make_unique<Mgr>();
    return *slot;
}

// Takes effect at the next OnGameInit that finds no bridge: one already chosen is kept until
// Reset. An empty factory restores the default.
void Mgr::SetPlatformBridgeFactory(BridgeFactory factory) {
    PlatformFactory() = factory ? std::move(factory) : BridgeFactory([] { return DefaultProxy::Create(); });
}

// References obtained from Instance() earlier dangle after this, so callers must ask for the
// instance again.
void Mgr::Reset() { InstanceSlot().reset(); }

IBridge& Mgr::Bridge() {
    if (!_bridge) throw std::logic_error("SdkMgr: the bridge is used before OnGameInit");
    return *_bridge;
}

void Mgr::OnGameInit() {
    if (_bridge) {
        // The bridge is chosen once per run: the listener tables are registered with it.
        engine::Log::Warning("SdkMgr:OnGameInit again: the bridge stays ", FullTypeName(*_bridge));
        return;
    }
    try {
        _bridge = PlatformFactory()();
        // A null bridge takes the same path as an exception, so the fallback below covers both.
        if (!_bridge) throw std::runtime_error("this platform has no bridge");
        _bridge->On("GameInit");
    } catch (const std::exception& error) {
        _bridge = EmptyProxy::Create();
        // EmptyProxy needs its own "GameInit", since the failed attempt may have thrown before or
        // during the first one.
        _bridge->On("GameInit");
        engine::Log::Info("SdkMgr->Init Failed Use EmptyProxy:", error.what());
    }
    engine::Log::Warning("SdkMgr:bridge:", FullTypeName(*_bridge));
    // Runs once a bridge is set, whether the platform's or EmptyProxy; a repeated OnGameInit
    // returns earlier and does not reach it.
    TestMgr::Instance().OnGameInit();
}

void Mgr::OnGameEnter() {
    SdkLog::Log("--OnGameEnter");
    Bridge().On("GameEnter");
}

void Mgr::On(const std::string& key) {
    SdkLog::Log("--On-", key);
    Bridge().On(key);
}

void Mgr::LoadAd(std::int32_t position) {
    SdkLog::Log("--loadFullAd");
    Bridge().LoadAd(position);
    SdkJournal::NoteAd("LoadAd", position, std::nullopt);
}

// HadCache is an argument of the log call, so it is evaluated even when logging is off: it asks
// the bridge and writes its own log line before this one.
bool Mgr::Load2ShowAd(std::int32_t position, const AdEvent* adEvent, SdkCallback sdkCallback) {
    SdkLog::Log("--load2ShowFullAd--hadCache:", BoolText(HadCache(position)));
    const bool shown = Bridge().Load2ShowAd(position, adEvent, std::move(sdkCallback));
    SdkJournal::NoteAd("Load2ShowAd", position, shown);
    return shown;
}

void Mgr::LoadRewardAd(std::int32_t position) {
    SdkLog::Log("--LoadRewardAd");
    Bridge().LoadRewardAd(position);
    SdkJournal::NoteAd("LoadRewardAd", position, std::nullopt);
}

void Mgr::Load2ShowRewardAd(std::int32_t position, const AdEvent* adEvent, SdkCallback action, SdkCallback failAction) {
    SdkLog::Log("--Load2ShowRewsardAd--staticsBean==", adEvent ? adEvent->ToString() : std::string("null"));
    SdkLog::Log("--Load2ShowRewsardAd--hadCache:", BoolText(HadCache(position)));
    // Noted before the call, so this entry comes ahead of any that the callbacks cause if the
    // bridge runs them inside it.
    SdkJournal::NoteAd("Load2ShowRewardAd", position, std::nullopt);
    Bridge().Load2ShowRewardAd(position, adEvent, std::move(action), std::move(failAction));
}

bool Mgr::ShowOpenAd(std::int32_t position, const AdEvent* adEvent, SdkCallback sdkCallback) {
    SdkLog::Log("--ShowOpenAd--hadCache:", BoolText(HadCache(position)));
    const bool shown = Bridge().ShowOpenAd(position, adEvent, std::move(sdkCallback));
    SdkJournal::NoteAd("ShowOpenAd", position, shown);
    return shown;
}

bool Mgr::ShowAd(std::int32_t position, const AdEvent* adEvent, SdkCallback sdkCallback) {
    SdkLog::Log("--ShowFullAd--hadCache:", BoolText(HadCache(position)));
    const bool shown = Bridge().ShowAd(position, adEvent, std::move(sdkCallback));
    SdkJournal::NoteAd("ShowAd", position, shown);
    return shown;
}

bool Mgr::ShowRewardAd(std::int32_t position, const AdEvent* adEvent, SdkCallback sdkCallback,
                       SdkCallback sdkFailCallback) {
    SdkLog::Log("--ShowRewardAd--hadCache:", BoolText(HadCache(position)));
    SdkJournal::NoteAd("ShowRewardAd", position, std::nullopt);
    const bool shown = Bridge().ShowRewardAd(position, adEvent, std::move(sdkCallback), std::move(sdkFailCallback));
    return shown;
}

void Mgr::Load2ShowBanner(std::int32_t position, const AdEvent* adEvent) {
    SdkLog::Log("--Load2ShowBanner--hadCache:", BoolText(HadCache(position)));
    Bridge().Load2ShowBanner(position, adEvent);
    SdkJournal::NoteAd("Load2ShowBanner", position, std::nullopt);
}

void Mgr::SetBannerVisible(bool isVisible) {
    SdkLog::Log("--setBannerVisible,", BoolText(isVisible));
    Bridge().SetBannerVisible(isVisible);
}

bool Mgr::HadCache(std::int32_t position) {
    SdkLog::Log("--HadCache,", position);
    return Bridge().HadCache(position);
}

void Mgr::AdPageShow(std::int32_t position, const AdEvent* adEvent) {
    SdkLog::Log("--AdPageShow,", position);
    Bridge().AdPageShow(position, adEvent);
}

void Mgr::AdPageClick(std::int32_t position, const AdEvent* adEvent) {
    SdkLog::Log("--AdPageClick,", position);
    Bridge().AdPageClick(position, adEvent);
}

void Mgr::Track(std::int32_t src, const std::string& eventName, const std::string& expands) {
    SdkLog::Log("--Track-eventName:", eventName, "--espands:", expands);
    Bridge().Track(src, eventName, expands);
}

void Mgr::Jump(const std::string& key, const std::string& url) {
    SdkLog::Log("--Jump-", key, "--url:", url);
    Bridge().Jump(key, url);
}

// The line is written after the bridge call because it shows the result; if the bridge throws, no
// line appears. GetString, GetInt and GetLong follow the same order.
bool Mgr::Is(const std::string& key) {
    const bool result = Bridge().Is(key);
    SdkLog::Log("--Is-key:", key, "-", BoolText(result));
    return result;
}

std::string Mgr::GetString(const std::string& key, const std::string& str) {
    const std::string result = Bridge().GetString(key, str);
    SdkLog::Log("--getString-", key, ",", str, ":", result);
    return result;
}

std::int32_t Mgr::GetInt(const std::string& key) {
    const std::int32_t result = Bridge().GetInt(key);
    SdkLog::Log("--getInt-", key, ":", result);
    return result;
}

std::int64_t Mgr::GetLong(const std::string& key) {
    const std::int64_t result = Bridge().GetLong(key);
    SdkLog::Log("--getLong-", key, ":", result);
    return result;
}

void Mgr::SetKeyVal(const std::string& key, const std::string& val) {
    SdkLog::Log("--SetKeyVal-", key, ":", val);
    Bridge().SetKeyVal(key, val);
}

// ordered_json keeps the members in the order they are set. Unit "USD", rate 1.5 and decimal point
// 2 give {"currenyUnit":"USD","currencyRate":1.5,"decimalPoint":2}; a plain json object would sort
// currencyRate to the front.
void Mgr::SetAppCurrency(const std::string& currencyUnit, double currencyRate, std::int32_t decimalPoint) {
    if (currencyUnit.empty()) return;
    nlohmann::ordered_json text;
    text["currenyUnit"] = currencyUnit;
    text["currencyRate"] = currencyRate;
    text["decimalPoint"] = decimalPoint;
    SetKeyVal("AppCurrency", text.dump());
}

void Mgr::SetFissionListener(ShareAction action) { Bridge().SetFissionListener(std::move(action)); }

// [SECTION] listener tables

void Mgr::AddAdListener(std::int32_t position, AdAction action) {
    // Adding actions A, B, A for position 7 gives one bridge registration, made with A, and the
    // list {A, B}.
    auto it = _adCallbacks.find(position);
    if (it == _adCallbacks.end()) {
        // The braces copy the action, so the original is still intact for the move into the bridge
        // call. The list is filled first, so an event raised during registration finds it.
        _adCallbacks.emplace(position, std::vector<AdAction>{action});
        Bridge().AddAdListener(position, std::move(action));
        return;
    }
    if (std::find(it->second.begin(), it->second.end(), action) == it->second.end())
        it->second.push_back(std::move(action));
}

// The entry stays in the map even when its list becomes empty: it marks the position as
// registered, so a later add does not register with the bridge twice. Erasing one match is enough,
// since AddAdListener refuses duplicates.
void Mgr::RemoveAdListener(std::int32_t position, const AdAction& action) {
    auto it = _adCallbacks.find(position);
    if (it == _adCallbacks.end()) return;
    auto& list = it->second;
    if (auto found = std::find(list.begin(), list.end(), action); found != list.end()) list.erase(found);
}

void Mgr::PostAdListener(std::int32_t position, AdType type) {
    auto it = _adCallbacks.find(position);
    if (it == _adCallbacks.end()) return;
    // A listener may add or remove listeners while it runs, which could invalidate iterators of
    // the live list. With the copy, one removed during the round is still called in it, and one
    // added waits for the next event.
    const std::vector<AdAction> snapshot = it->second;
    for (const AdAction& listener : snapshot)
        if (listener) listener(type);
}

void Mgr::AddAbListener(const std::string& abName, AbAction action) {
    SdkLog::Log("--AddAbListener:", abName);
    auto it = _abCallbacks.find(abName);
    if (it == _abCallbacks.end()) {
        _abCallbacks.emplace(abName, std::vector<AbAction>{action});
        Bridge().AddAbListener(abName, std::move(action));
        return;
    }
    if (std::find(it->second.begin(), it->second.end(), action) == it->second.end())
        it->second.push_back(std::move(action));
}

// An emptied list is kept here too, so the name still counts as registered with the bridge.
void Mgr::RemoveAbListener(const std::string& abName, const AbAction& action) {
    SdkLog::Log("--RemoveAbListener:", abName);
    auto it = _abCallbacks.find(abName);
    if (it == _abCallbacks.end()) return;
    auto& list = it->second;
    if (auto found = std::find(list.begin(), list.end(), action); found != list.end()) list.erase(found);
}

void Mgr::PostAbListener(const std::string& abName, bool isCache) {
    auto it = _abCallbacks.find(abName);
    if (it == _abCallbacks.end()) return;
    const std::vector<AbAction> snapshot = it->second;
    for (const AbAction& listener : snapshot)
        if (listener) listener(isCache);
}

void Mgr::PostAllAbListener(bool isCache) {
    // The names are copied first, so a name that a listener adds during the walk is not notified
    // in this round.
    std::vector<std::string> names;
    for (const auto& [name, list] : _abCallbacks) names.push_back(name);
    for (const std::string& name : names) PostAbListener(name, isCache);
}

void Mgr::PostAbRequest(const std::string& serverIdName) { Bridge().PostAbRequest(serverIdName); }

// When the time is already known, the action runs at once, inside this call, and is not stored.
// Otherwise it waits in the list for OnNtpCallback.
void Mgr::AddNtpListener(SdkCallback action) {
    SdkLog::Log("--AddNtpListener:");
    if (!action) return;
    if (HadInitNtpTime()) {
        action();
        return;
    }
    // An unset optional means that nothing is registered with the bridge yet. A set but empty one
    // means registered with every listener removed, so the next action only joins the list.
    if (!_ntpCallbacks) {
        _ntpCallbacks.emplace();
        _ntpCallbacks->push_back(std::move(action));
        // The bridge gets one callback that walks the whole list, not the first action itself, so
        // listeners added later are reached through the same registration.
        _onNtpCallback = SdkCallback([this] { OnNtpCallback(); });
        Bridge().AddNtpListener(_onNtpCallback);
        return;
    }
    if (std::find(_ntpCallbacks->begin(), _ntpCallbacks->end(), action) == _ntpCallbacks->end())
        _ntpCallbacks->push_back(std::move(action));
}

void Mgr::RemoveNtpListener(const SdkCallback& action) {
    SdkLog::Log("--RemoveNtpListener:");
    if (!_ntpCallbacks) return;
    if (auto found = std::find(_ntpCallbacks->begin(), _ntpCallbacks->end(), action); found != _ntpCallbacks->end())
        _ntpCallbacks->erase(found);
}

bool Mgr::HadInitNtpTime() { return Bridge().Is("InitNtpTime"); }

// The list is not cleared, so a second report runs the callbacks again. They need no null check,
// since AddNtpListener refuses empty actions.
void Mgr::OnNtpCallback() {
    if (!_ntpCallbacks) return;
    const std::vector<SdkCallback> snapshot = *_ntpCallbacks;
    for (const SdkCallback& callback : snapshot) callback();
}

}  // namespace sdk
