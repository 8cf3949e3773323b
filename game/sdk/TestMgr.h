#pragma once
// TestMgr: the test configuration the bridge hands over at start-up (a JSON object text):
// whether the SDK logs, and the test mode flag sent back to the native side.

#include <string>

#include <nlohmann/json.hpp>

#include "sdk/SdkJson.h"

namespace sdk {

class TestMgr {
public:
    static TestMgr& Instance();

    std::string _testConfig;
    bool NeedLog = false;
    bool TestMode = false;

    // Reads the configuration; never switches logging off once it is on.
    void OnGameInit();

    // The member `testKey` of the configuration as T; the default when the configuration
    // or the key is empty, the text is not a JSON object, or the member does not convert.
    template <class T>
    T GetTest(const std::string& testKey, const T& defaultVal) const {
        if (_testConfig.empty() || testKey.empty()) return defaultVal;
        const nlohmann::json config = nlohmann::json::parse(_testConfig, nullptr, false);
        const nlohmann::json* member = config.is_object() ? engine::FindMember(config, testKey) : nullptr;
        if (!member) return defaultVal;  // missing or null, by the engine's one rule of member lookup
        return ConvertJson<T>(*member).value_or(defaultVal);
    }

    // Back to the start (a new run in the same process, e.g. a test).
    void Reset() { *this = TestMgr(); }
};

}  // namespace sdk
