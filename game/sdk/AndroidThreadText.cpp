/*
 * Asks java.lang.Thread for the current thread's name, and lets a JavaError select the C++ id
 * instead.
 */
#include "sdk/AndroidThreadText.h"

#include <sstream>
#include <thread>

#include "engine/JavaError.h"
#include "engine/JavaObject.h"

namespace sdk {

std::string AndroidThreadText() {
    try {
        return engine::JavaObject::CallStaticObject("java.lang.Thread", "currentThread", "java.lang.Thread")
            .Call<std::string>("getName");
    } catch (const engine::JavaError&) {
        std::ostringstream text;
        // A std::thread::id has no direct string conversion, so it is written through a stream.
        text << std::this_thread::get_id();
        return text.str();
    }
}

}  // namespace sdk
