// A console reporter that keeps one time per benchmark function, so that a benchmark's main
// can print the ratio of a measured run to its baseline from the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Which of a run's times is kept: the real time, or the CPU time of the calling thread.
    enum class Clock { real, cpu };

    explicit RatioReporter(Clock clock = Clock::real) : m_clock(clock) {}

    // The time of each run, in the run's time unit, by function name (without the arguments or
    // options that the full benchmark name carries); repeated runs keep the last one, and the
    // aggregates of repetitions are left out.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate) continue;
            times[run.run_name.function_name] =
                m_clock == Clock::cpu ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The time of `function`; 0 when it did not run.
    double Time(const std::string& function) const {
        const auto it = times.find(function);
        return it == times.end() ? 0.0 : it->second;
    }

    std::map<std::string, double> times;

private:
    Clock m_clock;
};

}  // namespace bench
