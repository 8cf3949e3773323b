#pragma once
// The Android bridge over the SDK's Java stand-in in an embedded virtual machine: a runtime
// with the SDK layer reset, the stand-in reset, and Mgr started on AndroidProxy.

#include <sstream>
#include <string>
#include <vector>

#include "SdkTestSupport.h"
#include "engine/JavaObject.h"
#include "engine/JavaVm.h"
#include "sdk/AndroidProxy.h"
#include "sdk/Mgr.h"

namespace sdktest {

inline constexpr const char* kStandIn = "org.boxpaint.sdkstub.SdkBridge";

class AndroidProxyTest : public SdkTest {
protected:
    static void SetUpTestSuite() {
        engine::JavaVmOptions options;
        options.classPath = {BOXPAINT_SDKSTUB_JAR};
        engine::JavaVm::Start(options);
    }

    AndroidProxyTest() {
        engine::JavaObject::CallStatic(kStandIn, "reset");
        sdk::Loom::Initialize();
        Step();
    }
    ~AndroidProxyTest() override { engine::JavaObject::CallStatic(kStandIn, "settle"); }

    // Mgr on the Android bridge, "GameInit" sent; the stand-in's record of it dropped.
    sdk::AndroidProxy& StartBridge() {
        sdk::Mgr::SetPlatformBridgeFactory([] { return sdk::AndroidProxy::Create(); });
        sdk::Mgr::Instance().OnGameInit();
        auto* proxy = dynamic_cast<sdk::AndroidProxy*>(sdk::Mgr::Instance().getBridge());
        EXPECT_NE(proxy, nullptr);
        Settle();
        Calls();
        return *proxy;
    }

    // The calls the stand-in recorded since the last look.
    static std::vector<std::string> Calls() {
        std::vector<std::string> lines;
        std::istringstream text(engine::JavaObject::CallStatic<std::string>(kStandIn, "takeCalls"));
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        return lines;
    }
    // Waits for the stand-in's own threads to end.
    static void Settle() { engine::JavaObject::CallStatic(kStandIn, "settle"); }
    // An ad event sent from a Java thread to the callback object of `callbackPosition`.
    static void Fire(std::int32_t callbackPosition, const std::string& event, std::int32_t position) {
        engine::JavaObject::CallStatic(kStandIn, "fire", callbackPosition, event, position);
    }
    static void Fire(std::int32_t position, const std::string& event) { Fire(position, event, position); }
    static void SetAdMode(const std::string& mode) { engine::JavaObject::CallStatic(kStandIn, "setAdMode", mode); }
    static void SetCache(std::int32_t position, bool loaded) {
        engine::JavaObject::CallStatic(kStandIn, "setCache", position, loaded);
    }
    static void SetClassTable(const std::string& table) {
        engine::JavaObject::CallStatic("org.boxpaint.sdkstub.FakeActivity", "setClassTable", table);
    }
};

}  // namespace sdktest
