#pragma once
// What every fuzz driver shares: the libFuzzer entry point it defines, and the check of a
// driver's own promises about an input (a refusal that says why, a state that reads back the
// same). A broken promise aborts, so libFuzzer and the replay both report it as a crash and
// keep the input.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

[[noreturn]] inline void Fail(const char* what, std::string_view detail = {}) {
    std::string line = std::string("fuzz: ") + what;
    if (!detail.empty()) line.append(": ").append(detail);
    line += '\n';
    std::fputs(line.c_str(), stderr);
    std::abort();
}

inline void Require(bool ok, const char* what, std::string_view detail = {}) {
    if (!ok) Fail(what, detail);
}

}  // namespace fuzz
