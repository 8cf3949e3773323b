// Starting the embedded virtual machine: failures say why and leave the process able to try
// again; a started machine is the one of the process. Runs in a process of its own, since it
// must begin with no machine.

#include <gtest/gtest.h>

#include "engine/JavaError.h"
#include "engine/JavaObject.h"
#include "engine/JavaVm.h"

namespace {

using engine::JavaError;
using engine::JavaVm;
using engine::JavaVmOptions;

std::string StartError(const JavaVmOptions& options) {
    try {
        JavaVm::Start(options);
    } catch (const JavaError& error) {
        return error.what();
    }
    return "";
}

TEST(JavaVmTest, FailuresSayWhyAndAStartAfterThemWorks) {
    ASSERT_FALSE(JavaVm::Running());
    EXPECT_THROW(engine::JavaObject::CallStatic<std::int32_t>("java.lang.Integer", "parseInt", std::string("1")),
                 JavaError);

    JavaVmOptions missing;
    missing.library = "/nonexistent/lib/server/libjvm.so";
    const std::string missingError = StartError(missing);
    EXPECT_NE(missingError.find("/nonexistent/lib/server/libjvm.so"), std::string::npos) << missingError;

    JavaVmOptions notAVm;
    notAVm.library = "libm.so.6";
    const std::string notAVmError = StartError(notAVm);
    EXPECT_NE(notAVmError.find("JNI_CreateJavaVM"), std::string::npos) << notAVmError;
    EXPECT_FALSE(JavaVm::Running());

    JavaVm::Start({});
    ASSERT_TRUE(JavaVm::Running());
    EXPECT_EQ(engine::JavaObject::CallStatic<std::int32_t>("java.lang.Integer", "parseInt", std::string("42")), 42);
    // A second start keeps the machine (and its class path) as it is.
    JavaVmOptions other;
    other.library = "/nonexistent/libjvm.so";
    EXPECT_NO_THROW(JavaVm::Start(other));
}

}  // namespace
