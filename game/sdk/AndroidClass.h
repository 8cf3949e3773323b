#pragma once
// AndroidClass: the table naming the native SDK's Java classes, which the running activity
// publishes as the text of its toString(). Read on first use; a member that is missing or
// not a string reads as no name (""). Reading it fails with engine::JavaError (no activity,
// no virtual machine) or a JSON error, and is tried again on the next use.

#include <string>

#include <nlohmann/json.hpp>

namespace sdk {

class AndroidClass {
public:
    // The class whose static field "currentActivity" holds the running activity.
    static constexpr const char* PlayerClass = "org.boxpaint.sdkstub.GamePlayer";

    static AndroidClass& Instance();
    // Forgets the table (a new run in the same process).
    static void Reset();

    std::string getBridgeClass() const { return Name("bridge"); }
    std::string getIAdClass() const { return Name("iad"); }
    std::string getIAbClass() const { return Name("iab"); }
    std::string getINtpClass() const { return Name("intp"); }
    std::string getIShareClass() const { return Name("ishare"); }

    nlohmann::json jObject;

private:
    std::string Name(const char* member) const;
};

}  // namespace sdk
