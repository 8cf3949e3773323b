/*
 * Turns ad events from Java into main-thread steps. Invoke picks the handler by method name; the
 * handler drops a foreign position, stores the event type and queues RunStep, which settles the
 * request's callbacks and then informs Mgr's listeners. Action and FailAction belong to one
 * request at a time, and the first reward, close or fail step uses them up.
 */
#include "sdk/AdAndroidCallbackImp.h"

#include "sdk/AndroidThreadText.h"
#include "sdk/Loom.h"
#include "sdk/Mgr.h"
#include "sdk/SdkLog.h"

namespace sdk {

std::shared_ptr<AdAndroidCallbackImp> AdAndroidCallbackImp::Create(std::int32_t position,
                                                                   const std::string& interfaceName) {
    auto imp = std::make_shared<AdAndroidCallbackImp>(position);
    imp->javaObject = engine::JavaObject::Proxy(interfaceName, imp);
    return imp;
}

void AdAndroidCallbackImp::OnRewarded(std::int32_t position) {
    if (position != Position) return;
    SdkLog::Log("--OnRewarded,", position);
    _adType = static_cast<std::int32_t>(AdType::AdReward);
    // The task keeps the object alive until the main thread reaches it; this needs an object owned
    // by a shared_ptr, as Create makes it.
    auto self = shared_from_this();
    Loom::QueueOnMainThread([self] { self->RunStep(Step::Reward); });
}

void AdAndroidCallbackImp::OnAdClosed(std::int32_t position) {
    Event(position, "--OnAdClosed,", AdType::AdClose, Step::Close);
}
void AdAndroidCallbackImp::OnAdFail(std::int32_t position) { Event(position, "--OnAdFail,", AdType::AdFail, Step::Fail); }
void AdAndroidCallbackImp::OnAdClick(std::int32_t position) {
    Event(position, "--OnAdClick,", AdType::AdClick, Step::Inform);
}
void AdAndroidCallbackImp::OnAdShow(std::int32_t position) {
    Event(position, "--OnAdShow,", AdType::AdShow, Step::Inform);
}

void AdAndroidCallbackImp::Event(std::int32_t position, const char* name, AdType type, Step step) {
    if (position != Position) return;
    // Enabled is asked first so that the thread text is not built when logging is off.
    if (SdkLog::Enabled()) SdkLog::Log(name, position, "--thread:", AndroidThreadText());
    _adType = static_cast<std::int32_t>(type);
    auto self = shared_from_this();
    Loom::QueueOnMainThread([self, step] { self->RunStep(step); });
}

void AdAndroidCallbackImp::RunStep(Step step) {
    // The request's callbacks are taken before one runs, so a callback that makes a new
    // request on this position keeps that request's callbacks.
    SdkCallback action = step == Step::Inform ? SdkCallback() : std::move(Action);
    SdkCallback failAction = step == Step::Inform ? SdkCallback() : std::move(FailAction);
    if (step != Step::Inform) {
        Action = nullptr;
        FailAction = nullptr;
    }
    // With IsReward set, a reward step runs Action, and the close that follows finds both
    // callbacks empty. If the close comes first, it discards both without a call, so a later
    // reward runs nothing. Without IsReward, the close is what runs Action.
    switch (step) {
        case Step::Reward:
            if (IsReward && action) action();
            break;
        case Step::Close:
            if (!IsReward && action) action();
            break;
        case Step::Fail:
            if (failAction) failAction();
            break;
        case Step::Inform:
            break;
    }
    // Listeners hear of every step, clicks and shows included, and only after the request's own
    // callback has returned.
    Mgr::Instance().PostAdListener(Position, adType());
}

void AdAndroidCallbackImp::Invoke(const std::string& method, const std::vector<engine::JavaValue>& args) {
    // The arguments are checked before the method name: anything but exactly one 32-bit integer
    // throws.
    const auto* position = args.size() == 1 ? std::get_if<std::int32_t>(&args[0]) : nullptr;
    if (!position) throw std::invalid_argument("ad callback " + method + ": expects (int position)");
    if (method == "OnRewarded") OnRewarded(*position);
    else if (method == "OnAdClosed") OnAdClosed(*position);
    else if (method == "OnAdFail") OnAdFail(*position);
    else if (method == "OnAdClick") OnAdClick(*position);
    else if (method == "OnAdShow") OnAdShow(*position);
    else throw std::invalid_argument("ad callback has no method " + method);
}

}  // namespace sdk
