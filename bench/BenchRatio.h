#pragma once

// Measures a thing against its baseline side by side in one run: the fixtures are built
// before any timing, then the two are run in repeated, alternated rounds (the order swaps
// every round, so drift and warm-up fall on both alike). Each goal is reported with the
// minimum and the median of both and printed as one line
//     name: ratio (goal <= X) met        or        name: ratio (goal <= X) missed
// where the ratio is that of the two minima: on a loaded machine every disturbance only
// adds time, so the minima are the figures that repeat; the ratio of the medians is
// printed beside it. With --check a program exits non-zero when a goal is missed.
//
// Google Benchmark runs one benchmark to its end before the next, so it cannot
// alternate; only its DoNotOptimize and ClobberMemory are used here.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace bench {

inline double WallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Processor time of the whole process (every thread, user and system).
inline double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// What one round of a measured thing took; a round times only its own work and leaves
// its preparation and clean-up outside.
struct Sample {
    double wall = 0;
    double cpu = 0;
};

// Starts both clocks; Stop() gives the sample since.
class Stopwatch {
public:
    Stopwatch() : wall_(WallSeconds()), cpu_(CpuSeconds()) {}
    Sample Stop() const { return {WallSeconds() - wall_, CpuSeconds() - cpu_}; }

private:
    double wall_;
    double cpu_;
};

struct Series {
    std::vector<double> values;
    double Min() const { return values.empty() ? 0 : *std::min_element(values.begin(), values.end()); }
    double Median() const
    {
        if (values.empty())
            return 0;
        std::vector<double> v = values;
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
};

struct Pair {
    Series measuredWall, measuredCpu, baselineWall, baselineCpu;
};

using Round = std::function<Sample()>;

// Runs `rounds` rounds of both, swapping their order every round.
inline Pair Alternate(int rounds, const Round& measured, const Round& baseline)
{
    Pair p;
    // One unrecorded round of each first: page cache, lazy symbol binding, first-touch
    // allocations of the process.
    measured();
    baseline();
    for (int i = 0; i < rounds; ++i) {
        Sample m, b;
        if (i % 2 == 0) {
            m = measured();
            b = baseline();
        } else {
            b = baseline();
            m = measured();
        }
        p.measuredWall.values.push_back(m.wall);
        p.measuredCpu.values.push_back(m.cpu);
        p.baselineWall.values.push_back(b.wall);
        p.baselineCpu.values.push_back(b.cpu);
    }
    return p;
}

class Report {
public:
    Report(int argc, char** argv)
    {
        for (int i = 1; i < argc; ++i) {
            if (std::strcmp(argv[i], "--check") == 0)
                check_ = true;
            else if (std::strncmp(argv[i], "--rounds=", 9) == 0)
                rounds_ = std::max(1, std::atoi(argv[i] + 9));
        }
    }

    // Rounds asked for on the command line, else the program's own default.
    int Rounds(int fallback) const { return rounds_ > 0 ? rounds_ : fallback; }

    // A goal on the ratio of two series (wall or processor time).
    void Ratio(const std::string& name, const Series& measured, const Series& baseline, double goal,
               const char* what = "wall")
    {
        std::printf(
            "  %s (%s, %zu rounds): measured min %.3f ms, median %.3f ms; baseline min %.3f ms, "
            "median %.3f ms; ratio of minima %.2f, of medians %.2f\n",
            name.c_str(), what, measured.values.size(), measured.Min() * 1e3, measured.Median() * 1e3,
            baseline.Min() * 1e3, baseline.Median() * 1e3, Div(measured.Min(), baseline.Min()),
            Div(measured.Median(), baseline.Median()));
        Goal(name, Div(measured.Min(), baseline.Min()), goal);
    }

    // A goal on a value already formed (memory figures); `detail` says how it was formed.
    void Value(const std::string& name, double value, double goal, const std::string& detail)
    {
        std::printf("  %s: %s\n", name.c_str(), detail.c_str());
        Goal(name, value, goal);
    }

    void NotMeasured(const std::string& name, const std::string& why)
    {
        std::printf("%s: not measured (%s) missed\n", name.c_str(), why.c_str());
        ++missed_;
    }

    int Finish() const
    {
        std::fflush(stdout);
        return check_ && missed_ > 0 ? 1 : 0;
    }

private:
    static double Div(double a, double b) { return b > 0 ? a / b : 0; }

    void Goal(const std::string& name, double value, double goal)
    {
        const bool met = value > 0 && value <= goal;
        // Enough digits that a figure just above its goal never prints as the goal.
        std::printf(value < 100 ? "%s: %.3f (goal <= %.3g) %s\n" : "%s: %.0f (goal <= %.3g) %s\n", name.c_str(), value,
                    goal, met ? "met" : "missed");
        std::fflush(stdout);
        missed_ += met ? 0 : 1;
    }

    bool check_ = false;
    int rounds_ = 0;
    int missed_ = 0;
};

}  // namespace bench
