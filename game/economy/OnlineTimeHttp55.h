#pragma once
// OnlineTimeHttp55: registers the device once with the online-time service and then reports
// the time the game runs, one report every `timeD` seconds of game time. Nothing in the game
// depends on it: with no base URL it stays silent after one info line.
//
// The base URL comes from the command line (--report-url) or else the preference "reportUrl";
// only http and https are accepted. The service's operations lie under "<base>/wz/"; a base
// whose path does not end in "/wz/" has it added.

#include <cstdint>
#include <functional>
#include <string>

#include "economy/insertData.h"
#include "economy/userBaseData.h"
#include "engine/Behaviour.h"

namespace engine {
class HttpRequest;
}

class OnlineTimeHttp55 : public engine::Behaviour {
public:
    static constexpr const char* kRecordKey = "_userBaseData";
    static constexpr const char* kUrlPreference = "reportUrl";
    static constexpr const char* kProductName = "boxpaint";
    // On quit, requests under way get this long to finish before the record is saved.
    static constexpr double kQuitWait = 2.0;
    // Seconds a request may take; tests shorten it.
    static inline double requestTimeout = 10.0;

    // `baseUrl` as configured; empty means "ask the preference".
    explicit OnlineTimeHttp55(std::string baseUrl = {}) : url(std::move(baseUrl)) {}

    // Makes the reporting object of the run (composition root). `commandLineUrl` wins over the
    // preference when it is not empty.
    static OnlineTimeHttp55* Begin(const std::string& commandLineUrl);
    // The URL of the service's folder for a configured base: "http://h:1" -> "http://h:1/wz/".
    static std::string ServiceFolder(const std::string& baseUrl);

    std::string url;  // the service's folder ("…/wz/"); empty while reporting is off
    ::userBaseData userBaseData;
    int timeD = 15;  // heartbeat period, seconds
    bool isInit = false;

    void Awake() override;
    void OnApplicationQuit() override;

    void creatorUser();
    void creatorUserPost(const insertData& data);
    void addTimePost(const std::string& id, int onlineTime);
    // One heartbeat, then the next one is scheduled.
    void xinTiao();

private:
    void post(const char* operation, const std::string& body, std::function<void(const engine::HttpRequest&)> onSuccess,
              std::function<void()> onFailure);
    void storeRecord();
    void failedReport();
    void scheduleHeartbeat();
    // Seconds that `intervals` heartbeats stand for.
    int secondsOf(std::int64_t intervals) const;
};
