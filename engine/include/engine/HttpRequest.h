#pragma once
// HttpRequest: an asynchronous HTTP request to a web service (WebRequest reads packaged
// files). Requests run on one worker thread; their results reach the main thread only when
// the frame loop delivers them (Runtime::Step calls DeliverFinished first thing in a frame),
// so a completion never runs inside Post and never on another thread.
//
// Only http:// and https:// URLs are sent; any other is refused with an error that names it.
// Certificates and host names of https servers are verified. Every request has a timeout, so
// a server that never answers cannot pile up requests.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct HttpHeader {
    std::string name;
    std::string value;
};

class HttpRequest {
public:
    // Seconds a request may take from start to last byte before it fails.
    static constexpr double kDefaultTimeout = 10.0;
    // Answers longer than this fail instead of growing without bound.
    static constexpr std::size_t kMaxAnswerBytes = 1 << 20;

    using Completion = std::function<void(const HttpRequest&)>;

    // Empty when `url` may be requested (http or https with a host); otherwise why not.
    static std::string CheckUrl(std::string_view url);

    // Starts a POST of `body`. `done` runs on the main thread once the request has finished,
    // with or without an error. A URL that CheckUrl refuses finishes with that error.
    static std::shared_ptr<HttpRequest> Post(std::string url, std::string body, std::vector<HttpHeader> headers,
                                             Completion done = {}, double timeoutSeconds = kDefaultTimeout);

    bool IsDone() const { return m_done; }
    // A network error, a timeout, a refused URL or an HTTP status of 400 and above.
    bool HasError() const { return !m_error.empty(); }
    const std::string& Error() const { return m_error; }
    // The HTTP status of the answer; 0 when none came.
    long Status() const { return m_status; }
    // The answer's body as received (also for an error status).
    const std::string& Text() const { return m_text; }
    const std::string& Url() const { return m_url; }

    // Records the results of every finished request and runs their completions, in the order
    // they finished. Main thread.
    static void DeliverFinished();
    // Waits up to `seconds` for the requests under way to finish, then delivers what has
    // finished. True when none is left under way. Main thread (the quit uses it).
    static bool FinishPending(double seconds);
    // Requests started and not delivered yet.
    static std::size_t PendingCount();

private:
    friend class HttpWorker;
    std::string m_url;
    std::string m_text;
    std::string m_error;
    long m_status = 0;
    bool m_done = false;
};

}  // namespace engine
