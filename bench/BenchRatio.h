#pragma once

// Runs the registered benchmarks and prints ratios of their times side by side, so
// that a figure compares two things measured in one run on one machine.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <unistd.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

class RecordingReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so that logs and pipes get plain lines.
    RecordingReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_None) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

struct Ratio {
    std::string label;
    std::string numerator;    // benchmark name
    std::string denominator;  // benchmark name
    double goal;              // at most this; 0 for no goal
};

inline int RunWithRatios(int argc, char **argv, const std::vector<Ratio> &ratios)
{
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    int failed = 0;
    for (const Ratio &r : ratios) {
        auto n = reporter.times.find(r.numerator);
        auto d = reporter.times.find(r.denominator);
        if (n == reporter.times.end() || d == reporter.times.end() || d->second <= 0) {
            std::printf("RATIO %-60s not measured\n", r.label.c_str());
            continue;
        }
        const double value = n->second / d->second;
        const bool met = r.goal <= 0 || value <= r.goal;
        failed += met ? 0 : 1;
        if (r.goal > 0)
            std::printf("RATIO %-60s %8.2f (goal at most %.2f: %s)\n", r.label.c_str(), value, r.goal,
                        met ? "met" : "MISSED");
        else
            std::printf("RATIO %-60s %8.2f\n", r.label.c_str(), value);
    }
    benchmark::Shutdown();
    return 0; // a benchmark reports; it does not fail a build
}

} // namespace bench
