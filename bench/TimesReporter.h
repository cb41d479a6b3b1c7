#pragma once

// Google Benchmark's console output, keeping beside it each benchmark's real and processor
// time per iteration in milliseconds, so that the benchmark can set its figures against their
// baselines when all have run: the median of the repetitions when there are several.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

class TimesReporter : public benchmark::ConsoleReporter {
  public:
    struct Times {
        double realMs = 0;
        double cpuMs = 0;
    };

    // Coloured on a terminal only, as Google Benchmark's own console output.
    TimesReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (single || median) {
                const double toMs = 1e3 / benchmark::GetTimeUnitMultiplier(run.time_unit);
                times_[run.run_name.function_name] = {run.GetAdjustedRealTime() * toMs,
                                                      run.GetAdjustedCPUTime() * toMs};
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The times per iteration of the benchmark of that name; zeros when it did not run.
    Times Of(const std::string& name) const {
        const auto found = times_.find(name);
        return found == times_.end() ? Times{} : found->second;
    }

  private:
    std::map<std::string, Times> times_;
};
