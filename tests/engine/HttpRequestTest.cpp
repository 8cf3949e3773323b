// Asynchronous HTTP requests against small servers started by the tests: results arrive only
// when the frame delivers them, error statuses, timeouts, refused URLs and certificates.

#include <gtest/gtest.h>
#include <unistd.h>

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "engine/HttpRequest.h"

namespace {

// An HTTP server on a free loopback port, on its own thread.
template <class Server = httplib::Server>
class TestServer {
public:
    // Passes constructor arguments on to the server type: none for the plain one, certificate and
    // key paths for the SSL one.
    template <class... Args>
    explicit TestServer(Args&&... args) : server(std::forward<Args>(args)...) {}
    // Call it after the handlers are registered. It returns only once the server is running, so a
    // destructor that follows at once stops a live loop.
    void Start() {
        // One request a connection, so that stopping never waits for an idle keep-alive.
        server.set_keep_alive_max_count(1);
        // Binding happens before the thread starts, so `port` is known and connections can queue
        // by the time the caller builds a URL.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
    }
    ~TestServer() {
        // Stopping comes first because it makes the listening call return; joining before it would
        // wait forever. The thread is not joinable if a test left before Start().
        server.stop();
        if (thread.joinable()) thread.join();
    }
    // Builds plain http URLs only; the certificate test puts its https URL together itself.
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    Server server;
    int port = 0;
    std::thread thread;
};

// Delivers until the request is done (bounded, so a fault fails instead of hanging).
void Settle() { ASSERT_TRUE(engine::HttpRequest::FinishPending(10.0)); }

TEST(HttpRequestTest, PostSendsBodyAndHeadersAndDeliversOnlyWhenTheFrameAsks) {
    TestServer<> s;
    // Filled in by the handler on a server thread and read only after Settle(), when the answer
    // has been delivered.
    std::string body, type, accept;
    s.server.Post("/echo", [&](const httplib::Request& req, httplib::Response& res) {
        body = req.body;
        type = req.get_header_value("Content-Type");
        accept = req.get_header_value("Accept");
        res.set_content("answer:" + req.body, "text/plain");
    });
    s.Start();

    int completions = 0;
    auto request =
        engine::HttpRequest::Post(s.Url("/echo"), "{\"a\":1}", {{"Content-Type", "application/json"}, {"Accept", "*"}},
                                  [&](const engine::HttpRequest& r) {
                                      ++completions;
                                      EXPECT_TRUE(r.IsDone());
                                  });
    // Holds even if the server has already answered, because a request becomes done only through
    // delivery. The check therefore does not depend on how fast the server is.
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(engine::HttpRequest::PendingCount(), 1u);
    Settle();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(request->IsDone());
    EXPECT_FALSE(request->HasError()) << request->Error();
    EXPECT_EQ(request->Status(), 200);
    EXPECT_EQ(request->Text(), "answer:{\"a\":1}");
    EXPECT_EQ(body, "{\"a\":1}");
    EXPECT_EQ(type, "application/json");
    EXPECT_EQ(accept, "*");
    EXPECT_EQ(engine::HttpRequest::PendingCount(), 0u);
    // Another delivery finds nothing pending, so the completion must not run a second time.
    engine::HttpRequest::DeliverFinished();
    EXPECT_EQ(completions, 1);
}

TEST(HttpRequestTest, CompletionIsNeverRunInsidePostEvenForARefusedUrl) {
    int completions = 0;
    auto request =
        engine::HttpRequest::Post("ftp://127.0.0.1/x", "", {}, [&](const engine::HttpRequest&) { ++completions; });
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(request->IsDone());
    // No server and no waiting are involved: the refusal is ready for the first delivery after
    // Post and arrives through the same completion as an answer would.
    engine::HttpRequest::DeliverFinished();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(request->HasError());
    EXPECT_NE(request->Error().find("only http:// and https://"), std::string::npos) << request->Error();
}

TEST(HttpRequestTest, OnlyHttpAndHttpsUrlsWithAHostAreAccepted) {
    struct Case {
        const char* url;
        bool accepted;
    };
    // The scheme is matched without regard to case, the host must not be empty, and a space
    // refuses the URL. "h:80/wz/" fails because it has no accepted scheme.
    const Case cases[] = {
        {"http://127.0.0.1:8080/wz/", true},
        {"https://example.invalid/wz/", true},
        {"HTTP://h/", true},
        {"ftp://h/wz/", false},
        {"file:///etc/passwd", false},
        {"gopher://h/", false},
        {"h:80/wz/", false},
        {"http://", false},
        {"http:///wz/", false},
        {"", false},
        {"http://h/a b", false},
    };
    // CheckUrl returns an empty string for an accepted URL and the error text for a refused one.
    for (const Case& c : cases) EXPECT_EQ(engine::HttpRequest::CheckUrl(c.url).empty(), c.accepted) << c.url;
    EXPECT_NE(engine::HttpRequest::CheckUrl("ftp://h/wz/").find("ftp://h/wz/"), std::string::npos)
        << "the error names the URL";
}

TEST(HttpRequestTest, AnErrorStatusIsAnErrorThatKeepsTheAnswer) {
    TestServer<> s;
    s.server.Post("/fail", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("broken", "text/plain");
    });
    s.Start();
    auto request = engine::HttpRequest::Post(s.Url("/fail"), "x", {});
    Settle();
    // The assertion inside Settle() only leaves Settle(), so the test checks for itself that the
    // request is done before reading the result.
    ASSERT_TRUE(request->IsDone());
    EXPECT_TRUE(request->HasError());
    // The status tells the two kinds of error apart: 500 here because the server answered, 0 in
    // the next test where no answer came.
    EXPECT_EQ(request->Status(), 500);
    EXPECT_NE(request->Error().find("HTTP status 500"), std::string::npos) << request->Error();
    EXPECT_EQ(request->Text(), "broken");
}

TEST(HttpRequestTest, AServerThatNeverAnswersTimesOutAndADeadOneFails) {
    TestServer<> s;
    std::mutex m;
    std::condition_variable cv;
    bool release = false;
    s.server.Post("/hang", [&](const httplib::Request&, httplib::Response& res) {
        std::unique_lock lock(m);
        // The wait is bounded, so the handler returns even if the test never sets `release`. Its
        // 20 s lie far beyond the request's 0.3 s timeout, so the answer cannot arrive in time.
        cv.wait_for(lock, std::chrono::seconds(20), [&] { return release; });
        res.set_content("late", "text/plain");
    });
    s.Start();
    // The timeout is in seconds; 0.3 s falls well inside the 10 s that Settle() allows.
    auto hanging = engine::HttpRequest::Post(s.Url("/hang"), "x", {}, {}, 0.3);

    // A port nobody listens on: the connection is refused.
    int deadPort = 0;
    {
        // The server takes a free port and gives it up at the end of the block, which leaves a
        // port number that was valid a moment ago and now has no listener.
        TestServer<> dead;
        dead.Start();
        deadPort = dead.port;
    }
    auto refused = engine::HttpRequest::Post("http://127.0.0.1:" + std::to_string(deadPort) + "/x", "x", {}, {}, 5.0);
    Settle();
    {
        // Lets the handler finish now; otherwise stopping the server would wait out the rest of
        // its 20 s. Setting the flag under the mutex keeps the handler from missing the wake-up
        // between its check and its sleep.
        std::lock_guard lock(m);
        release = true;
    }
    cv.notify_all();
    ASSERT_TRUE(hanging->IsDone());
    EXPECT_TRUE(hanging->HasError());
    EXPECT_EQ(hanging->Status(), 0);
    // Leaves out the first letter so that "Timed out" and "timed out" both match.
    EXPECT_NE(hanging->Error().find("imed out"), std::string::npos) << hanging->Error();
    ASSERT_TRUE(refused->IsDone());
    EXPECT_TRUE(refused->HasError());
    EXPECT_EQ(refused->Status(), 0);
}

TEST(HttpRequestTest, AnHttpsServerWithAnUntrustedCertificateIsRefused) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("boxpaint-https-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string key = (dir / "key.pem").string(), cert = (dir / "cert.pem").string();
    // Makes a self-signed certificate, which no trusted authority vouches for. Its name is the
    // host that the request uses, and -nodes leaves the key unencrypted so that the server can
    // load it without a passphrase.
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout " + key +
                             " -out " + cert + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0) << "openssl could not make a certificate";
    int answered = 0;
    {
        TestServer<httplib::SSLServer> s(cert.c_str(), key.c_str());
        // Fails if the certificate or key could not be loaded, which would otherwise look like a
        // refused connection below.
        ASSERT_TRUE(s.server.is_valid());
        s.server.Post("/x", [&](const httplib::Request&, httplib::Response& res) {
            ++answered;
            res.set_content("secret", "text/plain");
        });
        s.Start();
        auto request = engine::HttpRequest::Post("https://127.0.0.1:" + std::to_string(s.port) + "/x", "x", {});
        Settle();
        ASSERT_TRUE(request->IsDone());
        EXPECT_TRUE(request->HasError());
        EXPECT_NE(request->Error().find("certificate"), std::string::npos) << request->Error();
        EXPECT_EQ(request->Text(), "");
    }
    // Read after the block has joined the server's thread. Zero means the refusal came before the
    // request reached the handler, not merely that its answer was thrown away.
    EXPECT_EQ(answered, 0);
    std::filesystem::remove_all(dir);
}

}  // namespace
