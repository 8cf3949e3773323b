// reportd --port N --db FILE: the reference online-time service on 127.0.0.1. Port 0 picks
// a free port; the port served is printed on the first line. SIGINT or SIGTERM stops it.

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "ReportService.h"

namespace {

int Usage(const std::string& problem) {
    if (!problem.empty()) std::cerr << "reportd: " << problem << "\n";
    std::cerr << "usage: reportd --port N --db FILE\n"
                 "  serves POST /wz/insert and /wz/addOnLineTime on 127.0.0.1:N (0: a free port)\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string db;
    long port = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            Usage("");
            return 0;
        }
        if (i + 1 >= argc) return Usage(arg + " needs a value");
        const std::string value = argv[++i];
        if (arg == "--db") {
            db = value;
        } else if (arg == "--port") {
            char* end = nullptr;
            port = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || port < 0 || port > 65535)
                return Usage("--port " + value + ": not a port number (0 to 65535)");
        } else {
            return Usage("unknown option " + arg);
        }
    }
    if (db.empty() || port < 0) return Usage("--port and --db are both needed");

    // The signals are taken by a thread of their own, which stops the server cleanly.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        reportd::ReportService service(db);
        const int bound = service.Bind("127.0.0.1", static_cast<int>(port));
        if (bound < 0) {
            std::cerr << "reportd: cannot listen on 127.0.0.1:" << port << "\n";
            return 1;
        }
        std::cout << "reportd: listening on http://127.0.0.1:" << bound << "/wz/ (port " << bound << ")" << std::endl;
        std::atomic<bool> signalled{false};
        std::thread stopper([&] {
            int sig = 0;
            sigwait(&stopSignals, &sig);
            signalled = true;
            service.Stop();
        });
        service.Run();
        // Run also ends when the server fails; then wake the stopper so it can be joined.
        if (!signalled) pthread_kill(stopper.native_handle(), SIGTERM);
        stopper.join();
    } catch (const std::exception& e) {
        std::cerr << "reportd: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
