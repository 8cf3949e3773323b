#pragma once
// ProgramLocation: where the running program's file is, so that a program can find the files
// installed or built beside it wherever its folder is moved, instead of a path fixed at build
// time.

#include <filesystem>

namespace engine {

class ProgramLocation {
public:
    // The folder holding the running executable, with symbolic links resolved; empty when the
    // system does not tell.
    static std::filesystem::path Folder();
};

}  // namespace engine
