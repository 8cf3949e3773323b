/*
 * Converts the registration record to JSON and back, keeping an absent id absent in both
 * directions.
 */
#include "economy/userBaseData.h"

#include "engine/JsonRead.h"

nlohmann::ordered_json userBaseData::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    if (id) json["id"] = *id;
    json["origin"] = origin;
    json["cash"] = cash;
    json["regTime"] = regTime;
    json["errorCount"] = errorCount;
    return json;
}

userBaseData userBaseData::FromJson(const nlohmann::json& json) {
    userBaseData data;
    std::string id;
    // The id is read into a local string first, so the optional is set only after a successful
    // read and otherwise stays empty.
    if (engine::ReadMember(json, "id", id)) data.id = std::move(id);
    engine::ReadMember(json, "origin", data.origin);
    engine::ReadMember(json, "cash", data.cash);
    engine::ReadMember(json, "regTime", data.regTime);
    engine::ReadMember(json, "errorCount", data.errorCount);
    return data;
}
