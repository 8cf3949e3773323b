/*
 * Registers a device with a remote service and reports running time in fixed intervals, keeping
 * what is still owed in a stored record. Awake settles the URL and loads the record, then either
 * registers or sends a first report, and starts a timer that calls xinTiao. Requests go through
 * `post`, whose callbacks update the record. The shared state is errorCount, the number of
 * intervals not yet accepted: a failure raises it, an accepted report sets it to 0, and
 * storeRecord saves it so that it survives a restart.
 */
#include "economy/OnlineTimeHttp55.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "economy/HttpEnum.h"
#include "economy/onlineTimeData.h"
#include "engine/DeviceId.h"
#include "engine/GameObject.h"
#include "engine/HttpRequest.h"
#include "engine/JsonRead.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "sdk/Sdk.h"

namespace {

// The device's region as a two-letter code; "ZZ" (unknown region) when the SDK has none or
// has not started.
std::string RegionCode() {
    try {
        std::string code = sdk::Sdk::GetSysCountryCode();
        // A code of another length, the empty string included, is replaced too, so the region sent
        // has two characters in each case.
        return code.size() == 2 ? code : "ZZ";
    } catch (const std::logic_error& e) {
        engine::Log::Warning("OnlineTimeHttp55: no region: ", e.what());
        return "ZZ";
    }
}

}  // namespace

OnlineTimeHttp55* OnlineTimeHttp55::Begin(const std::string& commandLineUrl) {
    std::string base = commandLineUrl;
    // The preference is read only when its stored value is a string. With another type, or none,
    // `base` stays empty and Awake leaves reporting off.
    if (base.empty() && engine::Prefs::TypeOf(kUrlPreference) == "string")
        base = engine::Prefs::GetString(kUrlPreference);
    engine::GameObject* object = engine::GameObject::Create("OnlineTimeHttp55");
    return object->AddComponent<OnlineTimeHttp55>(std::move(base));
}

std::string OnlineTimeHttp55::ServiceFolder(const std::string& baseUrl) {
    std::string folder = baseUrl;
    const std::size_t hostStart = folder.find("://");
    const std::size_t pathStart = hostStart == std::string::npos ? std::string::npos : folder.find('/', hostStart + 3);
    const bool endsInWz = pathStart != std::string::npos && folder.size() >= pathStart + 4 &&
                          folder.compare(folder.size() - 4, 4, "/wz/") == 0;
    if (endsInWz) return folder;
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder + "wz/";
}

void OnlineTimeHttp55::Awake() {
    // The game has one scene, so the object lives as long as the run does.
    if (url.empty()) {
        engine::Log::Info("online-time reporting is off: no --report-url and no \"", kUrlPreference, "\" preference");
        return;
    }
    if (std::string problem = engine::HttpRequest::CheckUrl(url); !problem.empty()) {
        engine::Log::Error("online-time reporting is off: ", problem);
        // An empty url is the mark of "off": OnApplicationQuit tests it and then neither waits for
        // requests nor writes the record.
        url.clear();
        return;
    }
    url = ServiceFolder(url);

    userBaseData = {};
    if (engine::Prefs::HasKey(kRecordKey)) {
        const std::string text = engine::Prefs::GetString(kRecordKey);
        try {
            userBaseData = userBaseData::FromJson(nlohmann::json::parse(text));
        } catch (const nlohmann::json::exception& e) {
            engine::Log::Error("OnlineTimeHttp55: the stored record \"", kRecordKey, "\" cannot be read (", e.what(),
                               "); starting a new one");
            userBaseData = {};
        }
    }
    // A negative stored count would swallow the next failures before the count rose above 0 again.
    userBaseData.errorCount = std::max(userBaseData.errorCount, 0);

    if (!userBaseData.id || userBaseData.id->empty()) {
        creatorUser();
    } else {
        isInit = true;
        // Intervals whose report failed before the restart are carried by this first report
        // (0 seconds when none failed), so a restart does not lose them.
        addTimePost(*userBaseData.id, secondsOf(userBaseData.errorCount));
    }
    // The timer starts on both paths. While a registration is unanswered, xinTiao finds no id and
    // counts the interval as owed.
    scheduleHeartbeat();
}

void OnlineTimeHttp55::OnApplicationQuit() {
    if (url.empty()) return;
    // Results that arrive in time are handled here, so a short run still registers.
    engine::HttpRequest::FinishPending(kQuitWait);
    // Stored after the wait, so the record includes what the requests finished in that time have
    // changed.
    storeRecord();
}

void OnlineTimeHttp55::creatorUser() {
    insertData data;
    data.id = std::string(kProductName) + "-" + engine::DeviceUniqueIdentifier();
    data.origin = "default";
    data.cash = 0;
    data.region = RegionCode();
    creatorUserPost(data);
}

void OnlineTimeHttp55::creatorUserPost(const insertData& data) {
    // Copied because the answer arrives after `data`, a local of creatorUser, is gone.
    const std::string sentId = data.id;
    post(
        HttpEnum::insert, data.ToJson().dump(),
        [this, sentId](const engine::HttpRequest& request) {
            nlohmann::json answer;
            try {
                // The members are read into a copy of the record that replaces it only at the end.
                // If one has the wrong type, the exception leaves the record as it was, without
                // half of an answer in it.
                answer = nlohmann::json::parse(request.Text());
                ::userBaseData got = userBaseData;
                std::string id;
                if (engine::ReadMember(answer, "id", id)) got.id = std::move(id);
                engine::ReadMember(answer, "origin", got.origin);
                engine::ReadMember(answer, "regTime", got.regTime);
                engine::ReadMember(answer, "cash", got.cash);
                userBaseData = std::move(got);
            } catch (const nlohmann::json::exception& e) {
                engine::Log::Error("OnlineTimeHttp55: the registration answer cannot be read: ", e.what());
                return;
            }
            storeRecord();
            isInit = true;
            // Heartbeats that found no id are counted here too (0 seconds on a first launch
            // that registers at once).
            addTimePost(sentId, secondsOf(userBaseData.errorCount));
        },
        [] {});
}

void OnlineTimeHttp55::addTimePost(const std::string& id, int onlineTime) {
    // The record's id decides here, not the `id` argument: without a registered id the call turns
    // into a new registration and the interval is counted as owed.
    if (!userBaseData.id || userBaseData.id->empty()) {
        engine::Log::Info("注册失败不能统计时间");
        creatorUser();
        ++userBaseData.errorCount;
        storeRecord();
        return;
    }
    engine::Log::Info("时间", onlineTime);
    const onlineTimeData data{id, onlineTime};
    post(
        HttpEnum::addOnLineTime, data.ToJson().dump(),
        [this](const engine::HttpRequest&) {
            // The callers compute the seconds with the owed intervals included, so an accepted
            // report settles them.
            userBaseData.errorCount = 0;
            storeRecord();
        },
        [this] { failedReport(); });
}

void OnlineTimeHttp55::xinTiao() {
    if (userBaseData.id) {
        // Intervals whose report failed are counted again in this one.
        addTimePost(*userBaseData.id, secondsOf(static_cast<std::int64_t>(userBaseData.errorCount) + 1));
    } else {
        if (userBaseData.errorCount < std::numeric_limits<int>::max()) ++userBaseData.errorCount;
        storeRecord();
    }
}

int OnlineTimeHttp55::secondsOf(std::int64_t intervals) const {
    // A stored count too large for an int report is capped rather than overflowing.
    const std::int64_t seconds = std::max<std::int64_t>(intervals, 0) * timeD;
    // The product is formed in 64 bits, where even the largest int count times the period fits,
    // and is cut to the int range only here.
    return static_cast<int>(std::min<std::int64_t>(seconds, std::numeric_limits<int>::max()));
}

void OnlineTimeHttp55::scheduleHeartbeat() {
    // The delay runs once, so each callback arms the next one. `timeD` is read again each time,
    // and a changed period takes effect from the next arming.
    StartDelay(timeD, [this] {
        xinTiao();
        scheduleHeartbeat();
    });
}

// Adds a single interval however many the failed report carried, because the earlier ones are
// still in the count: after 2 failures a lost 45-second report makes it 3, which is again 45
// seconds.
void OnlineTimeHttp55::failedReport() {
    engine::Log::Info("请求失败 ??????");
    if (userBaseData.errorCount < std::numeric_limits<int>::max()) ++userBaseData.errorCount;
    storeRecord();
}

void OnlineTimeHttp55::storeRecord() { engine::Prefs::SetString(kRecordKey, userBaseData.ToJson().dump()); }

void OnlineTimeHttp55::post(const char* operation, const std::string& body,
                            std::function<void(const engine::HttpRequest&)> onSuccess,
                            std::function<void()> onFailure) {
    const std::string full = url + operation;
    engine::Log::Info("post==> url:", full, ";json:", body);
    // The callbacks passed in capture a bare `this`. Testing this reference before calling either
    // of them keeps them from running on an object that is gone.
    engine::Ref<OnlineTimeHttp55> self(this);
    engine::HttpRequest::Post(
        full, body, {{"Content-Type", "application/json"}, {"Accept", "*"}},
        [self, onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](const engine::HttpRequest& request) {
            // The object may have gone while the request ran; its results go with it.
            if (!self) return;
            if (request.HasError()) {
                engine::Log::Error(request.Error());
                onFailure();
            } else {
                onSuccess(request);
            }
        },
        requestTimeout);
}
