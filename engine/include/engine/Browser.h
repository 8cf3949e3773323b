#pragma once
// Browser: hands an address (a web page, a file:// page, a mailto:) to the system, which
// opens it in the user's browser or mail program. With a window the SDL backend does the
// opening; without one (headless runs, tests) the address is only logged. Every request is
// kept, so that tests and the automation interface can see what was asked.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Browser {
public:
    // Opens `url`; false when nothing could open it (the reason is logged). An empty
    // address is refused.
    static bool Open(const std::string& url);

    // The requests received so far, oldest first (the last kKept).
    static constexpr std::size_t kKept = 100;
    static std::vector<std::string> Requests();
    static void ClearRequests();

    // The backend's opener, set while a window backend runs (nullptr: log only). It returns
    // false with the system's reason when the address could not be handed over.
    using Opener = std::function<bool(const std::string& url, std::string& reason)>;
    static void SetOpener(Opener opener);
};

}  // namespace engine
