#pragma once
// Runs one of the project's programs as a test would from a shell: standard output and
// standard error together, and the exit status (-1 when it did not exit normally).

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace testsupport {

struct ProgramRun {
    int status = -1;
    std::string output;
};

inline ProgramRun RunProgram(const std::string& program, const std::string& args) {
    ProgramRun run;
    const std::string command = program + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

}  // namespace testsupport
