#pragma once
// SdkJournal: what the SDK layer sent, kept for the automation state dump: the ad calls
// made through the bridge and the tracking events committed, the last kKept of each.

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace sdk {

class SdkJournal {
public:
    static constexpr std::size_t kKept = 1000;

    // {"call": "Load2ShowAd", "position": 101, "result": true}; result only for calls that answer.
    static void NoteAd(const char* call, std::int32_t position, std::optional<bool> result);
    // {"name": "game_start", "value1": "1", "value2": ""}
    static void NoteEvent(const std::string& name, const std::string& value1, const std::string& value2);

    static nlohmann::json Ads();
    static nlohmann::json Events();
    static void Clear();
};

}  // namespace sdk
