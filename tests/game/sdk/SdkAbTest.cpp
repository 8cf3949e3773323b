// Remote switches: the economy switch and its refresh order, rating and review mode.

#include <gtest/gtest.h>

#include "SdkTestSupport.h"
#include "sdk/Mgr.h"
#include "sdk/Sdk.h"
#include "sdk/SdkAb.h"

namespace {

using sdk::SdkAb;

// Checks how JSON from the bridge becomes the economy, rating and review switches. The scripted
// bridge is installed in the constructor, ahead of each test's OnGameInit, and the tests then edit
// its answers through the raw pointer. A delivered configuration takes effect when a step runs the
// main-thread queue, while the table tests step nothing and read the switches directly.
class SdkAbTest : public sdktest::SdkTest {
protected:
    SdkAbTest() { bridge = UseScriptedBridge(); }
    sdktest::ScriptedBridge* bridge = nullptr;
};

TEST_F(SdkAbTest, TheEconomySwitchIsRefreshedBeforeTheEconomysOwnListenerHearsTheAnswer) {
    sdk::Sdk::OnGameInit();
    EXPECT_FALSE(SdkAb::AllowGameFun());
    std::vector<bool> seenByEconomy;
    // The listener records the switch as it stands during the call, so a refresh that came after
    // the listeners would store the old value.
    SdkAb::AddAbListener("eid", [&](bool) { seenByEconomy.push_back(SdkAb::AllowGameFun()); });

    bridge->abContent["eid"] = R"({"wz_state": 1})";
    bridge->DeliverAb("eid", false);
    // The native thread has already finished here, but its work is only queued; nothing may change
    // before the next step.
    EXPECT_TRUE(seenByEconomy.empty());
    Step();
    EXPECT_EQ(seenByEconomy, std::vector<bool>{true});

    bridge->abContent["eid"] = R"({"wz_state": 0, "lucky_gold_switch": "0"})";
    bridge->DeliverAb("eid", true);
    // A delivery under another name must not reach this listener, so the two deliveries add one
    // entry, not two.
    bridge->DeliverAb("other", true);
    Step();
    EXPECT_EQ(seenByEconomy, (std::vector<bool>{true, false}));
}

TEST_F(SdkAbTest, EconomySwitchCases) {
    struct Case {
        bool allowGameFun;
        const char* eid;
        bool expected;
    };
    // Either gold switch at 1 is enough, while 2, empty text and unreadable JSON count as off. The
    // last row shows that the bridge's own refusal overrides switches that are on.
    const Case cases[] = {
        {true, "", false},
        {true, R"({"lucky_gold_switch": 1})", true},
        {true, R"({"game_gold_switch": 1})", true},
        {true, R"({"game_gold_switch": 2, "wz_state": 0})", false},
        {true, "not json", false},
        {false, R"({"wz_state": 1, "game_gold_switch": 1})", false},
    };
    sdk::Sdk::OnGameInit();
    for (const Case& c : cases) {
        bridge->is["AllowGameFun"] = c.allowGameFun;
        bridge->abContent["eid"] = c.eid;
        // Answers are changed here without a delivery, so the switch is recomputed by hand before
        // it is read.
        SdkAb::UpdateAllowGameFun();
        EXPECT_EQ(SdkAb::AllowGameFun(), c.expected) << c.eid << " allow " << c.allowGameFun;
    }
}

TEST_F(SdkAbTest, RatingAndReviewModeDefaults) {
    sdk::Sdk::OnGameInit();
    struct Case {
        const char* rate;
        bool rateOpen;
        const char* audit;
        bool auditMode;
    };
    // Empty text gives opposite defaults: rating closed, review mode on. For review mode the
    // switch outranks the state, so switch 0 with state 1 is off, and the state decides only when
    // the switch is absent.
    const Case cases[] = {
        {"", false, "", true},
        {R"({"fun_rate_state": 1})", true, R"({"audit_mode_switch": 0, "audit_mode_state": 1})", false},
        {R"({"fun_rate_switch": 1, "fun_rate_state": 0})", true, R"({"audit_mode_switch": 1})", true},
        {R"({"fun_rate_switch": 0})", false, R"({"audit_mode_state": 1})", true},
        {R"({"fun_rate_switch": 0, "fun_rate_state": 2})", false, R"({"audit_mode_state": 0})", false},
    };
    for (const Case& c : cases) {
        bridge->abContent["rate"] = c.rate;
        bridge->abContent["audit_mode"] = c.audit;
        EXPECT_EQ(SdkAb::IsRateOpen(), c.rateOpen) << c.rate;
        EXPECT_EQ(SdkAb::IsAuditMode(), c.auditMode) << c.audit;
    }
}

}  // namespace
