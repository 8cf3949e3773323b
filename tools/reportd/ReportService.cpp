/*
 * Answers two HTTP POST routes and keeps their records in an SQLite database with one table of
 * players and one of seconds per id and day. The constructor opens the database, creates the
 * tables and installs the routes; Bind must then come before Run or Start. Handlers check the
 * request first, then take the mutex that guards the single connection, and hold it until the
 * answer is built. The query methods share that mutex. Database failures are thrown as exceptions,
 * which the server turns into a 500 answer.
 */
#include "ReportService.h"

#include <httplib.h>
#include <sqlite3.h>

#include <atomic>
#include <ctime>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/JsonRead.h"

namespace reportd {

namespace {

constexpr std::size_t kMaxBody = 16 * 1024;
constexpr std::size_t kMaxText = 256;
// A report may carry many intervals whose reports failed (a device offline for days), so any
// count a client can send is taken; only what no 32-bit client could mean is refused.
constexpr long long kMaxReportSeconds = 2147483647;

// Uses gmtime_r because several server threads may ask for the time at once, and gmtime shares one
// static result. The buffer must hold the formatted text and its terminator; the longest format
// used here needs 19 characters plus one.
std::string UtcNow(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, format, &tm);
    return text;
}

// A prepared statement, finalized when it goes out of scope.
class Statement {
public:
    // If preparing fails the destructor does not run, but nothing leaks: SQLite leaves the
    // statement null on an error.
    Statement(sqlite3* db, const char* sql) : m_db(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("cannot prepare a query: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the text at once, which callers rely on when they
        // bind a temporary such as the result of UtcNow. Parameter indexes start at 1, while the
        // columns read below start at 0.
        Check(sqlite3_bind_text(m_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement& Bind(int index, long long value) {
        Check(sqlite3_bind_int64(m_stmt, index, value));
        return *this;
    }
    // True while a row is there to read.
    bool Step() {
        // An INSERT does its work in the first Step and returns false, since it yields no row;
        // false is therefore not a failure. Failures throw.
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw std::runtime_error(std::string("query failed: ") + sqlite3_errmsg(m_db));
    }
    long long Int(int column) const { return sqlite3_column_int64(m_stmt, column); }
    bool IsNull(int column) const { return sqlite3_column_type(m_stmt, column) == SQLITE_NULL; }
    std::string Text(int column) const {
        // The text must be fetched before its byte count, because this call may convert the value
        // and so change its length. A NULL column reads as an empty string.
        const auto* text = sqlite3_column_text(m_stmt, column);
        return text ? std::string(reinterpret_cast<const char*>(text),
                                  static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, column)))
                    : std::string();
    }

private:
    void Check(int rc) {
        if (rc != SQLITE_OK) throw std::runtime_error(std::string("cannot bind a value: ") + sqlite3_errmsg(m_db));
    }
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

// Runs several statements in one string, separated by semicolons. The error text belongs to
// SQLite, so it is copied before it is freed.
void Exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string why = message ? message : "unknown error";
        sqlite3_free(message);
        throw std::runtime_error(why);
    }
}

void Answer(httplib::Response& res, int status, const nlohmann::json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

void Refuse(httplib::Response& res, int status, const std::string& why) { Answer(res, status, {{"error", why}}); }

// The body as a JSON object, or nullopt after answering 400.
std::optional<nlohmann::json> ReadBody(const httplib::Request& req, httplib::Response& res) {
    // The false turns parser exceptions off: bad JSON gives a discarded value and a 400 here,
    // instead of reaching the exception handler as a 500.
    nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        Refuse(res, 400, "the body is not a JSON object");
        return std::nullopt;
    }
    return body;
}

// Counts bytes, not characters, so text outside ASCII reaches the limit with fewer characters.
bool TextFits(const std::string& text) { return text.size() <= kMaxText; }

}  // namespace

struct ReportService::Impl {
    sqlite3* db = nullptr;
    mutable std::mutex dbMutex;  // one connection, used by every server thread in turn
    httplib::Server server;
    // Start also watches this, so it does not wait forever when the server ends before it was seen
    // running.
    std::atomic<bool> ended{false};  // Run has returned

    void Register(const httplib::Request& req, httplib::Response& res);
    void AddOnlineTime(const httplib::Request& req, httplib::Response& res);
};

ReportService::ReportService(const std::string& dbPath) : m_impl(std::make_unique<Impl>()) {
    if (sqlite3_open_v2(dbPath.c_str(), &m_impl->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails; the message is read from it,
        // and it must still be closed. A null handle means there was no memory for one.
        const std::string why = m_impl->db ? sqlite3_errmsg(m_impl->db) : "out of memory";
        sqlite3_close(m_impl->db);
        m_impl->db = nullptr;
        throw std::runtime_error("cannot open the database " + dbPath + ": " + why);
    }
    try {
        // Waits up to 2000 ms for a lock held by another connection instead of failing at once.
        // Set first so that it also covers the setup statements below.
        sqlite3_busy_timeout(m_impl->db, 2000);
        // Write-ahead log: a commit needs no flush of its own, only checkpoints do.
        Exec(m_impl->db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
        // The primary key on (id, day) is what the ON CONFLICT clause in AddOnlineTime relies on;
        // without it that statement cannot be prepared.
        Exec(m_impl->db,
             "CREATE TABLE IF NOT EXISTS players ("
             " id TEXT PRIMARY KEY, origin TEXT NOT NULL, cash INTEGER NOT NULL,"
             " region TEXT NOT NULL, regTime TEXT NOT NULL);"
             "CREATE TABLE IF NOT EXISTS online ("
             " id TEXT NOT NULL REFERENCES players(id), day TEXT NOT NULL, seconds INTEGER NOT NULL,"
             " PRIMARY KEY (id, day));");
    } catch (const std::exception& e) {
        // A constructor that throws never reaches ~ReportService, so the connection has to be
        // closed here.
        sqlite3_close(m_impl->db);
        m_impl->db = nullptr;
        throw std::runtime_error("cannot set up the database " + dbPath + ": " + e.what());
    }

    httplib::Server& s = m_impl->server;
    s.set_payload_max_length(kMaxBody);
    // An idle keep-alive connection holds a server thread (and Stop) for at most this long.
    s.set_keep_alive_timeout(1);
    // Answers go out at once instead of waiting for the client's delayed acknowledgement.
    s.set_tcp_nodelay(true);
    // The handlers keep this raw pointer. It stays valid because Impl owns the server that calls
    // them.
    Impl* impl = m_impl.get();
    s.Post("/wz/insert", [impl](const httplib::Request& req, httplib::Response& res) { impl->Register(req, res); });
    s.Post("/wz/addOnLineTime",
           [impl](const httplib::Request& req, httplib::Response& res) { impl->AddOnlineTime(req, res); });
    // Catches what the handlers let through, such as the errors thrown by Statement. Anything not
    // derived from std::exception is answered as "internal error".
    s.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr ep) {
        std::string why = "internal error";
        try {
            if (ep) std::rethrow_exception(ep);
        } catch (const std::exception& e) {
            why = e.what();
        } catch (...) {
        }
        Refuse(res, 500, why);
    });
}

ReportService::~ReportService() {
    // Must come before the close, so that a server running on Start's thread has finished with the
    // connection. A caller that uses Run itself has to let it return before destroying the
    // service.
    Stop();
    sqlite3_close(m_impl->db);
}

int ReportService::Bind(const std::string& host, int port) {
    // With port 0 only this call knows which port was chosen; bind_to_port merely tells whether it
    // worked, so the given port is returned.
    if (port == 0) return m_impl->server.bind_to_any_port(host);
    return m_impl->server.bind_to_port(host, port) ? port : -1;
}

void ReportService::Run() {
    // Blocks until the server stops, and returns at once if it cannot listen.
    m_impl->server.listen_after_bind();
    m_impl->ended = true;
}

void ReportService::Start() {
    // Call Stop before a second Start: assigning to a std::thread that is still joinable ends the
    // program.
    m_thread = std::thread([this] { Run(); });
    // httplib has no "ready" signal: wait until the accept loop runs, so that a request sent
    // right after Start is not refused.
    while (!m_impl->server.is_running() && !m_impl->ended) std::this_thread::yield();
}

void ReportService::Stop() {
    m_impl->server.stop();
    // The check lets Stop be called again, as the destructor does, and lets it work when Run was
    // called directly and there is no thread to join.
    if (m_thread.joinable()) m_thread.join();
}

std::string ReportService::Today() { return UtcNow("%Y-%m-%d"); }

void ReportService::Impl::Register(const httplib::Request& req, httplib::Response& res) {
    std::optional<nlohmann::json> body = ReadBody(req, res);
    if (!body) return;
    std::string id, origin, region;
    long long cash = 0;
    try {
        engine::ReadMember(*body, "id", id);
        engine::ReadMember(*body, "origin", origin);
        engine::ReadMember(*body, "cash", cash);
        engine::ReadMember(*body, "region", region);
    } catch (const nlohmann::json::exception& e) {
        // Answered here as the client's fault; left uncaught, it would become a 500.
        return Refuse(res, 400, e.what());
    }
    if (id.empty() || !TextFits(id) || !TextFits(origin) || !TextFits(region))
        return Refuse(res, 400, "id must be given; id, origin and region are at most 256 bytes");

    // Held to the end of the method, so no other handler gets between the insert and the read.
    // Statements declared after it are finalized before it is released.
    std::lock_guard lock(dbMutex);
    {
        // OR IGNORE keeps the first registration. If an id stored with cash 100 is sent again with
        // cash 500, nothing changes, and the read below answers 100 with the first regTime.
        Statement insert(db,
                         "INSERT OR IGNORE INTO players (id, origin, cash, region, regTime) VALUES (?, ?, ?, ?, ?)");
        insert.Bind(1, id).Bind(2, origin).Bind(3, cash).Bind(4, region).Bind(5, UtcNow("%Y-%m-%d %H:%M:%S"));
        insert.Step();
    }
    Statement read(db, "SELECT id, origin, cash, regTime FROM players WHERE id = ?");
    read.Bind(1, id);
    if (!read.Step()) return Refuse(res, 500, "the record just stored cannot be read");
    Answer(res, 200,
           {{"id", read.Text(0)}, {"origin", read.Text(1)}, {"cash", read.Int(2)}, {"regTime", read.Text(3)}});
}

void ReportService::Impl::AddOnlineTime(const httplib::Request& req, httplib::Response& res) {
    std::optional<nlohmann::json> body = ReadBody(req, res);
    if (!body) return;
    std::string id;
    // Starts outside the accepted range, so a value that was never filled in is refused below.
    long long seconds = -1;
    try {
        // The whole string is used as the id. No date is split off; the day comes from the
        // server's clock.
        engine::ReadMember(*body, "idAndDate", id);
        engine::ReadMember(*body, "onlineTime", seconds);
    } catch (const nlohmann::json::exception& e) {
        return Refuse(res, 400, e.what());
    }
    if (id.empty() || !TextFits(id)) return Refuse(res, 400, "idAndDate must name a registered id");
    if (seconds < 0 || seconds > kMaxReportSeconds)
        return Refuse(res, 400, "onlineTime must be 0 to " + std::to_string(kMaxReportSeconds) + " seconds");

    std::lock_guard lock(dbMutex);
    {
        Statement known(db, "SELECT 1 FROM players WHERE id = ?");
        known.Bind(1, id);
        if (!known.Step()) return Refuse(res, 404, "unknown id");
    }
    // Taken once, so that the update and the read-back use the same day even if midnight passes
    // between them.
    const std::string day = Today();
    {
        // The first report of a day inserts a row and later ones add to it: with 60 stored, a
        // report of 30 makes 90. Here excluded.seconds is the value just sent.
        Statement add(db,
                      "INSERT INTO online (id, day, seconds) VALUES (?, ?, ?)"
                      " ON CONFLICT (id, day) DO UPDATE SET seconds = seconds + excluded.seconds");
        add.Bind(1, id).Bind(2, day).Bind(3, seconds);
        add.Step();
    }
    Statement total(db, "SELECT seconds FROM online WHERE id = ? AND day = ?");
    total.Bind(1, id).Bind(2, day);
    total.Step();
    Answer(res, 200, {{"id", id}, {"day", day}, {"onlineTime", total.Int(0)}});
}

std::optional<long long> ReportService::OnlineSeconds(const std::string& id, const std::string& day) const {
    std::lock_guard lock(m_impl->dbMutex);
    // SUM over no rows still returns one row, holding NULL, while the query for a single day
    // returns no row at all. That is why both Step and IsNull are tested below.
    Statement q(m_impl->db, day.empty() ? "SELECT SUM(seconds) FROM online WHERE id = ?"
                                        : "SELECT seconds FROM online WHERE id = ? AND day = ?");
    q.Bind(1, id);
    // Bound only for the query that has a second placeholder; binding it to the other would throw.
    if (!day.empty()) q.Bind(2, day);
    if (!q.Step() || q.IsNull(0)) return std::nullopt;
    return q.Int(0);
}

bool ReportService::IsRegistered(const std::string& id) const {
    std::lock_guard lock(m_impl->dbMutex);
    Statement q(m_impl->db, "SELECT 1 FROM players WHERE id = ?");
    q.Bind(1, id);
    return q.Step();
}

std::optional<std::string> ReportService::RegionOf(const std::string& id) const {
    std::lock_guard lock(m_impl->dbMutex);
    Statement q(m_impl->db, "SELECT region FROM players WHERE id = ?");
    q.Bind(1, id);
    // Tells an unknown id from one registered with an empty region, which gives an empty string.
    if (!q.Step()) return std::nullopt;
    return q.Text(0);
}

long long ReportService::RegistrationCount() const {
    std::lock_guard lock(m_impl->dbMutex);
    Statement q(m_impl->db, "SELECT COUNT(*) FROM players");
    // COUNT returns one row even for an empty table, so there is a 0 to read.
    q.Step();
    return q.Int(0);
}

}  // namespace reportd
