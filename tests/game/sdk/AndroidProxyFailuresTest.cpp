// Without a Java virtual machine the Android bridge cannot start: the game runs on the empty
// bridge and says why. Runs in a process of its own, where no machine was ever started.

#include <gtest/gtest.h>

#include "SdkTestSupport.h"
#include "engine/JavaVm.h"
#include "engine/Log.h"
#include "sdk/AndroidProxy.h"
#include "sdk/EmptyProxy.h"

namespace {

class AndroidProxyFailuresTest : public sdktest::SdkTest {};

TEST_F(AndroidProxyFailuresTest, WithoutAVirtualMachineTheGameFallsBackToTheEmptyBridge) {
    ASSERT_FALSE(engine::JavaVm::Running());
    sdk::Mgr::SetPlatformBridgeFactory([] { return sdk::AndroidProxy::Create(); });
    sdk::Mgr::Instance().OnGameInit();
    EXPECT_NE(dynamic_cast<sdk::EmptyProxy*>(sdk::Mgr::Instance().getBridge()), nullptr);
    bool found = false;
    for (const std::string& line : engine::Log::LastLines())
        found = found || line.find("SdkMgr->Init Failed Use EmptyProxy:no Java virtual machine runs") != std::string::npos;
    EXPECT_TRUE(found);
    // The empty bridge answers as it always does.
    EXPECT_TRUE(sdk::Mgr::Instance().Is("NetworkOk"));
}

}  // namespace
