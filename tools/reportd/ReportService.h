#pragma once
// ReportService: the reference online-time service. It registers players and adds their
// online time per id and day, over HTTP on a loopback address, with its records in SQLite.
//
//   POST /wz/insert         {"id", "origin", "cash", "region"} -> {"id", "origin", "cash", "regTime"}
//   POST /wz/addOnLineTime  {"idAndDate", "onlineTime"}        -> {"id", "day", "onlineTime"}
//
// Registering an id that is already known answers its stored record. Online time for an id
// that was never registered is refused (404). Days are UTC dates ("2026-12-25").

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

namespace reportd {

class ReportService {
public:
    // Opens or creates the database file. Throws std::runtime_error naming the file and why.
    explicit ReportService(const std::string& dbPath);
    ~ReportService();
    ReportService(const ReportService&) = delete;
    ReportService& operator=(const ReportService&) = delete;

    // Binds to `host` (a loopback address) and `port` (0: a free one). Returns the port, or
    // -1 when the address cannot be bound.
    int Bind(const std::string& host, int port);
    // Serves until Stop. Bind first.
    void Run();
    // Serves on a thread of its own until Stop (tests).
    void Start();
    // Ends Run (any thread) and joins the thread of Start.
    void Stop();

    // What the database holds: the stored online seconds of an id on a day (UTC date), or
    // over all days when `day` is empty; nullopt when there is no such row.
    std::optional<long long> OnlineSeconds(const std::string& id, const std::string& day = {}) const;
    bool IsRegistered(const std::string& id) const;
    // The region an id registered with; nullopt for an unknown id.
    std::optional<std::string> RegionOf(const std::string& id) const;
    long long RegistrationCount() const;
    // Today's date as the service files online time under it.
    static std::string Today();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    std::thread m_thread;
};

}  // namespace reportd
