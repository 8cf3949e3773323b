// The Java interop over a real embedded virtual machine, with classes of the Java runtime
// only: calls by name with every argument and result type, static fields, exceptions as
// C++ errors, threads, and interface proxies routed to C++ objects.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/JavaError.h"
#include "engine/JavaInvocationHandler.h"
#include "engine/JavaObject.h"
#include "engine/JavaVm.h"

namespace {

using engine::JavaError;
using engine::JavaObject;
using engine::JavaValue;

// Calls Java by class, method and field name from C++ and checks the values, errors and callbacks
// that come back. The machine is started once, before the first test of the suite, and all the
// tests share it, so each must leave it usable for the next. ErrorOf turns a thrown JavaError into
// text for the failure tests. Recorder stands on the other side: Java calls it through a proxy,
// and the test then reads what it stored.
class JavaInteropTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { engine::JavaVm::Start({}); }
};

// Returns the message of the JavaError that the call throws, or an empty string when it throws
// nothing, in which case a search for the expected text fails. Exceptions of other types pass
// through and fail the test.
std::string ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const JavaError& error) {
        return error.what();
    }
    return "";
}

TEST_F(JavaInteropTest, StaticCallsCarryEveryArgumentAndResultType) {
    EXPECT_EQ(JavaObject::CallStatic<std::int32_t>("java.lang.Integer", "parseInt", std::string("-17")), -17);
    EXPECT_EQ(JavaObject::CallStatic<std::int32_t>("java.lang.Math", "max", std::int32_t{3}, std::int32_t{9}), 9);
    // The C++ argument types pick the Java overload, here max(long, long). 1 << 40 does not fit in
    // 32 bits, so a value cut to an int on the way in or out would show.
    EXPECT_EQ(JavaObject::CallStatic<std::int64_t>("java.lang.Math", "max", std::int64_t{1} << 40, std::int64_t{5}),
              std::int64_t{1} << 40);
    EXPECT_DOUBLE_EQ(JavaObject::CallStatic<double>("java.lang.Math", "pow", 2.0, 0.5), std::sqrt(2.0));
    // The two calls differ only in their second argument, so losing it would make one of them
    // fail.
    EXPECT_TRUE(JavaObject::CallStatic<bool>("java.lang.Boolean", "logicalXor", true, false));
    EXPECT_FALSE(JavaObject::CallStatic<bool>("java.lang.Boolean", "logicalXor", true, true));
    // String.valueOf has many overloads. A bool passed as an int would give "1" instead of "true".
    EXPECT_EQ(JavaObject::CallStatic<std::string>("java.lang.String", "valueOf", true), "true");
    EXPECT_EQ(JavaObject::CallStatic<std::string>("java.lang.Long", "toHexString", std::int64_t{255}), "ff");
    // Argument order reaches Java as given.
    EXPECT_EQ(JavaObject::CallStatic<std::int32_t>("java.lang.Integer", "compare", std::int32_t{1}, std::int32_t{2}),
              -1);
}

TEST_F(JavaInteropTest, InstanceCallsAndTextsRoundTripInUtf8) {
    const std::string text = "h\xc3\xa9llo \xe2\x82\xac \xf0\x9f\x98\x80";  // é, €, an emoji beyond the BMP
    JavaObject builder = JavaObject::New("java.lang.StringBuilder", text);
    ASSERT_TRUE(builder);
    EXPECT_EQ(builder.TypeName(), "java.lang.StringBuilder");
    // 5 + 1 + 1 + 1 + 2 UTF-16 units (16 bytes of UTF-8): it arrived as characters.
    EXPECT_EQ(builder.Call<std::int32_t>("length"), 10);
    // The result class is named because Java methods are looked up by their full signature, result
    // included. append returns the builder itself, so the result can be dropped and the text read
    // from builder.
    builder.CallObject("append", "java.lang.StringBuilder", std::int32_t{7});
    EXPECT_EQ(builder.Call<std::string>("toString"), text + "7");
    // A null String result reads as empty; a null object as a null JavaObject.
    EXPECT_EQ(JavaObject::CallStatic<std::string>("java.lang.System", "getProperty",
                                                  std::string("boxpaint.no.such.property")),
              "");
    EXPECT_FALSE(JavaObject::CallStaticObject("java.lang.System", "getSecurityManager", "java.lang.SecurityManager"));
}

TEST_F(JavaInteropTest, StaticFieldsOfEveryType) {
    EXPECT_EQ(JavaObject::GetStatic<std::int32_t>("java.lang.Integer", "MAX_VALUE"), 2147483647);
    EXPECT_EQ(JavaObject::GetStatic<std::int64_t>("java.lang.Long", "MIN_VALUE"), INT64_MIN);
    EXPECT_DOUBLE_EQ(JavaObject::GetStatic<double>("java.lang.Math", "PI"), 3.141592653589793);
    // The last argument is the declared class of the field, which is part of the field's lookup.
    JavaObject yes = JavaObject::GetStatic<JavaObject>("java.lang.Boolean", "TRUE", "java.lang.Boolean");
    ASSERT_TRUE(yes);
    EXPECT_EQ(yes.TypeName(), "java.lang.Boolean");  // known by its own class
    EXPECT_TRUE(yes.Call<bool>("booleanValue"));
    // Two separate reads of TRUE must compare as one Java object, while FALSE, of the same class,
    // must not.
    EXPECT_TRUE(yes.SameObject(JavaObject::GetStatic<JavaObject>("java.lang.Boolean", "TRUE", "java.lang.Boolean")));
    EXPECT_FALSE(yes.SameObject(JavaObject::GetStatic<JavaObject>("java.lang.Boolean", "FALSE", "java.lang.Boolean")));
}

TEST_F(JavaInteropTest, FailuresBecomeErrorsWithTheJavaMessageAndLeaveNothingPending) {
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* expected;
    };
    // Each expected text is only a part of the message. The signatures in it follow from the C++
    // call: CallStatic without a result type means void, so one int gives (I)V, and two doubles
    // with an int32 result give (DD)I. Math.max has no such overload, and nothing is converted to
    // make one fit.
    const Case cases[] = {
        {"exception", [] { JavaObject::CallStatic<std::int32_t>("java.lang.Integer", "parseInt", std::string("x1")); },
         "java.lang.NumberFormatException: For input string: \"x1\""},
        {"no class", [] { JavaObject::CallStatic("org.boxpaint.NoSuchClass", "run"); }, "org.boxpaint.NoSuchClass"},
        {"no method", [] { JavaObject::CallStatic("java.lang.Math", "noSuchMethod", std::int32_t{1}); },
         "java.lang.Math.noSuchMethod(I)V"},
        {"wrong types", [] { JavaObject::CallStatic<std::int32_t>("java.lang.Math", "max", 1.0, 2.0); },
         "java.lang.Math.max(DD)I"},
        {"no field", [] { JavaObject::GetStatic<std::int32_t>("java.lang.Integer", "NO_SUCH"); }, "NO_SUCH"},
        {"null object", [] { JavaObject().Call<std::string>("toString"); }, "called on null"},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.call);
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ": " << error;
    }
    // The machine is usable right after: no exception was left pending.
    EXPECT_EQ(JavaObject::CallStatic<std::int32_t>("java.lang.Integer", "parseInt", std::string("5")), 5);
}

TEST_F(JavaInteropTest, OtherThreadsAttachOnFirstUseAndDetachAtTheirEnd) {
    const JavaObject thread = JavaObject::CallStaticObject("java.lang.Thread", "currentThread", "java.lang.Thread");
    const std::string mainName = thread.Call<std::string>("getName");
    // activeCount covers the thread group of the caller, so the baseline is taken on this thread
    // before any worker exists.
    const std::int32_t before = JavaObject::CallStatic<std::int32_t>("java.lang.Thread", "activeCount");
    std::vector<std::string> names(4);
    std::vector<std::thread> workers;
    // names has its full size before the first thread starts and is not resized after, so each
    // worker can write its own slot without a lock. i is captured by value because the loop goes
    // on changing it.
    for (std::size_t i = 0; i < names.size(); ++i)
        workers.emplace_back([&names, i] {
            // Many calls per thread check that the attachment lasts from one call to the next,
            // with four threads calling into the machine side by side.
            for (int k = 0; k < 200; ++k)
                JavaObject::CallStatic<std::string>("java.lang.Integer", "toString", static_cast<std::int32_t>(k));
            names[i] = JavaObject::CallStaticObject("java.lang.Thread", "currentThread", "java.lang.Thread")
                           .Call<std::string>("getName");
        });
    // Joining comes before reading names and counting threads: it makes the workers' writes
    // visible here and lets their detaching at thread end finish.
    for (auto& worker : workers) worker.join();
    for (const std::string& name : names) {
        EXPECT_FALSE(name.empty());
        EXPECT_NE(name, mainName);
    }
    // Every worker was detached when it ended: Java counts no more threads than before.
    EXPECT_LE(JavaObject::CallStatic<std::int32_t>("java.lang.Thread", "activeCount"), before);
}

// Records the calls it receives.
class Recorder : public engine::JavaInvocationHandler {
public:
    // May run on a Java thread, hence the lock. With failWith set it throws before storing
    // anything, so a refused call leaves no entry in calls.
    void Invoke(const std::string& method, const std::vector<JavaValue>& args) override {
        std::lock_guard lock(mutex);
        if (failWith) throw std::runtime_error(failWith);
        calls.push_back({method, args, std::this_thread::get_id()});
    }
    struct Call {
        std::string method;
        std::vector<JavaValue> args;
        // The thread Invoke ran on, which tells a call made from a Java thread from one made by
        // the test itself.
        std::thread::id thread;
    };
    std::mutex mutex;
    // The tests read this without the mutex, but only after the call has returned or the Java
    // thread has been joined.
    std::vector<Call> calls;
    // Null means accept the call. The text is not owned, so it must outlive its use; a string
    // literal does.
    const char* failWith = nullptr;
};

TEST_F(JavaInteropTest, ProxyCallsReachTheHandlerByNameWithConvertedArguments) {
    // The test has to hold this pointer itself, since the proxy does not keep its handler alive.
    auto recorder = std::make_shared<Recorder>();
    const JavaObject consumer = JavaObject::Proxy("java.util.function.BiConsumer", recorder);
    ASSERT_TRUE(consumer);
    // Boxes a value through the static valueOf of its wrapper class, which returns that same
    // class. As then presents the result as Object, because BiConsumer.accept takes (Object,
    // Object) and the lookup goes by the declared types, not by what the objects really are.
    auto boxed = [](const char* cls, auto value) {
        return JavaObject::CallStaticObject(cls, "valueOf", cls, value).As("java.lang.Object");
    };
    consumer.Call("accept", boxed("java.lang.Integer", std::int32_t{-3}), boxed("java.lang.Boolean", true));
    // 1 << 33 is beyond 32 bits, so the Long has to come back as a 64-bit value.
    consumer.Call("accept", boxed("java.lang.Long", std::int64_t{1} << 33), boxed("java.lang.Double", 2.5));
    // The second argument is a null object. It fits an Object parameter without As and reaches the
    // handler as std::monostate.
    consumer.Call("accept", JavaObject::New("java.lang.String", std::string("t\xc3\xa9xt")).As("java.lang.Object"),
                  JavaObject());
    const JavaObject builder = JavaObject::New("java.lang.StringBuilder", std::string("b"));
    consumer.Call("accept", builder.As("java.lang.Object"), builder.As("java.lang.Object"));

    ASSERT_EQ(recorder->calls.size(), 4u);
    for (const auto& call : recorder->calls) EXPECT_EQ(call.method, "accept");
    // Variants are equal only if they hold the same alternative, so this checks the type as well
    // as the value: -3 as an int64 would not match.
    EXPECT_EQ(recorder->calls[0].args, (std::vector<JavaValue>{std::int32_t{-3}, true}));
    EXPECT_EQ(recorder->calls[1].args, (std::vector<JavaValue>{std::int64_t{1} << 33, 2.5}));
    EXPECT_EQ(recorder->calls[2].args, (std::vector<JavaValue>{std::string("t\xc3\xa9xt"), std::monostate{}}));
    const auto& objects = recorder->calls[3].args;
    ASSERT_EQ(objects.size(), 2u);
    // An object that is neither a boxed value nor a String arrives as a JavaObject. It is the same
    // Java object and is known by its real class, although it was passed as Object.
    ASSERT_TRUE(std::holds_alternative<JavaObject>(objects[0]));
    EXPECT_TRUE(std::get<JavaObject>(objects[0]).SameObject(builder));
    EXPECT_EQ(std::get<JavaObject>(objects[0]).TypeName(), "java.lang.StringBuilder");
    // The methods of Object answer for the proxy itself and never reach the handler.
    EXPECT_TRUE(consumer.Call<bool>("equals", consumer.As("java.lang.Object")));
    EXPECT_EQ(recorder->calls.size(), 4u);
}

TEST_F(JavaInteropTest, ProxiesCalledFromJavaThreadsAndHandlerErrorsReachJava) {
    auto recorder = std::make_shared<Recorder>();
    const JavaObject runnable = JavaObject::Proxy("java.lang.Runnable", recorder);
    // As names the parameter type of the Thread constructor, which is looked up by signature like
    // a method.
    const JavaObject thread = JavaObject::New("java.lang.Thread", runnable.As("java.lang.Runnable"));
    thread.Call("start");
    // Waits for the Java thread to finish, so the recorded call is there to read.
    thread.Call("join");
    ASSERT_EQ(recorder->calls.size(), 1u);
    EXPECT_EQ(recorder->calls[0].method, "run");
    EXPECT_TRUE(recorder->calls[0].args.empty());
    EXPECT_NE(recorder->calls[0].thread, std::this_thread::get_id());

    // An error of the handler is a RuntimeException for its Java caller, then ours again.
    recorder->failWith = "handler refused";
    // run is called directly on this thread. Through Thread.start the exception would end the Java
    // thread and not come back to this caller.
    const std::string error = ErrorOf([&] { runnable.Call("run"); });
    EXPECT_NE(error.find("java.lang.RuntimeException: handler refused"), std::string::npos) << error;
}

TEST_F(JavaInteropTest, AProxyWhoseHandlerIsGoneDoesNothing) {
    auto recorder = std::make_shared<Recorder>();
    const JavaObject runnable = JavaObject::Proxy("java.lang.Runnable", recorder);
    std::weak_ptr<Recorder> weak = recorder;
    // Drops the only strong reference while the Java proxy still exists; weak was taken first to
    // see the handler go.
    recorder.reset();
    EXPECT_TRUE(weak.expired());  // the proxy does not keep its handler alive
    EXPECT_NO_THROW(runnable.Call("run"));
    // An unknown interface fails when the proxy is made, not at its first call.
    const std::string error = ErrorOf([] { JavaObject::Proxy("org.boxpaint.NoSuchInterface", std::make_shared<Recorder>()); });
    EXPECT_NE(error.find("org.boxpaint.NoSuchInterface"), std::string::npos) << error;
}

}  // namespace
