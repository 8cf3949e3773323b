/*
 * Holds two process-wide tables of callbacks found by text key: providers that produce JSON for a
 * member, and handlers that carry out an action given JSON arguments. Setting a key again replaces
 * its callback, and clearing an unknown key does nothing.
 */
#include "engine/Automation.h"

#include <map>

#include "engine/Log.h"

namespace engine::automation {

namespace {

// The std::less<> comparator lets find take a string_view without building a std::string for the
// lookup.
std::map<std::string, DumpProvider, std::less<>>& Providers() {
    static std::map<std::string, DumpProvider, std::less<>> providers;
    return providers;
}

std::map<std::string, ActionHandler, std::less<>>& Handlers() {
    static std::map<std::string, ActionHandler, std::less<>> handlers;
    return handlers;
}

}  // namespace

void SetDumpProvider(std::string member, DumpProvider provider) {
    Providers().insert_or_assign(std::move(member), std::move(provider));
}

void ClearDumpProvider(std::string_view member) {
    if (auto it = Providers().find(member); it != Providers().end()) Providers().erase(it);
}

nlohmann::json DumpMember(std::string_view member, nlohmann::json fallback) {
    auto it = Providers().find(member);
    // An entry whose callback is empty counts as missing and yields the fallback.
    return it == Providers().end() || !it->second ? fallback : it->second();
}

void SetActionHandler(std::string action, ActionHandler handler) {
    Handlers().insert_or_assign(std::move(action), std::move(handler));
}

void ClearActionHandler(std::string_view action) {
    if (auto it = Handlers().find(action); it != Handlers().end()) Handlers().erase(it);
}

bool HasActionHandler(std::string_view action) { return Handlers().count(action) != 0; }

// False means either that no handler could be called, which is logged, or that the handler itself
// returned false.
bool RunAction(std::string_view action, const nlohmann::json& args) {
    auto it = Handlers().find(action);
    if (it == Handlers().end() || !it->second) {
        Log::Warning(action, ": not available yet");
        return false;
    }
    return it->second(args);
}

}  // namespace engine::automation
