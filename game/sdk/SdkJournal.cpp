/*
 * Records ad calls and tracking events as JSON entries in two separate bounded logs, and hands out
 * copies of them as arrays.
 */
#include "sdk/SdkJournal.h"

#include <deque>

namespace sdk {

namespace {

std::deque<nlohmann::json>& AdLog() {
    static std::deque<nlohmann::json> log;
    return log;
}

std::deque<nlohmann::json>& EventLog() {
    static std::deque<nlohmann::json> log;
    return log;
}

void Keep(std::deque<nlohmann::json>& log, nlohmann::json entry) {
    // Appends first and then drops from the front: with kKept entries stored, entry 1001 pushes
    // out the oldest.
    log.push_back(std::move(entry));
    while (log.size() > SdkJournal::kKept) log.pop_front();
}

nlohmann::json ToArray(const std::deque<nlohmann::json>& log) {
    // Starting from array() makes an empty log come out as [] and not as null.
    nlohmann::json out = nlohmann::json::array();
    for (const auto& e : log) out.push_back(e);
    return out;
}

}  // namespace

void SdkJournal::NoteAd(const char* call, std::int32_t position, std::optional<bool> result) {
    nlohmann::json entry{{"call", call}, {"position", position}};
    // The member is left out when there is no answer, which keeps "no answer" distinct from false.
    if (result) entry["result"] = *result;
    Keep(AdLog(), std::move(entry));
}

void SdkJournal::NoteEvent(const std::string& name, const std::string& value1, const std::string& value2) {
    Keep(EventLog(), nlohmann::json{{"name", name}, {"value1", value1}, {"value2", value2}});
}

nlohmann::json SdkJournal::Ads() { return ToArray(AdLog()); }
nlohmann::json SdkJournal::Events() { return ToArray(EventLog()); }

void SdkJournal::Clear() {
    AdLog().clear();
    EventLog().clear();
}

}  // namespace sdk
