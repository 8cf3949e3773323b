#pragma once
// The calling thread as text for the SDK's log lines: the Java thread's name on a Java
// thread, else the C++ thread's id.

#include <string>

namespace sdk {

std::string AndroidThreadText();

}  // namespace sdk
