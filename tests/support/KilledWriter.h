#pragma once
// A writer process killed at random moments, to show that a file written crash-safely holds
// the old content or the new, never a torn mix. Each round forks a child that writes ever
// higher counters into the file until it is killed at a random point of a later write; then
// the file must read back whole with a counter above the last round's.

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace testsupport {

// What the reader says of the file.
inline constexpr int kNoFileYet = -1;
inline constexpr int kTorn = -2;

// `writeFrom(first)` runs in the child: it writes counters first, first + 1, ... for ever (on
// a failed write it calls _exit(3)); no test assertions there. `readCounter()` reads the file as
// another process would: its counter, kNoFileYet or kTorn. `afterRound(counter)` adds checks
// of its own once the round's child is dead.
inline void KillWritersAtRandom(int rounds, const std::function<void(int first)>& writeFrom,
                                const std::function<int()>& readCounter,
                                const std::function<void(int counter)>& afterRound = {}) {
    std::random_device seedSource;
    const unsigned seed = seedSource();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killAfterUs(0, 30'000);

    int last = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            writeFrom(last + 1);
            ::_exit(3);
        }

        // Wait for at least one write of this round, then kill at a random point of a later one.
        bool progressed = false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            const int seen = readCounter();
            if (seen == kTorn) {
                ADD_FAILURE() << "a reader saw a partly written file";
                break;
            }
            if (seen > last) {
                progressed = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;
        ASSERT_TRUE(progressed) << "no complete write was seen";

        // Old or new content, never a mix.
        const int counter = readCounter();
        EXPECT_GT(counter, last);
        if (afterRound) afterRound(counter);
        last = counter;
    }
}

}  // namespace testsupport
