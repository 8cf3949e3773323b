/*
 * Resets the SDK layer's singletons and static state in one sequence, and connects the journal to
 * the automation dump.
 */
#include "sdk/SdkState.h"

#include "sdk/AndroidClass.h"

#include "engine/Automation.h"
#include "sdk/AdsData.h"
#include "sdk/AdsManager.h"
#include "sdk/Loom.h"
#include "sdk/Mgr.h"
#include "sdk/QuickUtils.h"
#include "sdk/SDKManager.h"
#include "sdk/SdkAb.h"
#include "sdk/SdkJournal.h"
#include "sdk/ShareMgr.h"
#include "sdk/TestMgr.h"

namespace sdk {

void SdkState::ResetAll() {
    SDKManager::Reset();
    AdsManager::Reset();
    AdsData::Reset();
    ShareMgr::Reset();
    SdkAb::Reset();
    Mgr::Reset();
    AndroidClass::Reset();
    TestMgr::Instance().Reset();
    Loom::Reset();
    QuickUtils::Reset();
    SdkJournal::Clear();
}

void SdkState::RegisterDumpProviders() {
    // The journal is read when the provider runs, and Clear() empties the logs in place, so the
    // provider still reads the right log after ResetAll().
    engine::automation::SetDumpProvider("ads", [] { return SdkJournal::Ads(); });
    engine::automation::SetDumpProvider("events", [] { return SdkJournal::Events(); });
}

}  // namespace sdk
