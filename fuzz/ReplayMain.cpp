// The replay of a fuzz driver without libFuzzer: every file of the corpus folder, then a
// bounded number of seeded mutations of them, each given to the driver once.
//
//   fuzz_<driver> CORPUS_DIR [--mutations N] [--seed S]   the corpus and N mutations (default 0)
//   fuzz_<driver> FILE...                                 just these inputs (to reproduce one)
//
// An input that crashes, aborts, fails a sanitizer check or runs past the time limit is left
// in "fuzz-failure-<driver>.txt" in the working folder, to be replayed alone and kept.

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "FuzzDriver.h"
#include "Mutator.h"

namespace {

// One input may take this long; a longer run counts as a hang.
constexpr unsigned kSecondsPerInput = 20;

// Each input is written here before it runs and the file is removed after a clean run, so
// whatever ends the process (a sanitizer report, an abort, a hang, ctest's timeout) leaves
// the input that did it behind.
std::filesystem::path g_lastInput;

void OnHang(int) {
    const char msg[] = "fuzz: the input ran past the time limit (a hang)\n";
    [[maybe_unused]] const ssize_t ignored = ::write(2, msg, sizeof msg - 1);
    std::signal(SIGABRT, SIG_DFL);
    std::abort();
}

bool ReadFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

void Run(const std::string& input) {
    {
        std::ofstream out(g_lastInput, std::ios::binary | std::ios::trunc);
        out << input;
    }
    ::alarm(kSecondsPerInput);
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    ::alarm(0);
}

int Usage() {
    std::fprintf(stderr, "usage: fuzz_<driver> CORPUS_DIR [--mutations N] [--seed S] | fuzz_<driver> FILE...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    std::string driver = std::filesystem::path(argv[0]).filename().string();
    if (driver.rfind("fuzz_", 0) == 0) driver.erase(0, 5);
    g_lastInput = "fuzz-failure-" + driver + ".txt";
    std::signal(SIGALRM, OnHang);

    std::vector<std::filesystem::path> files;
    long mutations = 0;
    unsigned long long seed = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--mutations" || arg == "--seed") && i + 1 < argc) {
            char* end = nullptr;
            const unsigned long long v = std::strtoull(argv[++i], &end, 10);
            if (*end != '\0') return Usage();
            if (arg == "--seed")
                seed = v;
            else
                mutations = static_cast<long>(v);
        } else if (std::filesystem::is_directory(arg)) {
            for (const auto& entry : std::filesystem::directory_iterator(arg))
                if (entry.is_regular_file()) files.push_back(entry.path());
        } else if (std::filesystem::is_regular_file(arg)) {
            files.push_back(arg);
        } else {
            std::fprintf(stderr, "fuzz: no such file or folder: %s\n", arg.c_str());
            return 2;
        }
    }
    // Directory order differs between file systems; sorted, the mutations are the same everywhere.
    std::sort(files.begin(), files.end());

    std::vector<std::string> corpus;
    for (const auto& path : files) {
        std::string text;
        if (!ReadFile(path, text)) {
            std::fprintf(stderr, "fuzz: cannot read %s\n", path.c_str());
            return 2;
        }
        Run(text);
        corpus.push_back(std::move(text));
    }
    if (corpus.empty() && mutations > 0) {
        std::fprintf(stderr, "fuzz: no inputs to mutate\n");
        return 2;
    }

    fuzz::Mutator mutator(seed);
    for (long n = 0; n < mutations; ++n) {
        const std::string& base = corpus[mutator.Below(corpus.size())];
        const std::string& other = corpus[mutator.Below(corpus.size())];
        const std::string input = mutator.Mutate(base, other);
        Run(input);
    }
    std::filesystem::remove(g_lastInput);
    std::printf("fuzz: %zu corpus inputs and %ld mutations (seed %llu) ran cleanly\n", corpus.size(), mutations, seed);
    return 0;
}
