#pragma once

// One line per measured figure, "summary|what|measured|baseline|comparison|target|verdict",
// which bench/run.sh gathers into its table after every benchmark has written its own
// detailed output.
#include <cstdio>
#include <string>

namespace Summary {

inline std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

inline void Print(const std::string& what, double measured, double baseline, const char* unit,
                  const std::string& comparison, const std::string& target,
                  const std::string& verdict) {
    std::printf("summary|%s|%.3g %s|%.3g %s|%s|%s|%s\n", what.c_str(), measured, unit, baseline,
                unit, comparison.c_str(), target.c_str(), verdict.c_str());
    std::fflush(stdout);
}

// A figure with a target.
inline void Line(const std::string& what, double measured, double baseline, const char* unit,
                 const std::string& comparison, const std::string& target, bool met) {
    Print(what, measured, baseline, unit, comparison, target, met ? "met" : "MISSED");
}

// A figure without a target, for reference.
inline void Line(const std::string& what, double measured, double baseline, const char* unit,
                 const std::string& comparison) {
    Print(what, measured, baseline, unit, comparison, "-", "-");
}

inline std::string RatioText(double measured, double baseline) {
    return Format("%.2f x", measured / baseline);
}

// The measured figure as a multiple of the baseline; met when it is at most `most`
// times the baseline.
inline void Ratio(const std::string& what, double measured, double baseline, const char* unit,
                  double most) {
    Line(what, measured, baseline, unit, RatioText(measured, baseline), Format("<= %.2f x", most),
         measured <= most * baseline);
}

// The measured figure less the baseline, and their ratio, with any note after them; met
// when the difference is at most `most`.
inline void Difference(const std::string& what, double measured, double baseline, const char* unit,
                       double most, const std::string& note = {}) {
    const std::string unitText = std::string(" ") + unit;
    Line(what, measured, baseline, unit,
         Format("%+.3g", measured - baseline) + unitText + ", " + RatioText(measured, baseline) +
             note,
         Format("<= +%.3g", most) + unitText, measured - baseline <= most);
}

}  // namespace Summary
