#!/usr/bin/env bash
# Runs every benchmark of a build tree configured with -DORVALEN_BENCHMARKS=ON (and the
# content, the default) and prints their figures against their baselines in one table.
# Builds nothing: build the tree first, for example
#
#   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVALEN_BENCHMARKS=ON \
#         -DORVALEN_TESTS=OFF
#   cmake --build build-bench
#   bench/run.sh build-bench [runs of each whole-process start, 20 unless given]
#
# Starts a sound server with a null sink when none answers, and an Xvfb of its own when
# there is no display. The programs get a runtime folder of their own, so that a copy of
# the program running elsewhere on the machine is not taken for a first copy.
set -euo pipefail

here=$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")
build=$(readlink -f "${1:?usage: bench/run.sh <build-dir> [runs]}")
runs=${2:-20}
# The sound server and display helpers that test.sh and run.sh use.
source "$here/../test.sh"

for program in bench_TextStep bench_StepToSound bench_SetUpWait bench_BareWindow bench_Startup \
    bench_LoadStepScript Orvalen/orvalen Orvalen/orvalen_quit_when_idle; do
    if [[ ! -x "$build/bench/$program" ]]; then
        echo "$build/bench/$program is missing: build the tree with -DORVALEN_BENCHMARKS=ON" \
            "and the content first" >&2
        exit 1
    fi
done

start_sound_server
start_display
runtime=$(mktemp -d)
log=$(mktemp)
trap 'stop_display; rm -rf "$runtime" "$log"' EXIT
PULSE_SERVER=$(pactl info | sed -n 's/^Server String: //p')
export PULSE_SERVER XDG_RUNTIME_DIR=$runtime LC_ALL=C.UTF-8

Machine() {
    echo "$(nproc) cores, $(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -n1)," \
        "load average $(cut -d' ' -f1-3 /proc/loadavg)"
}

# Runs one benchmark; one that fails is named at the end and the others still run.
failed=()
Run() {
    echo
    echo "== $*"
    "$@" | tee -a "$log" || failed+=("$*")
}

echo "Machine at the start: $(Machine)"
echo "Build tree $build; display $DISPLAY; sound server $PULSE_SERVER"
Run env QT_QPA_PLATFORM=offscreen "$build/bench/bench_Startup" "$runs"
Run env QT_QPA_PLATFORM=xcb "$build/bench/bench_Startup" "$runs"
Run env QT_QPA_PLATFORM=xcb "$build/bench/bench_SetUpWait" 3 5
Run env QT_QPA_PLATFORM=offscreen "$build/bench/bench_TextStep" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true
Run env QT_QPA_PLATFORM=offscreen "$build/bench/bench_StepToSound" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true
Run "$build/bench/bench_LoadStepScript" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true
Run "$here/cpu_use.sh" "$build" 20
# What is heard of a prayer; built only with the tests (it drives the program with their
# end-to-end library), and it starts a sound server of its own for each run.
if [[ -x "$build/bench/bench_HeardSounds" ]]; then
    Run "$build/bench/bench_HeardSounds" 2
else
    echo
    echo "== bench_HeardSounds is not built (configure with -DORVALEN_TESTS=ON): left out"
fi
# Four whole Rosaries back to back, the program's memory, descriptors and threads sampled
# every 5 s; built, like bench_HeardSounds, only with the tests. About three minutes.
if [[ -x "$build/bench/bench_Soak" ]]; then
    Run "$build/bench/bench_Soak" 4 5
else
    echo
    echo "== bench_Soak is not built (configure with -DORVALEN_TESTS=ON): left out"
fi
echo
echo "Machine at the end: $(Machine)"
echo
{
    echo "Figure|Measured|Baseline|Against the baseline|Target|Verdict"
    sed -n 's/^summary|//p' "$log"
} | column -t -s '|'
if ((${#failed[@]} > 0)); then
    echo
    printf 'Failed, so missing from the table: %s\n' "${failed[@]}" >&2
    exit 1
fi
