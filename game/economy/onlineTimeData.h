#pragma once
// onlineTimeData: the body of an online-time report.

#include <string>

#include <nlohmann/json.hpp>

struct onlineTimeData {
    std::string idAndDate;  // the registered id; the service files it under its own date
    int onlineTime = 0;     // seconds

    nlohmann::ordered_json ToJson() const { return {{"idAndDate", idAndDate}, {"onlineTime", onlineTime}}; }
};
