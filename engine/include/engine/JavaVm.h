#pragma once
// JavaVm: the one embedded Java virtual machine of the process. The virtual machine library
// is loaded at run time, only by Start, so a program that never starts one neither needs nor
// loads it. Threads are attached on first use and detached when they end; threads that Java
// made are already attached.

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct JavaVmOptions {
    // Jars and class folders, in search order.
    std::vector<std::filesystem::path> classPath;
    // The virtual machine library; empty: DefaultLibrary().
    std::filesystem::path library;
    // Further options handed to the virtual machine as they are ("-Xmx64m").
    std::vector<std::string> extra;
};

class JavaVm {
public:
    // Loads the library and creates the virtual machine. A process has at most one: once it
    // runs, later calls do nothing. Raises JavaError saying why when it cannot start (a
    // library that is missing or is not one, a creation that fails); a later call may try again.
    static void Start(const JavaVmOptions& options);
    static bool Running();

    // $JAVA_HOME/lib/server/libjvm.so when JAVA_HOME is set, else the library the build found.
    static std::filesystem::path DefaultLibrary();
};

}  // namespace engine
