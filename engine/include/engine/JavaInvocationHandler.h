#pragma once
// JavaInvocationHandler: the C++ side of a Java interface proxy (JavaObject::Proxy). Every
// call of an interface method on the proxy, from any Java thread, arrives here by name with
// its arguments converted (int, boolean, long, double and String as such, null as monostate,
// anything else as a JavaObject). A C++ error raised here reaches the Java caller as a
// RuntimeException carrying its text.

#include <string>
#include <vector>

#include "engine/JavaObject.h"

namespace engine {

class JavaInvocationHandler {
public:
    virtual ~JavaInvocationHandler() = default;
    virtual void Invoke(const std::string& method, const std::vector<JavaValue>& args) = 0;
};

}  // namespace engine
