// The event broadcaster: order, exact type checks, the error texts and the table's tidying.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Broadcast.h"

namespace {

using GF::Broadcast;
using GF::CallBack;

// Tests a broadcaster that maps an event name to a list of callbacks sharing one exact CallBack
// type. Its table is static and outlives a single test, so the fixture clears it both before and
// after each one. Calls that may fail go through ErrorOf, which turns the raised error into text
// that can be compared with the expected message, an empty result meaning that nothing was raised.
class BroadcastTest : public ::testing::Test {
protected:
    BroadcastTest() { Broadcast::Clear(); }
    ~BroadcastTest() override { Broadcast::Clear(); }

    // The message of the error the call raises ("" when it raises none).
    template <class Fn>
    static std::string ErrorOf(Fn&& fn) {
        // Only std::runtime_error and types derived from it are turned into text; another
        // exception type would escape and fail the test.
        try {
            fn();
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(BroadcastTest, RunsEveryCallbackInRegistrationOrderAndTwiceWhenAddedTwice) {
    std::vector<std::string> calls;
    // The callbacks capture locals by reference and some stay registered when the test body ends,
    // so nothing may be sent between then and the fixture's Clear.
    CallBack<int> a = [&](int v) { calls.push_back("a" + std::to_string(v)); };
    CallBack<int> b = [&](int v) { calls.push_back("b" + std::to_string(v)); };
    Broadcast::AddListener("score", a);
    Broadcast::AddListener("score", b);
    Broadcast::AddListener("score", a);
    Broadcast::SendEnevt("score", 7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7", "a7"}));

    // The last occurrence goes first.
    calls.clear();
    // From a, b, a the last a is removed, leaving a, b. Removing the first one instead would give
    // b1, a1 below.
    Broadcast::RemoveListener("score", a);
    Broadcast::SendEnevt("score", 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));
}

TEST_F(BroadcastTest, FiveArgumentsArriveInOrder) {
    std::string seen;
    CallBack<int, std::string, double, bool, char> cb = [&](int a, std::string b, double c, bool d, char e) {
        seen = std::to_string(a) + b + std::to_string(static_cast<int>(c)) + (d ? "T" : "F") + e;
    };
    Broadcast::AddListener("five", cb);
    // The string is built explicitly because the argument types must match the callback's exactly.
    // The pieces join as 1, x, 2, T, z.
    Broadcast::SendEnevt("five", 1, std::string("x"), 2.0, true, 'z');
    EXPECT_EQ(seen, "1x2Tz");
}

TEST_F(BroadcastTest, SendingAnEventNobodyRegisteredDoesNothing) {
    EXPECT_EQ(ErrorOf([] { Broadcast::SendEnevt("nobody", 1, 2); }), "");
    // Sending must not leave an empty entry behind for the unknown name.
    EXPECT_FALSE(Broadcast::HasEvent("nobody"));
}

TEST_F(BroadcastTest, AddingAnotherTypeRaisesWithFullTypeNamesAndLeavesTheTable) {
    int runs = 0;
    CallBack<> plain = [&] { ++runs; };
    Broadcast::AddListener("open", plain);
    CallBack<std::string> withText = [](std::string) {};
    const std::string error = ErrorOf([&] { Broadcast::AddListener("open", withText); });
    EXPECT_EQ(error, "尝试为事件open添加不同类型的委托，当前事件对应的的委托是" +
                         Broadcast::FullTypeName(typeid(CallBack<>)) + "，要添加的委托类型是" +
                         Broadcast::FullTypeName(typeid(CallBack<std::string>)));
    // The comparison above uses FullTypeName on both sides, so these two lines check the form of
    // the names independently. The second pattern stops at std:: because the full spelling of
    // std::string differs between standard libraries.
    EXPECT_NE(error.find("GF::CallBack<>"), std::string::npos) << error;
    EXPECT_NE(error.find("GF::CallBack<std::"), std::string::npos) << error;
    Broadcast::SendEnevt("open");
    EXPECT_EQ(runs, 1);
}

TEST_F(BroadcastTest, SendingWithOtherArgumentsRaisesTheSendingError) {
    CallBack<int> one = [](int) {};
    Broadcast::AddListener("hit", one);
    EXPECT_EQ(ErrorOf([] { Broadcast::SendEnevt("hit", 1, 2); }), "广播事件错误:事件hit对应的委托具有不同类型");
    // A literal is not a std::string: exact types only.
    CallBack<std::string> text = [](std::string) {};
    Broadcast::AddListener("say", text);
    EXPECT_EQ(ErrorOf([] { Broadcast::SendEnevt("say", "hi"); }), "广播事件错误:事件say对应的委托具有不同类型");
    EXPECT_EQ(ErrorOf([] { Broadcast::SendEnevt("say", std::string("hi")); }), "");
}

TEST_F(BroadcastTest, RemovingTheOnlyCallbackRemovesTheNameAndAgainRaises) {
    CallBack<int> one = [](int) {};
    Broadcast::AddListener("tap", one);
    Broadcast::RemoveListener("tap", one);
    EXPECT_FALSE(Broadcast::HasEvent("tap"));
    // With the name gone this is an unknown event, unlike the stranger in the next test, whose
    // event still exists and which is ignored silently.
    EXPECT_EQ(ErrorOf([&] { Broadcast::RemoveListener("tap", one); }), "移除监听错误:没有事件码tap");
}

TEST_F(BroadcastTest, RemovingWithAnotherTypeRaisesAndAStrangerOfTheRightTypeChangesNothing) {
    int runs = 0;
    CallBack<int> one = [&](int) { ++runs; };
    Broadcast::AddListener("tap", one);
    CallBack<> other = [] {};
    EXPECT_EQ(ErrorOf([&] { Broadcast::RemoveListener("tap", other); }),
              "移除监听错误:尝试为事件tap移除不同类型的委托，当前委托类型为" +
                  Broadcast::FullTypeName(typeid(CallBack<int>)) + ",要移除的委托的类型为" +
                  Broadcast::FullTypeName(typeid(CallBack<>)));
    // Same type as the registered callback but a different one, so a matching type alone must not
    // remove anything.
    CallBack<int> stranger = [](int) {};
    EXPECT_EQ(ErrorOf([&] { Broadcast::RemoveListener("tap", stranger); }), "");
    Broadcast::SendEnevt("tap", 3);
    EXPECT_EQ(runs, 1);
}

TEST_F(BroadcastTest, AnErrorInACallbackStopsTheRestAndReachesTheSender) {
    std::vector<int> calls;
    CallBack<int> first = [&](int) {
        calls.push_back(1);
        throw std::runtime_error("boom");
    };
    CallBack<int> second = [&](int) { calls.push_back(2); };
    Broadcast::AddListener("e", first);
    Broadcast::AddListener("e", second);
    // The callback's own message arrives unchanged, without one of the broadcaster's prefixes.
    EXPECT_EQ(ErrorOf([] { Broadcast::SendEnevt("e", 0); }), "boom");
    EXPECT_EQ(calls, std::vector<int>{1});
}

}  // namespace
