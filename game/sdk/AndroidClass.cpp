/*
 * Gets the running activity through the Java interop, parses its toString text as JSON and keeps
 * the table in a single slot, from which Name answers lookups until Reset.
 */
#include "sdk/AndroidClass.h"

#include <memory>

#include "engine/JavaObject.h"
#include "sdk/SdkLog.h"

namespace sdk {

namespace {

std::unique_ptr<AndroidClass>& Slot() {
    static std::unique_ptr<AndroidClass> slot;
    return slot;
}

}  // namespace

AndroidClass& AndroidClass::Instance() {
    auto& slot = Slot();
    if (!slot) {
        auto table = std::make_unique<AndroidClass>();
        const auto activity = engine::JavaObject::GetStatic<engine::JavaObject>(PlayerClass, "currentActivity");
        if (!activity) throw std::runtime_error(std::string("no running activity in ") + PlayerClass);
        table->jObject = nlohmann::json::parse(activity.Call<std::string>("toString"));
        if (!table->jObject.is_object()) throw std::runtime_error("the activity's class table is not a JSON object");
        SdkLog::Log("clazz:", table->jObject.dump());
        // Stored only after every check has passed, so a throw above leaves the slot empty.
        slot = std::move(table);
    }
    return *slot;
}

void AndroidClass::Reset() { Slot().reset(); }

std::string AndroidClass::Name(const char* member) const {
    // The type is tested before the conversion because get<std::string> throws on a value that is
    // not a string.
    const auto it = jObject.find(member);
    return it != jObject.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace sdk
