// The online-time client against the reference service run in process on a free port (and a
// tiny misbehaving server where the service would answer well): registration, heartbeats,
// failures counted across restarts, the quit's wait, and refused settings. Heartbeats are
// driven by stepping the frame loop 15 s at a time, never by sleeping.

#include <gtest/gtest.h>

#include <httplib.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "ReportService.h"
#include "economy/OnlineTimeHttp55.h"
#include "engine/DeviceId.h"
#include "engine/GameObject.h"
#include "engine/HttpRequest.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "game/sdk/SdkTestSupport.h"
#include "sdk/Sdk.h"

namespace {

class OnlineTimeTest : public sdktest::SdkTest {
protected:
    OnlineTimeTest() { StartGame(); }
    ~OnlineTimeTest() override {
        engine::HttpRequest::FinishPending(10.0);
        OnlineTimeHttp55::requestTimeout = 10.0;
    }

    // The SDK as the scene starts it, with a region to report.
    void StartGame() {
        bridge = UseScriptedBridge();
        bridge->strings["SysCountryCode"] = "DE";
        sdk::Sdk::OnGameInit();
    }
    // Quits (the preferences are saved) and starts again on the same data folder.
    void RestartGame() {
        Restart();
        StartGame();
    }

    // The service on `port` (0: a free one, remembered for later starts).
    void StartService() {
        service = std::make_unique<reportd::ReportService>((dbDir.Path() / "report.db").string());
        const int bound = service->Bind("127.0.0.1", port);
        ASSERT_GT(bound, 0);
        port = bound;
        service->Start();
    }
    void StopService() { service.reset(); }
    // A port that nobody listens on yet; StartService later serves there.
    void ReservePort() {
        StartService();
        StopService();
    }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port); }

    OnlineTimeHttp55* Wake(const std::string& url) {
        return engine::GameObject::Create("reporter")->AddComponent<OnlineTimeHttp55>(url);
    }
    // Until no request is under way, results handled (a result may start the next request).
    static void Settle() {
        for (int i = 0; i < 10 && engine::HttpRequest::PendingCount() > 0; ++i)
            ASSERT_TRUE(engine::HttpRequest::FinishPending(10.0));
        ASSERT_EQ(engine::HttpRequest::PendingCount(), 0u);
    }
    // One heartbeat period of frame time, then its request settled.
    void Beat(int times = 1) {
        for (int i = 0; i < times; ++i) {
            runtime->Step(15.0);
            Settle();
        }
    }
    static std::optional<userBaseData> Stored() {
        if (!engine::Prefs::HasKey(OnlineTimeHttp55::kRecordKey)) return std::nullopt;
        return userBaseData::FromJson(nlohmann::json::parse(engine::Prefs::GetString(OnlineTimeHttp55::kRecordKey)));
    }
    static std::string DeviceUserId() { return std::string("boxpaint-") + engine::DeviceUniqueIdentifier(); }
    long long Today(const std::string& id) const {
        return service->OnlineSeconds(id, reportd::ReportService::Today()).value_or(-1);
    }

    sdktest::ScriptedBridge* bridge = nullptr;
    sdktest::TempDir dbDir;
    int port = 0;
    std::unique_ptr<reportd::ReportService> service;
};

TEST_F(OnlineTimeTest, RegistersThenReportsZeroSecondsThenFifteenPerHeartbeat) {
    StartService();
    OnlineTimeHttp55* reporter = Wake(BaseUrl());
    EXPECT_EQ(reporter->url, BaseUrl() + "/wz/");
    Settle();
    const std::string id = DeviceUserId();
    EXPECT_EQ(id.size(), std::string("boxpaint-").size() + 32);
    ASSERT_TRUE(service->IsRegistered(id));
    EXPECT_EQ(service->RegionOf(id), "DE");
    EXPECT_EQ(Today(id), 0) << "registration is followed by a report of 0 s";
    EXPECT_TRUE(reporter->isInit);

    const std::optional<userBaseData> record = Stored();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->id, id);
    EXPECT_EQ(record->origin, "default");
    EXPECT_EQ(record->cash, 0);
    EXPECT_FALSE(record->regTime.empty());
    EXPECT_EQ(record->errorCount, 0);
    EXPECT_EQ(engine::Prefs::GetString(OnlineTimeHttp55::kRecordKey).rfind("{\"id\":", 0), 0u)
        << "members in declaration order";

    Beat(2);
    EXPECT_EQ(Today(id), 30);

    // The same device after a restart: the stored id is used, nothing registers again.
    RestartGame();
    Wake(BaseUrl());
    Settle();
    EXPECT_EQ(DeviceUserId(), id);
    EXPECT_EQ(service->RegistrationCount(), 1);
    Beat();
    EXPECT_EQ(Today(id), 45);
}

TEST_F(OnlineTimeTest, FirstLaunchWithTheServiceDownCountsEachHeartbeatAndTheNextLaunchRegisters) {
    ReservePort();
    Wake(BaseUrl());
    Settle();
    EXPECT_FALSE(Stored() && Stored()->id) << "no id without a registration";
    Beat(3);
    ASSERT_TRUE(Stored());
    EXPECT_EQ(Stored()->errorCount, 3);
    EXPECT_FALSE(Stored()->id);

    RestartGame();
    EXPECT_EQ(Stored()->errorCount, 3) << "the count is carried across the restart";
    StartService();
    Wake(BaseUrl());
    Settle();
    const std::string id = DeviceUserId();
    ASSERT_TRUE(service->IsRegistered(id));
    // The three unregistered heartbeats are the first report's time.
    EXPECT_EQ(Today(id), 45);
    EXPECT_EQ(Stored()->errorCount, 0);
}

TEST_F(OnlineTimeTest, ThreeFailedReportsThenASuccessCarrySixtySeconds) {
    StartService();
    Wake(BaseUrl());
    Settle();
    const std::string id = DeviceUserId();
    ASSERT_EQ(Today(id), 0);

    StopService();
    Beat(3);
    EXPECT_EQ(Stored()->errorCount, 3);
    EXPECT_GE(sdktest::CountLog("请求失败 ??????"), 3);
    StartService();
    Beat();
    EXPECT_EQ(Today(id), 60);
    EXPECT_EQ(Stored()->errorCount, 0);
    Beat();
    EXPECT_EQ(Today(id), 75);
}

TEST_F(OnlineTimeTest, FailedReportsBeforeARestartAreCarriedByTheFirstReportAfterIt) {
    StartService();
    Wake(BaseUrl());
    Settle();
    const std::string id = DeviceUserId();
    StopService();
    Beat(2);
    RestartGame();
    StartService();
    Wake(BaseUrl());
    Settle();
    EXPECT_EQ(Today(id), 30);
    EXPECT_EQ(Stored()->errorCount, 0);
}

TEST_F(OnlineTimeTest, AStoredRecordWithAnEmptyIdRegistersAgain) {
    engine::Prefs::SetString(OnlineTimeHttp55::kRecordKey,
                             R"({"id":"","origin":"x","cash":0,"regTime":"","errorCount":0})");
    // At wake, with the service down: the registration fails and the empty id stays.
    ReservePort();
    Wake(BaseUrl());
    Settle();
    EXPECT_EQ(Stored().value_or(userBaseData{}).id.value_or("?"), "");
    // The next report attempt finds the empty id: it says so, counts it and registers again.
    StartService();
    Beat();
    EXPECT_EQ(sdktest::CountLog("注册失败不能统计时间"), 1);
    const std::string id = DeviceUserId();
    ASSERT_TRUE(service->IsRegistered(id));
    EXPECT_EQ(Stored()->id, id);
    EXPECT_EQ(Today(id), 15) << "the heartbeat that found no id is counted";
}

// A server in the service's place that answers 500, or holds every request past the timeout.
class MisbehavingServer {
public:
    enum class Mode { Error500, Hang };
    explicit MisbehavingServer(Mode mode) {
        auto handler = [this, mode](const httplib::Request&, httplib::Response& res) {
            ++requests;
            if (mode == Mode::Error500) {
                res.status = 500;
                res.set_content("{\"error\":\"down\"}", "application/json");
                return;
            }
            std::unique_lock lock(m_mutex);
            m_release.wait_for(lock, std::chrono::seconds(20), [this] { return m_released; });
        };
        m_server.Post("/wz/insert", handler);
        m_server.Post("/wz/addOnLineTime", handler);
        m_server.set_keep_alive_max_count(1);
        port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) std::this_thread::yield();
    }
    ~MisbehavingServer() {
        {
            std::lock_guard lock(m_mutex);
            m_released = true;
        }
        m_release.notify_all();
        m_server.stop();
        m_thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/wz/"; }

    std::atomic<int> requests{0};
    int port = 0;

private:
    httplib::Server m_server;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_release;
    bool m_released = false;
};

TEST_F(OnlineTimeTest, AServerAnswering500OrHangingPastTheTimeoutIsAFailedRequest) {
    for (const auto mode : {MisbehavingServer::Mode::Error500, MisbehavingServer::Mode::Hang}) {
        SCOPED_TRACE(mode == MisbehavingServer::Mode::Error500 ? "500" : "hang");
        RestartGame();
        engine::Prefs::DeleteAll();
        OnlineTimeHttp55::requestTimeout = 0.3;
        MisbehavingServer server(mode);
        engine::Log::Reset();

        // Registration fails: nothing is stored as an id; the request's error is an error line.
        Wake(server.Url());
        Settle();
        EXPECT_EQ(server.requests.load(), 1);
        EXPECT_FALSE(Stored() && Stored()->id);
        EXPECT_EQ(engine::Log::ErrorCount(), 1);
        // The request's own words (the port in the URL may hold "500" too).
        const std::string expected = mode == MisbehavingServer::Mode::Error500 ? "HTTP status 500" : "imed out";
        EXPECT_EQ(sdktest::CountLog(expected), 1);

        // A registered device's reports fail and are counted; nothing piles up.
        RestartGame();
        engine::Prefs::SetString(OnlineTimeHttp55::kRecordKey,
                                 R"({"id":"boxpaint-x","origin":"default","cash":0,"regTime":"t","errorCount":0})");
        Wake(server.Url());
        Settle();
        Beat(2);
        EXPECT_EQ(Stored()->errorCount, 3);
        EXPECT_EQ(Stored()->id, "boxpaint-x");
        EXPECT_EQ(server.requests.load(), 4);
        EXPECT_EQ(engine::HttpRequest::PendingCount(), 0u);
    }
}

TEST_F(OnlineTimeTest, ABaseUrlOfAnotherSchemeIsRefusedAndAnEmptyOneTurnsReportingOff) {
    struct Case {
        const char* url;
        const char* line;
        bool error;
    };
    const Case cases[] = {
        {"ftp://127.0.0.1/wz/", "only http:// and https:// URLs can be requested, not \"ftp://127.0.0.1/wz/\"", true},
        {"file:///tmp/wz/", "only http:// and https://", true},
        {"", "online-time reporting is off: no --report-url", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        engine::Log::Reset();
        OnlineTimeHttp55* reporter = Wake(c.url);
        EXPECT_EQ(sdktest::CountLog(c.line), 1);
        EXPECT_EQ(engine::Log::ErrorCount(), c.error ? 1 : 0);
        EXPECT_EQ(engine::HttpRequest::PendingCount(), 0u);
        Beat(2);
        EXPECT_EQ(reporter->url, "");
        EXPECT_FALSE(Stored());
        EXPECT_FALSE(engine::Prefs::HasKey("_deviceUniqueId"));
        engine::World::Current().Destroy(&reporter->GetGameObject());
        runtime->Step(0.0);
    }
}

TEST_F(OnlineTimeTest, QuitGivesTheRegistrationUnderWayTimeToFinishBeforeTheRecordIsSaved) {
    StartService();
    Wake(BaseUrl());
    // No frame runs: the registration is still under way when the application quits.
    RestartGame();
    const std::optional<userBaseData> record = Stored();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->id, DeviceUserId());
    EXPECT_TRUE(service->IsRegistered(DeviceUserId()));
}

TEST_F(OnlineTimeTest, TenThousandHeartbeatsAreAllCounted) {
    StartService();
    Wake(BaseUrl());
    Settle();
    Beat(10000);
    EXPECT_EQ(Today(DeviceUserId()), 150000);
    EXPECT_EQ(Stored()->errorCount, 0);
}

}  // namespace
