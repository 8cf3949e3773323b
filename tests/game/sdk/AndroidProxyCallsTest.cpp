// Every bridge operation of AndroidProxy reaches the Java method of the stand-in with the
// arguments in order and of the Java types the native SDK declares, and answers what Java
// answered; a Java exception in any call is a logged error, never a crash.

#include <gtest/gtest.h>

#include <functional>

#include "AndroidProxyTestSupport.h"
#include "engine/Log.h"
#include "sdk/AdEvent.h"

namespace {

using Lines = std::vector<std::string>;

class AndroidProxyCallsTest : public sdktest::AndroidProxyTest {};

TEST_F(AndroidProxyCallsTest, EveryOperationCallsItsJavaMethodWithTypedArgumentsInOrder) {
    sdk::AndroidProxy& bridge = StartBridge();
    sdk::AdEvent event;
    event.Put("scene", "lv3").Put1(std::int32_t{2});
    const std::string eventText = event.ToString();
    // With an empty text, a passed event and a null one would both show up as "String:", and the
    // rows below could not tell them apart.
    ASSERT_FALSE(eventText.empty());
    SetAdMode("none");  // the ads answer nothing by themselves here

    // One operation with the Java calls it must cause, in order. An empty list means that Java
    // must not be reached at all.
    struct Case {
        const char* operation;
        std::function<std::string()> call;  // the answer, as text ("" for none)
        Lines expected;
        std::string answer;
    };
    // Wraps an operation without an answer so that it fits the same table as the answering ones.
    // The returned lambda holds its own copy of f, because the parameter is gone once none
    // returns.
    auto none = [](std::function<void()> f) {
        return [f] {
            f();
            return std::string();
        };
    };
    // The rows share one bridge and depend on their order: RemoveAbListener reaches Java only
    // because the row before it added "ab_a", and GetInt expects 2 from the rows Load2ShowRewardAd
    // and ShowRewardAd. Load2ShowAd, ShowOpenAd and ShowAd ask HadCache first, while the reward
    // calls go straight to their method. A null event arrives as an empty String, never as a Java
    // null, and a bool answer reads "1" or "0".
    const Case cases[] = {
        {"On GameEnter", none([&] { bridge.On("GameEnter"); }), {"On(String:GameEnter)"}, ""},
        {"On other", none([&] { bridge.On("Pause"); }), {}, ""},
        {"LoadAd", none([&] { bridge.LoadAd(7); }), {"LoadAd(int:7)"}, ""},
        {"Load2ShowAd", [&] { return std::to_string(bridge.Load2ShowAd(101, &event, [] {})); },
         {"HadCache(int:101)", "Load2ShowAd(int:101, String:" + eventText + ", IAdCallback)"}, "1"},
        {"LoadRewardAd", none([&] { bridge.LoadRewardAd(-2); }), {"LoadRewardAd(int:-2)"}, ""},
        {"Load2ShowRewardAd", none([&] { bridge.Load2ShowRewardAd(9, nullptr, [] {}, [] {}); }),
         {"Load2ShowRewardAd(int:9, String:, IAdCallback)"}, ""},
        {"ShowOpenAd", [&] { return std::to_string(bridge.ShowOpenAd(1, &event, [] {})); },
         {"HadCache(int:1)", "ShowOpenAd(int:1, String:" + eventText + ", IAdCallback)"}, "1"},
        {"ShowAd", [&] { return std::to_string(bridge.ShowAd(102, nullptr, nullptr)); },
         {"HadCache(int:102)", "ShowAd(int:102, String:, IAdCallback)"}, "1"},
        {"ShowRewardAd", [&] { return std::to_string(bridge.ShowRewardAd(201, &event, [] {}, [] {})); },
         {"ShowRewardAd(int:201, String:" + eventText + ", IAdCallback)"}, "1"},
        {"Load2ShowBanner", none([&] { bridge.Load2ShowBanner(3, &event); }),
         {"Load2ShowBanner(int:3, String:" + eventText + ")"}, ""},
        {"SetBannerVisible", none([&] { bridge.SetBannerVisible(false); }), {"SetBannerVisible(boolean:false)"}, ""},
        {"HadCache", [&] { return std::to_string(bridge.HadCache(5)); }, {"HadCache(int:5)"}, "1"},
        {"AdPageShow", none([&] { bridge.AdPageShow(4, &event); }), {"AdPageShow(int:4, String:" + eventText + ")"}, ""},
        {"AdPageClick", none([&] { bridge.AdPageClick(4, nullptr); }), {"AdPageClick(int:4, String:)"}, ""},
        {"AddAdListener", none([&] { bridge.AddAdListener(12, [](sdk::AdType) {}); }),
         {"AddAdListener(int:12, IAdCallback)"}, ""},
        {"PostAbRequest", none([&] { bridge.PostAbRequest("server_a"); }), {"PostAbRequest(String:server_a)"}, ""},
        {"AddAbListener", none([&] { bridge.AddAbListener("ab_a", [](bool) {}); }),
         {"AddAbListener(String:ab_a, IAbCallback)"}, ""},
        {"RemoveAbListener", none([&] { bridge.RemoveAbListener("ab_a"); }),
         {"RemoveAbListener(String:ab_a, IAbCallback)"}, ""},
        {"RemoveAbListener unknown", none([&] { bridge.RemoveAbListener("ab_never"); }), {}, ""},
        {"AddNtpListener", none([&] { bridge.AddNtpListener([] {}); }), {"AddNtpListener(INtpCallback)"}, ""},
        {"Track", none([&] { bridge.Track(3, "level_start", "{\"l\":1}"); }),
         {"Track(int:3, String:level_start, String:{\"l\":1})"}, ""},
        {"Jump", none([&] { bridge.Jump("PrivacyCenter", "https://x.invalid/p"); }),
         {"Jump(String:PrivacyCenter, String:https://x.invalid/p)"}, ""},
        {"Is", [&] { return std::to_string(bridge.Is("NetworkOk")); }, {"Is(String:NetworkOk)"}, "1"},
        {"Is false", [&] { return std::to_string(bridge.Is("UpdateUser")); }, {"Is(String:UpdateUser)"}, "0"},
        {"GetString", [&] { return bridge.GetString("SysCountryCode", "x"); },
         {"getString(String:SysCountryCode, String:x)"}, "US"},
        {"GetInt", [&] { return std::to_string(bridge.GetInt("RewardAdTimes")); }, {"getInt(String:RewardAdTimes)"},
         "2"},  // the two reward calls above
        {"GetLong", [&] { return std::to_string(bridge.GetLong("CurrentNtpTime") > (std::int64_t{1} << 40)); },
         {"getLong(String:CurrentNtpTime)"}, "1"},
        {"SetKeyVal", none([&] { bridge.SetKeyVal("AppLanguageCode", "de"); }),
         {"SetKeyVal(String:AppLanguageCode, String:de)"}, ""},
        {"SetObject", none([&] { bridge.SetObject("k", "v"); }), {"SetObject(String:k, String:v)"}, ""},
        {"SetFissionListener", none([&] { bridge.SetFissionListener([](auto...) {}); }),
         {"SetObject(String:SetFissionListener, IShareCallback)"}, ""},
        {"iOS only", none([&] {
             // These setters exist on the common bridge but must stay silent here: the row expects
             // an empty record after all five.
             bridge.IOS_SetIsHideIdfaReward([] { return true; });
             bridge.IOS_SetIdfaRewardCallback([] {});
             bridge.IOS_SetIDFACallback([] {});
             bridge.IOS_SetAddTipsCallback([] {});
             bridge.IOS_SetAudioAction([] {}, [] {});
         }),
         {}, ""},
    };
    // Read after StartBridge, so the check after the loop covers the table's calls and not the
    // start.
    const int errorsBefore = engine::Log::ErrorCount();
    for (const Case& c : cases) {
        // The call has to come before Calls(), which takes the record it leaves. Both checks are
        // EXPECTs, so a failing row still empties the record and its lines don't spill into the
        // next row.
        EXPECT_EQ(c.call(), c.answer) << c.operation;
        EXPECT_EQ(Calls(), c.expected) << c.operation;
    }
    EXPECT_EQ(engine::Log::ErrorCount(), errorsBefore);
}

// Callback objects are kept by position: the first request for 201 makes one, and the listener and
// the second request must find it again instead of making another.
TEST_F(AndroidProxyCallsTest, OnePositionHandsOverOneJavaObjectWhoseCallbacksEachRequestReplaces) {
    sdk::AndroidProxy& bridge = StartBridge();
    SetAdMode("none");
    int first = 0;
    bridge.ShowRewardAd(201, nullptr, [&] { ++first; }, nullptr);
    // Fetched before the next two calls, so that the object Java holds afterwards can be compared
    // with it.
    const auto object = engine::JavaObject::CallStaticObject(sdktest::kStandIn, "adCallback", "java.lang.Object", 201);
    bridge.AddAdListener(201, [](sdk::AdType) {});
    bridge.Load2ShowRewardAd(201, nullptr, nullptr, nullptr);
    EXPECT_TRUE(object.SameObject(
        engine::JavaObject::CallStaticObject(sdktest::kStandIn, "adCallback", "java.lang.Object", 201)));
    // An ASSERT, because the lookup below needs the entry. Three calls for position 201 must have
    // left one entry, not three.
    ASSERT_EQ(bridge._adCallbacks.size(), 1u);
    const auto& imp = bridge._adCallbacks.at(201);
    // The last request was a rewarded one too, so the mark is still set although a plain listener
    // was added in between.
    EXPECT_TRUE(imp->IsReward);
    EXPECT_FALSE(imp->Action);  // the last request had none
    // A listener made for a new position gives it an object without callbacks.
    bridge.AddAdListener(300, [](sdk::AdType) {});
    // Position 300 gets an entry of its own beside the one of 201.
    ASSERT_EQ(bridge._adCallbacks.size(), 2u);
    EXPECT_FALSE(bridge._adCallbacks.at(300)->Action);
    EXPECT_FALSE(bridge._adCallbacks.at(300)->IsReward);
    EXPECT_EQ(bridge._adCallbacks.at(300)->Position, 300);
}

// Makes one Java method fail per row, then checks the answer the caller gets and the single error
// line that names the method.
TEST_F(AndroidProxyCallsTest, AJavaExceptionInAnyCallIsALoggedErrorAndTheDefaultAnswer) {
    sdk::AndroidProxy& bridge = StartBridge();
    SetAdMode("none");
    // Here the name is the Java one, since it both arms the failure and appears in the logged
    // message. It can differ from the C++ name: GetString calls getString.
    struct Case {
        const char* javaMethod;
        std::function<std::string()> call;
        std::string answer;
    };
    auto none = [](std::function<void()> f) {
        return [f] {
            f();
            return std::string();
        };
    };
    // Only the named method fails, so in the Load2ShowAd row the question to HadCache still
    // succeeds and the "0" comes from the show call itself. The AddAbListener row also shows that
    // the native side keeps "a" when Java fails: without that entry the later RemoveAbListener row
    // would make no Java call and log no error.
    const Case cases[] = {
        {"On", none([&] { bridge.On("GameEnter"); }), ""},
        {"LoadAd", none([&] { bridge.LoadAd(1); }), ""},
        {"Load2ShowAd", [&] { return std::to_string(bridge.Load2ShowAd(1, nullptr, [] {})); }, "0"},
        {"HadCache", [&] { return std::to_string(bridge.HadCache(1)); }, "0"},
        {"ShowRewardAd", [&] { return std::to_string(bridge.ShowRewardAd(1, nullptr, [] {}, [] {})); }, "0"},
        {"Load2ShowRewardAd", none([&] { bridge.Load2ShowRewardAd(1, nullptr, [] {}, [] {}); }), ""},
        {"AddAbListener", none([&] { bridge.AddAbListener("a", [](bool) {}); }), ""},
        {"AddNtpListener", none([&] { bridge.AddNtpListener([] {}); }), ""},
        {"Track", none([&] { bridge.Track(1, "e", ""); }), ""},
        {"Is", [&] { return std::to_string(bridge.Is("NetworkOk")); }, "0"},
        {"getString", [&] { return bridge.GetString("SysCountryCode", ""); }, ""},
        {"getInt", [&] { return std::to_string(bridge.GetInt("FullAdTimes")); }, "0"},
        {"getLong", [&] { return std::to_string(bridge.GetLong("CurrentNtpTime")); }, "0"},
        {"SetKeyVal", none([&] { bridge.SetKeyVal("k", "v"); }), ""},
        {"LoadRewardAd", none([&] { bridge.LoadRewardAd(1); }), ""},
        {"ShowOpenAd", [&] { return std::to_string(bridge.ShowOpenAd(1, nullptr, [] {})); }, "0"},
        {"ShowAd", [&] { return std::to_string(bridge.ShowAd(1, nullptr, [] {})); }, "0"},
        {"Load2ShowBanner", none([&] { bridge.Load2ShowBanner(1, nullptr); }), ""},
        {"SetBannerVisible", none([&] { bridge.SetBannerVisible(true); }), ""},
        {"AdPageShow", none([&] { bridge.AdPageShow(1, nullptr); }), ""},
        {"AdPageClick", none([&] { bridge.AdPageClick(1, nullptr); }), ""},
        {"AddAdListener", none([&] { bridge.AddAdListener(1, [](sdk::AdType) {}); }), ""},
        {"PostAbRequest", none([&] { bridge.PostAbRequest("a"); }), ""},
        {"RemoveAbListener", none([&] { bridge.RemoveAbListener("a"); }), ""},  // "a" was made above
        {"Jump", none([&] { bridge.Jump("Market", ""); }), ""},
        {"SetObject", none([&] { bridge.SetObject("k", "v"); }), ""},
    };
    for (const Case& c : cases) {
        // Armed right before the call it is meant for, inside the loop, because each row needs a
        // failure of its own.
        engine::JavaObject::CallStatic(sdktest::kStandIn, "failNext", std::string(c.javaMethod));
        // Read anew in each round, since every row is expected to add one error to the total.
        const int errorsBefore = engine::Log::ErrorCount();
        EXPECT_EQ(c.call(), c.answer) << c.javaMethod;
        EXPECT_EQ(engine::Log::ErrorCount(), errorsBefore + 1) << c.javaMethod;
        // The error must be the newest line of the log, so nothing may be logged after it during
        // the call.
        const std::string last = engine::Log::LastLines().back();
        EXPECT_NE(last.find(std::string("java.lang.IllegalStateException: stand-in failure in ") + c.javaMethod),
                  std::string::npos)
            << last;
    }
    // The bridge works on after every failure.
    EXPECT_TRUE(bridge.Is("NetworkOk"));
    // A share listener that cannot be set is swallowed: no error line.
    engine::JavaObject::CallStatic(sdktest::kStandIn, "failNext", std::string("SetObject"));
    // The listener travels through the Java method SetObject, which is why that name was armed
    // above. Unlike in the table, the count must not move.
    const int errorsBefore = engine::Log::ErrorCount();
    bridge.SetFissionListener([](auto...) {});
    EXPECT_EQ(engine::Log::ErrorCount(), errorsBefore);
}

}  // namespace
