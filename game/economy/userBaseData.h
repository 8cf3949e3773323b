#pragma once
// userBaseData: the registration record of the online-time service, stored as JSON under the
// preference "_userBaseData" (members in declaration order; `id` left out while absent).

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

struct userBaseData {
    std::optional<std::string> id;  // absent until a registration succeeded
    std::string origin;
    int cash = 0;
    std::string regTime;
    int errorCount = 0;  // failed reports since the last one that succeeded

    nlohmann::ordered_json ToJson() const;
    // Members missing or null keep their defaults; a member of another type throws
    // nlohmann's type_error.
    static userBaseData FromJson(const nlohmann::json& json);
};
