#pragma once
// Under LeakSanitizer, looks for leaks now instead of at exit. At exit the check runs while
// libraries' exit handlers end their threads (the GL driver's worker threads), and the
// checker's tracer can fault on a thread that is ending; called at the end of main, every
// thread is at rest and everything still reachable from globals counts as reachable. After
// this call the check at exit does not run again. Without the sanitizer it does nothing.

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

inline void CheckLeaksNow() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();
#endif
}

}  // namespace engine
