#pragma once

// Google Benchmark's console output, keeping beside it each benchmark's real time per
// iteration in milliseconds, so that the benchmark can set its figures against their
// baselines when all have run: the median of the repetitions when there are several.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class TimesReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (single || median)
                realMs_[run.run_name.function_name] =
                    run.GetAdjustedRealTime() * 1e3 /
                    benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The real time per iteration of the benchmark of that name; 0 when it did not run.
    double RealMs(const std::string& name) const {
        const auto found = realMs_.find(name);
        return found == realMs_.end() ? 0 : found->second;
    }

  private:
    std::map<std::string, double> realMs_;
};
