// The game reports its online time to the reference service when --report-url names it: a
// short headless run registers (the quit waits for the request) and a second run on the same
// data folder reports under the same id. Without a URL the run is silent.

#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "ReportService.h"
#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

class ReportingRunTest : public ::testing::Test {
protected:
    ReportingRunTest()
        : dir(fs::temp_directory_path() / ("boxpaint-reporting-" + std::to_string(::getpid()))),
          service((fs::create_directories(dir), (dir / "report.db").string())) {
        port = service.Bind("127.0.0.1", 0);
        service.Start();
    }
    ~ReportingRunTest() override {
        service.Stop();
        fs::remove_all(dir);
    }
    testsupport::ProgramRun Play(const std::string& extra) {
        return testsupport::RunProgram(BOXPAINT_BINARY, "--headless --frames 30 --data-dir " + (dir / "data").string() +
                                                            " --assets " + BOXPAINT_SOURCE_ASSETS + " " + extra);
    }
    fs::path dir;
    reportd::ReportService service;
    int port = 0;
};

TEST_F(ReportingRunTest, AShortRunRegistersAndTheNextReportsUnderTheSameId) {
    ASSERT_GT(port, 0);
    const std::string url = "--report-url http://127.0.0.1:" + std::to_string(port);
    testsupport::ProgramRun first = Play(url);
    ASSERT_EQ(first.status, 0) << first.output;
    ASSERT_EQ(service.RegistrationCount(), 1) << first.output;
    EXPECT_NE(first.output.find("post==> url:http://127.0.0.1:" + std::to_string(port) +
                                "/wz/insert;json:{\"id\":\"boxpaint-"),
              std::string::npos)
        << first.output;

    testsupport::ProgramRun second = Play(url);
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(service.RegistrationCount(), 1) << "the stored id is used again";
    EXPECT_EQ(second.output.find("/wz/insert"), std::string::npos) << second.output;
    EXPECT_NE(second.output.find("/wz/addOnLineTime"), std::string::npos) << second.output;

    testsupport::ProgramRun silent = Play("");
    ASSERT_EQ(silent.status, 0) << silent.output;
    EXPECT_NE(silent.output.find("online-time reporting is off"), std::string::npos) << silent.output;
    EXPECT_EQ(silent.output.find("post==>"), std::string::npos) << silent.output;
}

}  // namespace
