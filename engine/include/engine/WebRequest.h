#pragma once
// WebRequest: a request for the text behind a location. On a phone, packaged files lie inside
// the application package and are read this way; on the desktop a location is a file path
// (or a "file://" URL) and the request is a plain file read, done by the time Get returns.

#include <memory>
#include <string>

namespace engine {

class WebRequest {
public:
    // Starts a request. A location that cannot be read reports its error at once.
    static std::shared_ptr<WebRequest> Get(std::string location);

    bool IsDone() const { return m_done; }
    bool HasError() const { return !m_error.empty(); }
    const std::string& Error() const { return m_error; }
    // The text read; empty while running and after an error.
    const std::string& Text() const { return m_text; }
    const std::string& Location() const { return m_location; }

    // Requests started in this process (tests check that a cache avoids reads).
    static long StartedCount();

private:
    std::string m_location;
    std::string m_text;
    std::string m_error;
    bool m_done = false;
};

}  // namespace engine
