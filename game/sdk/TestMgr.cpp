/*
 * Loads the test configuration text through Mgr and settles the logging switch that
 * SdkLog::Enabled reports.
 */
#include "sdk/TestMgr.h"

#include "sdk/Mgr.h"
#include "sdk/SdkLog.h"

namespace sdk {

TestMgr& TestMgr::Instance() {
    static TestMgr instance;
    return instance;
}

void TestMgr::OnGameInit() {
    _testConfig = Mgr::Instance().GetString("TestConfig", "");
    if (!NeedLog) {
        NeedLog = GetTest<bool>("vantalog", false);
        // Consulted only when "vantalog" is missing, false or does not convert.
        if (!NeedLog) NeedLog = GetTest<bool>("log", false);
    }
    Mgr::Instance().SetKeyVal("testMode", TestMode ? "1" : "0");
}

bool SdkLog::Enabled() { return TestMgr::Instance().NeedLog; }

}  // namespace sdk
