// HTTP requests on libcurl: one worker thread drives every transfer through the multi
// interface; finished transfers wait in a queue until the main thread delivers them.

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/HttpRequest.h"

namespace engine {

namespace {

// "http" or "https" (any case), "://", then a host that is not empty.
std::string UrlProblem(std::string_view url) {
    const std::size_t sep = url.find("://");
    // Without a separator the scheme is left empty and the test below returns, so sep + 3 is
    // computed only from a real position.
    std::string scheme(url.substr(0, sep == std::string_view::npos ? 0 : sep));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    if (sep == std::string_view::npos || (scheme != "http" && scheme != "https"))
        return "only http:// and https:// URLs can be requested, not \"" + std::string(url) + "\"";
    const std::string_view rest = url.substr(sep + 3);
    if (rest.empty() || rest.front() == '/' || rest.front() == ':' || rest.front() == '?' || rest.front() == '#')
        return "the URL \"" + std::string(url) + "\" names no host";
    // Read as unsigned char, since a signed char would make bytes above 0x7f negative and refuse
    // them as control characters.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return "the URL \"" + std::string(url) + "\" holds a space or control character";
    return {};
}

}  // namespace

// One transfer: what the worker needs, and where the result goes.
struct HttpJob {
    // Shared with the caller, so the request still exists at delivery even if the caller has
    // dropped its pointer.
    std::shared_ptr<HttpRequest> request;
    HttpRequest::Completion done;
    std::string url;
    // curl does not copy what CURLOPT_POSTFIELDS points to, so the body has to stay here unchanged
    // until the transfer ends.
    std::string body;
    std::vector<HttpHeader> headers;
    double timeout = HttpRequest::kDefaultTimeout;

    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::string answer;
    bool tooLong = false;
    // curl writes here during the transfer. Jobs live behind unique_ptr, so passing them between
    // queues never moves this buffer or the address given to Collect.
    char curlError[CURL_ERROR_SIZE] = {};
    long status = 0;
    std::string error;

    ~HttpJob() {
        // The handle goes first because it still refers to the header list. It must already be out
        // of the multi handle by then.
        if (easy) curl_easy_cleanup(easy);
        if (headerList) curl_slist_free_all(headerList);
    }
};

// A job passes from Submit through m_incoming to the worker thread, waits in m_active while curl
// transfers it, and goes through m_finished to Deliver. m_mutex guards the two queues, the
// counters and m_stop; completions run on the thread that calls Deliver.
class HttpWorker {
public:
    // Made by the first request, so that a run without requests starts no thread.
    static HttpWorker& Instance() {
        static HttpWorker worker;
        // Lets DeliverFinished, FinishPending and PendingCount ask whether a worker exists without
        // creating one.
        s_started = true;
        return worker;
    }
    static bool Started() { return s_started; }

    void Submit(std::unique_ptr<HttpJob> job) {
        std::lock_guard lock(m_mutex);
        ++m_pending;
        // A refused URL skips the worker but is still delivered through the completion like other
        // failures. It is pending yet never under way, so WaitForUnderWay does not wait for it.
        if (std::string problem = UrlProblem(job->url); !problem.empty()) {
            job->error = std::move(problem);
            m_finished.push_back(std::move(job));
            return;
        }
        m_incoming.push_back(std::move(job));
        ++m_underWay;
        // Interrupts the worker's poll; otherwise a new job could sit in the queue for up to a
        // second.
        curl_multi_wakeup(m_multi);
    }

    void Deliver() {
        std::deque<std::unique_ptr<HttpJob>> finished;
        {
            std::lock_guard lock(m_mutex);
            // Taking the whole queue at once lets completions run without the lock, so they may
            // post new requests; those wait for a later Deliver.
            finished.swap(m_finished);
        }
        for (std::unique_ptr<HttpJob>& job : finished) {
            HttpRequest& r = *job->request;
            r.m_status = job->status;
            r.m_text = std::move(job->answer);
            r.m_error = std::move(job->error);
            r.m_done = true;
            {
                std::lock_guard lock(m_mutex);
                // Counted down before the completion runs, so a completion that asks for
                // PendingCount does not find its own request in it.
                --m_pending;
            }
            if (job->done) job->done(r);
        }
    }

    // False when the time runs out first. True means that the transfers have ended, not that their
    // completions have run.
    bool WaitForUnderWay(double seconds) {
        std::unique_lock lock(m_mutex);
        return m_idle.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return m_underWay == 0; });
    }

    std::size_t Pending() {
        std::lock_guard lock(m_mutex);
        return m_pending;
    }

private:
    HttpWorker() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        m_multi = curl_multi_init();
        // Started last, because Run uses m_multi at once.
        m_thread = std::thread([this] { Run(); });
    }

    ~HttpWorker() {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        curl_multi_wakeup(m_multi);
        // After the join nothing else touches m_active or the multi handle. Easy handles must
        // leave the multi before their jobs clean them up, and the multi goes before curl's global
        // state.
        m_thread.join();
        for (auto& [easy, job] : m_active) curl_multi_remove_handle(m_multi, easy);
        m_active.clear();
        m_incoming.clear();
        m_finished.clear();
        curl_multi_cleanup(m_multi);
        curl_global_cleanup();
    }

    static std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
        auto* job = static_cast<HttpJob*>(user);
        const std::size_t bytes = size * count;
        // Tested before appending, so the stored answer never exceeds the limit. The flag lets
        // Conclude tell this case from a real write error.
        if (job->answer.size() + bytes > HttpRequest::kMaxAnswerBytes) {
            job->tooLong = true;
            return 0;  // makes curl fail the transfer
        }
        job->answer.append(data, bytes);
        return bytes;
    }

    // Sets up the easy handle; false with job->error set when curl refuses an option.
    static bool Prepare(HttpJob& job) {
        job.easy = curl_easy_init();
        if (!job.easy) {
            job.error = "cannot start a request to " + job.url;
            return false;
        }
        for (const HttpHeader& h : job.headers)
            job.headerList = curl_slist_append(job.headerList, (h.name + ": " + h.value).c_str());
        // curl adds "Expect: 100-continue" to larger POST bodies, which costs a round trip.
        job.headerList = curl_slist_append(job.headerList, "Expect:");
        // curl reads a timeout of 0 as no limit, so the least is 1 ms: 0 seconds gives 1, 2.5
        // gives 2500, and anything above an hour gives 3600000.
        const long timeoutMs = static_cast<long>(std::clamp(job.timeout, 0.001, 3600.0) * 1000.0);
        CURL* e = job.easy;
        // The chain stops at the first option curl refuses. Redirects are held to the same two
        // protocols, NOSIGNAL keeps curl's timeouts from using signals in a threaded process, and
        // the explicit body size lets a body with zero bytes go out whole.
        const bool ok =
            curl_easy_setopt(e, CURLOPT_URL, job.url.c_str()) == CURLE_OK &&
            curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
            curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK &&
            curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
            curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK &&
            curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
            curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs) == CURLE_OK &&
            curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs) == CURLE_OK &&
            curl_easy_setopt(e, CURLOPT_POST, 1L) == CURLE_OK &&
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size())) == CURLE_OK &&
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, job.body.data()) == CURLE_OK &&
            curl_easy_setopt(e, CURLOPT_HTTPHEADER, job.headerList) == CURLE_OK &&
            curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpWorker::Collect) == CURLE_OK &&
            curl_easy_setopt(e, CURLOPT_WRITEDATA, &job) == CURLE_OK &&
            curl_easy_setopt(e, CURLOPT_ERRORBUFFER, job.curlError) == CURLE_OK;
        if (!ok) job.error = "cannot set up the request to " + job.url;
        return ok;
    }

    static void Conclude(HttpJob& job, CURLcode code) {
        // Stays 0 when no response arrived. An HTTP status of 400 or more sets an error, but the
        // answer's text is still delivered with it.
        curl_easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &job.status);
        // Asked first, as the refusal in Collect also makes curl report a failure, whose text
        // would hide the real cause.
        if (job.tooLong) {
            job.error =
                job.url + ": the answer is longer than " + std::to_string(HttpRequest::kMaxAnswerBytes) + " bytes";
        } else if (code != CURLE_OK) {
            job.error = job.url + ": " + (job.curlError[0] ? job.curlError : curl_easy_strerror(code));
        } else if (job.status >= 400) {
            job.error = job.url + ": HTTP status " + std::to_string(job.status);
        }
    }

    void Finish(std::unique_ptr<HttpJob> job) {
        std::lock_guard lock(m_mutex);
        // Queued and counted down under one lock, so whoever sees m_underWay at 0 also finds the
        // job in m_finished.
        m_finished.push_back(std::move(job));
        --m_underWay;
        if (m_underWay == 0) m_idle.notify_all();
    }

    void Run() {
        for (;;) {
            std::deque<std::unique_ptr<HttpJob>> incoming;
            {
                std::lock_guard lock(m_mutex);
                if (m_stop) return;
                incoming.swap(m_incoming);
            }
            for (std::unique_ptr<HttpJob>& job : incoming) {
                if (!Prepare(*job) || curl_multi_add_handle(m_multi, job->easy) != CURLM_OK) {
                    // Prepare leaves its own message; the text is empty only when adding to the
                    // multi handle failed.
                    if (job->error.empty()) job->error = "cannot start a request to " + job->url;
                    Finish(std::move(job));
                    continue;
                }
                m_active.emplace_back(job->easy, std::move(job));
            }
            int running = 0;
            curl_multi_perform(m_multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(m_multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                // Handle and result are copied out now, since the message is no longer valid once
                // the handle is removed from the multi.
                CURL* easy = msg->easy_handle;
                const CURLcode code = msg->data.result;
                auto it = std::find_if(m_active.begin(), m_active.end(), [easy](auto& a) { return a.first == easy; });
                if (it == m_active.end()) continue;
                std::unique_ptr<HttpJob> job = std::move(it->second);
                m_active.erase(it);
                // Has to come before Finish: from there another thread may destroy the job and
                // with it the easy handle.
                curl_multi_remove_handle(m_multi, easy);
                Conclude(*job, code);
                Finish(std::move(job));
            }
            // Sleeps until a socket is ready, a curl timer is due, Submit or the destructor wakes
            // it, or a second has passed.
            curl_multi_poll(m_multi, nullptr, 0, 1000, nullptr);
        }
    }

    static inline std::atomic<bool> s_started{false};
    std::mutex m_mutex;
    std::condition_variable m_idle;
    std::deque<std::unique_ptr<HttpJob>> m_incoming;  // submitted, not yet handed to curl
    std::deque<std::unique_ptr<HttpJob>> m_finished;  // waiting for the main thread
    std::size_t m_underWay = 0;                       // submitted and not finished
    std::size_t m_pending = 0;                        // submitted and not delivered
    bool m_stop = false;
    // Worker thread only.
    std::vector<std::pair<CURL*, std::unique_ptr<HttpJob>>> m_active;
    CURLM* m_multi = nullptr;
    std::thread m_thread;
};

std::string HttpRequest::CheckUrl(std::string_view url) { return UrlProblem(url); }

std::shared_ptr<HttpRequest> HttpRequest::Post(std::string url, std::string body, std::vector<HttpHeader> headers,
                                               Completion done, double timeoutSeconds) {
    auto request = std::make_shared<HttpRequest>();
    // Copied here because the string itself is moved into the job below.
    request->m_url = url;
    auto job = std::make_unique<HttpJob>();
    job->request = request;
    job->done = std::move(done);
    job->url = std::move(url);
    job->body = std::move(body);
    job->headers = std::move(headers);
    job->timeout = timeoutSeconds;
    HttpWorker::Instance().Submit(std::move(job));
    return request;
}

void HttpRequest::DeliverFinished() {
    if (HttpWorker::Started()) HttpWorker::Instance().Deliver();
}

bool HttpRequest::FinishPending(double seconds) {
    if (!HttpWorker::Started()) return true;
    // Taken before delivery: the result can be true although a completion has just posted another
    // request. After a timeout, whatever has finished is still delivered.
    const bool idle = HttpWorker::Instance().WaitForUnderWay(seconds);
    DeliverFinished();
    return idle;
}

std::size_t HttpRequest::PendingCount() { return HttpWorker::Started() ? HttpWorker::Instance().Pending() : 0; }

}  // namespace engine
