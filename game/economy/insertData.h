#pragma once
// insertData: the body of the registration request.

#include <string>

#include <nlohmann/json.hpp>

struct insertData {
    std::string id;
    std::string origin;
    int cash = 0;
    std::string region;  // two-letter code of the device's region

    nlohmann::ordered_json ToJson() const {
        return {{"id", id}, {"origin", origin}, {"cash", cash}, {"region", region}};
    }
};
