// The reference online-time service over HTTP: what it answers, what it refuses, and what it
// keeps in its database across a restart.

#include <gtest/gtest.h>
#include <unistd.h>

#include <httplib.h>

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ReportService.h"

namespace {

// Each test talks over loopback HTTP to a live service whose database lies in a temporary folder
// made for that test. The constructor makes the folder and calls Start, which opens the database,
// binds a port and begins serving. Tests send requests through Post and then ask the service
// object directly what it stored, so answers and stored state are checked apart. Calling
// service.reset() and then Start again reopens the same database file, which is how a restart is
// played.
class ReportServiceTest : public ::testing::Test {
protected:
    ReportServiceTest() {
        // Google Test builds a new fixture for each test, so the static counter gives every test
        // in this process its own folder, while the process id separates parallel runs.
        static int counter = 0;
        dir = std::filesystem::temp_directory_path() /
              ("boxpaint-reportd-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(dir);
        // The assertion sits in Start because ASSERT macros return from their function with a void
        // expression, which a constructor may not do.
        Start();
    }
    ~ReportServiceTest() override {
        // The service must be gone before the folder holding its database is deleted.
        service.reset();
        std::filesystem::remove_all(dir);
    }
    void Start() {
        service = std::make_unique<reportd::ReportService>((dir / "r.db").string());
        // Port 0 leaves the choice to the system. The number may differ after a restart, so it is
        // stored anew here.
        port = service->Bind("127.0.0.1", 0);
        ASSERT_GT(port, 0);
        service->Start();
    }
    // POSTs `body` to /wz/<operation>: the status and the answer (0 and "" without one).
    std::pair<int, std::string> Post(const std::string& operation, const std::string& body) {
        // A fresh client for each call picks up the current port, also after a restart.
        httplib::Client client("127.0.0.1", port);
        auto res = client.Post(("/wz/" + operation).c_str(), body, "application/json");
        if (!res) return {0, ""};
        return {res->status, res->body};
    }

    std::filesystem::path dir;
    int port = 0;
    std::unique_ptr<reportd::ReportService> service;
};

TEST_F(ReportServiceTest, RegistersOnceAndAddsOnlineTimePerIdAndDay) {
    auto [status, text] = Post("insert", R"({"id":"p-1","origin":"default","cash":0,"region":"DE"})");
    ASSERT_EQ(status, 200) << text;
    const nlohmann::json first = nlohmann::json::parse(text);
    EXPECT_EQ(first["id"], "p-1");
    EXPECT_EQ(first["origin"], "default");
    EXPECT_EQ(first["cash"], 0);
    ASSERT_TRUE(first["regTime"].is_string());
    EXPECT_FALSE(first["regTime"].get<std::string>().empty());

    // Registering again answers the stored record, whatever the new body says.
    auto [again, againText] = Post("insert", R"({"id":"p-1","origin":"other","cash":7,"region":"FR"})");
    ASSERT_EQ(again, 200);
    // The whole answer is compared, regTime included, so a second registration that stamped a new
    // time would fail here.
    EXPECT_EQ(nlohmann::json::parse(againText), first);
    EXPECT_EQ(service->RegistrationCount(), 1);
    EXPECT_EQ(service->RegionOf("p-1"), "DE");

    // Zero is a valid time. The three calls add up to 0 + 15 + 60 = 75.
    EXPECT_EQ(Post("addOnLineTime", R"({"idAndDate":"p-1","onlineTime":0})").first, 200);
    EXPECT_EQ(Post("addOnLineTime", R"({"idAndDate":"p-1","onlineTime":15})").first, 200);
    auto [added, addedText] = Post("addOnLineTime", R"({"idAndDate":"p-1","onlineTime":60})");
    ASSERT_EQ(added, 200);
    EXPECT_EQ(nlohmann::json::parse(addedText)["onlineTime"], 75);
    EXPECT_EQ(nlohmann::json::parse(addedText)["day"], reportd::ReportService::Today());

    // Kept in the database file across a restart.
    service.reset();
    // The explicit reset matters: assigning in Start alone would construct the new service on the
    // file before destroying the old one.
    Start();
    EXPECT_EQ(service->OnlineSeconds("p-1", reportd::ReportService::Today()), 75);
    EXPECT_EQ(service->OnlineSeconds("p-1"), 75);
    EXPECT_TRUE(service->IsRegistered("p-1"));
}

TEST_F(ReportServiceTest, RefusesMalformedBodiesUnknownIdsAndNegativeTimes) {
    // One valid player, so that the time cases below fail for their values and not for an unknown
    // id.
    ASSERT_EQ(Post("insert", R"({"id":"p-2","origin":"default","cash":0,"region":"US"})").first, 200);
    struct Case {
        const char* operation;
        const char* body;
        int status;
    };
    // 2147483648 is 2^31, one more than a signed 32-bit integer holds. The "nobody" body is well
    // formed, hence 404 instead of 400.
    const Case cases[] = {
        {"insert", "not json", 400},
        {"insert", "[1,2]", 400},
        {"insert", R"({"origin":"default","cash":0,"region":"US"})", 400},
        {"insert", R"({"id":"","cash":0})", 400},
        {"insert", R"({"id":5})", 400},
        {"insert", R"({"id":"p-3","cash":"many"})", 400},
        {"addOnLineTime", R"({"idAndDate":"nobody","onlineTime":15})", 404},
        {"addOnLineTime", R"({"idAndDate":"p-2","onlineTime":-15})", 400},
        {"addOnLineTime", R"({"idAndDate":"p-2","onlineTime":2147483648})", 400},
        {"addOnLineTime", R"({"idAndDate":"p-2"})", 400},
        {"addOnLineTime", R"({"idAndDate":"p-2","onlineTime":"15"})", 400},
    };
    for (const Case& c : cases) EXPECT_EQ(Post(c.operation, c.body).first, c.status) << c.operation << " " << c.body;
    EXPECT_EQ(service->RegistrationCount(), 1);
    // No value at all, as opposed to 0: the refused times left no entry behind.
    EXPECT_EQ(service->OnlineSeconds("p-2"), std::nullopt);
    EXPECT_EQ(Post("wrong", "{}").first, 404);
}

TEST_F(ReportServiceTest, IdsAreStoredAsTextNeverAsQueryCode) {
    // Pasted into a statement, the quote and parenthesis would close the value and the rest would
    // run as a second statement.
    const std::string id = "x'); DROP TABLE players; --";
    const nlohmann::json body = {{"id", id}, {"origin", "default"}, {"cash", 0}, {"region", "US"}};
    ASSERT_EQ(Post("insert", body.dump()).first, 200);
    ASSERT_EQ(Post("addOnLineTime", nlohmann::json({{"idAndDate", id}, {"onlineTime", 30}}).dump()).first, 200);
    EXPECT_TRUE(service->IsRegistered(id));
    EXPECT_EQ(service->OnlineSeconds(id), 30);
    EXPECT_EQ(service->RegistrationCount(), 1);
}

}  // namespace
