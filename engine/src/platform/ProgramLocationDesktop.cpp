// Desktop backend of the program's location: Linux names the running executable in
// /proc/self/exe.

#include <system_error>

#include "engine/ProgramLocation.h"

namespace engine {

std::filesystem::path ProgramLocation::Folder() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || exe.empty()) return {};
    return exe.parent_path();
}

}  // namespace engine
