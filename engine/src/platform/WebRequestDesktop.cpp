// Desktop web requests: only local files, read at once.

#include <atomic>
#include <fstream>
#include <sstream>

#include "engine/WebRequest.h"

namespace engine {

namespace {
// Get finishes all its work before returning: the request it hands back is already done and holds
// either the file's text or an error.
std::atomic<long> g_started{0};
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string location) {
    ++g_started;
    auto request = std::make_shared<WebRequest>();
    request->m_location = location;
    std::string path = std::move(location);
    if (path.rfind("file://", 0) == 0) path.erase(0, 7);
    if (path.find("://") != std::string::npos) {
        request->m_error = "only local files can be requested on the desktop";
    } else {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            request->m_error = "cannot open " + path;
        } else {
            std::ostringstream text;
            text << in.rdbuf();
            // An empty file sets failbit on the output stream, not badbit on the input, so it
            // succeeds with empty text.
            if (in.bad()) {
                request->m_error = "cannot read " + path;
            } else {
                request->m_text = text.str();
            }
        }
    }
    request->m_done = true;
    return request;
}

long WebRequest::StartedCount() { return g_started.load(); }

}  // namespace engine
