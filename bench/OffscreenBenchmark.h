#pragma once

// What the benchmarks of the window's units start with: a QApplication on the offscreen
// platform unless another is named, and Google Benchmark's own arguments read. Null when an
// argument is not understood (Google Benchmark has said which).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

inline std::unique_ptr<QApplication> StartOffscreenBenchmark(int& argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    auto app = std::make_unique<QApplication>(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return nullptr;
    return app;
}
