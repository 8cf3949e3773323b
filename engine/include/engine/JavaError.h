#pragma once
// JavaError: a failure of the Java interop, raised as a C++ error. A Java exception thrown by
// a called method arrives as one carrying the exception's text ("java.lang.X: message"); a
// method or class that cannot be found, or a virtual machine that cannot start, likewise.

#include <stdexcept>
#include <string>

namespace engine {

class JavaError : public std::runtime_error {
public:
    explicit JavaError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
