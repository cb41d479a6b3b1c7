#!/usr/bin/env bash
# Builds Orvalen twice, normally and with AddressSanitizer + UndefinedBehaviorSanitizer, and
# runs every test in both builds. Installs the Debian packages it needs first and starts a
# PulseAudio server with a null sink when no sound server answers, so it runs as it is on
# a fresh machine. run.sh uses the functions below too.
set -euo pipefail

# Build tools, Qt, the GStreamer plugins Qt Multimedia plays WAV and MP3 with, a sound
# server, an X server for the end-to-end runs, fonts, the tools the tests and the content
# generator call, Google Benchmark, and the desktop's buses (a session bus with the
# accessibility bus) and menu-entry checker for the tests.
ORVALEN_PACKAGES=(
    cmake ninja-build g++ pkg-config git
    qt6-base-dev qt6-multimedia-dev qt6-qpa-plugins libqt6multimedia6 qt6-translations-l10n
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-ugly
    gstreamer1.0-libav libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev
    pulseaudio pulseaudio-utils
    xvfb xauth xdotool x11-utils x11-xserver-utils openbox
    fontconfig fonts-liberation2
    lame sox espeak-ng makeself imagemagick
    libbenchmark-dev clang-format lld
    dbus dbus-daemon at-spi2-core desktop-file-utils
)

# Installs the packages that are not installed yet, then the voice of the prayers; does
# nothing, quickly, when all are there.
install_packages() {
    local missing=()
    local package status
    for package in "${ORVALEN_PACKAGES[@]}"; do
        status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
        [[ "$status" == installed ]] || missing+=("$package")
    done
    export DEBIAN_FRONTEND=noninteractive
    if ((${#missing[@]} > 0)); then
        echo "Installing: ${missing[*]}"
        as_root apt-get update -q
        as_root apt-get install -y -q --no-install-recommends "${missing[@]}"
    fi
    install_pico_voice
}

as_root() {
    if ((EUID != 0)); then
        sudo "$@"
    else
        "$@"
    fi
}

# SVOX Pico (pico2wave, Debian package libttspico-utils) speaks the prayers. It lies in
# Debian's non-free component, which a plain Debian does not list, so it is installed
# through a private apt configuration used for this one install: copies of the system's
# own sources with non-free added to their components, and package lists in a folder of
# their own. The system's apt sources and lists stay exactly as they were. Where it
# cannot be installed the content generator speaks with espeak-ng, and says so.
install_pico_voice() {
    if command -v pico2wave >/dev/null; then
        return 0
    fi
    local private
    private=$(mktemp -d)
    chmod 755 "$private"  # apt downloads as its own user _apt
    mkdir -p "$private/parts" "$private/lists/partial"
    if [[ -r /etc/apt/sources.list ]]; then
        sed -E '/^deb(-src)? .* main( |$)/{/ non-free( |$)/!s/$/ non-free/}' \
            /etc/apt/sources.list >"$private/sources.list"
    else
        : >"$private/sources.list"
    fi
    local file
    for file in /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [[ -r "$file" ]] || continue
        sed -E -e '/^deb(-src)? .* main( |$)/{/ non-free( |$)/!s/$/ non-free/}' \
            -e '/^Components:.*[[:space:]]main([[:space:]]|$)/{/non-free([[:space:]]|$)/!s/$/ non-free/}' \
            "$file" >"$private/parts/$(basename "$file")"
    done
    local apt=(-o "Dir::Etc::SourceList=$private/sources.list"
        -o "Dir::Etc::SourceParts=$private/parts" -o "Dir::State::Lists=$private/lists")
    echo "Installing SVOX Pico (libttspico-utils) from Debian's non-free component"
    if ! { as_root apt-get -q "${apt[@]}" update >/dev/null &&
        as_root apt-get install -y -q --no-install-recommends "${apt[@]}" \
            libttspico-utils >/dev/null; }; then
        echo "SVOX Pico could not be installed: the prayers are spoken by espeak-ng"
    fi
    rm -rf "$private"
}

# Makes sure a sound server answers and has at least one output: starts PulseAudio with a
# null sink when none answers, or adds a null sink to a server that has no sink.
start_sound_server() {
    if ! pactl info >/dev/null 2>&1; then
        echo "Starting PulseAudio with a null sink; it keeps running afterwards"
        # -n: no default configuration, only the null sink and the local socket. As root
        # it warns that it is not meant for root and runs all the same.
        local log
        log=$(mktemp)
        pulseaudio --daemonize=true --exit-idle-time=-1 -n \
            --load="module-null-sink sink_name=null" --load=module-native-protocol-unix \
            2>"$log" || true
        local tries
        for tries in $(seq 50); do
            pactl info >/dev/null 2>&1 && break
            sleep 0.1
        done
        if ! pactl info >/dev/null 2>&1; then
            echo "PulseAudio did not start:" >&2
            cat "$log" >&2
            rm -f "$log"
            return 1
        fi
        rm -f "$log"
    fi
    if [[ -z "$(pactl list short sinks 2>/dev/null)" ]]; then
        echo "Adding a null sink to the sound server"
        pactl load-module module-null-sink sink_name=null >/dev/null
    fi
}

ORVALEN_XVFB_PID=

# Starts an X server of our own when there is no display, for the end-to-end runs.
start_display() {
    if [[ -n "${DISPLAY:-}" ]]; then
        return 0
    fi
    local displayFile
    displayFile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$displayFile" 2>/dev/null &
    ORVALEN_XVFB_PID=$!
    local tries
    for tries in $(seq 100); do
        [[ -s "$displayFile" ]] && break
        sleep 0.1
    done
    if [[ ! -s "$displayFile" ]]; then
        echo "Xvfb did not start" >&2
        rm -f "$displayFile"
        return 1
    fi
    export DISPLAY=":$(head -n1 "$displayFile")"
    rm -f "$displayFile"
    echo "Started Xvfb on $DISPLAY"
}

stop_display() {
    if [[ -n "$ORVALEN_XVFB_PID" ]]; then
        kill "$ORVALEN_XVFB_PID" 2>/dev/null || true
        wait "$ORVALEN_XVFB_PID" 2>/dev/null || true
        ORVALEN_XVFB_PID=
    fi
}

# Fails, naming them, when any C++ file of the tree differs from what clang-format makes of it
# with the project's .clang-format.
check_format() {
    echo "== Checking the format"
    local file differing=()
    while IFS= read -r file; do
        clang-format --dry-run -Werror "$file" >/dev/null 2>&1 || differing+=("$file")
    done < <(git ls-files '*.cpp' '*.h')
    if ((${#differing[@]} > 0)); then
        echo "Not formatted as .clang-format says (clang-format -i fixes them):" >&2
        printf '  %s\n' "${differing[@]}" >&2
        return 1
    fi
}

# Configures and builds one tree with Ninja, as a unity build: each target's files compiled
# a few at a time as one, so that Qt's headers are read once for several of them.
build_tree() {
    local tree=$1
    shift
    echo "== Building $tree"
    cmake -S . -B "$tree" -G Ninja -DCMAKE_UNITY_BUILD=ON "$@" >/dev/null || return 1
    cmake --build "$tree"
}

# Tests that wait on real time (sounds, the program's windows, the damaged-files table in
# shards) run side by side: each makes its own application folder and, where it needs them,
# its own X server and sound server. ORVALEN_TEST_JOBS overrides how many at once.
# run_tests TREE [CTEST ARGUMENTS...]
run_tests() {
    local tree=$1
    shift
    echo "== Tests in $tree $*"
    # Each test gets at most 10 minutes; the sanitizer build is the slow one. The tests
    # labelled "unprivileged" run as the system user orvalen-test when this runs as root
    # (tests/unprivileged.sh makes the user), so that a file without a permission is refused
    # to them as to a person; a failure there fails test.sh like any other.
    ctest --test-dir "$tree" --output-on-failure --timeout 600 \
        --parallel "${ORVALEN_TEST_JOBS:-$((2 * $(nproc)))}" "$@"
}

# tests_beside TREE LOG LABEL COMMAND...: the tree's tests, except those that measure how
# sound is heard in time, while the command runs beside them.
tests_beside() {
    local tree=$1 log=$2 status=0
    shift 2
    beside "$log" "$@"
    timed "Tests in $tree" run_tests "$tree" -LE measures-time || status=1
    return "$status"
}

# measure_time_alone TREE...: the tests that measure how sound is heard in time (lengths,
# silences, the pace) of the trees, with no build or other test beside them. They mostly
# wait on their sounds, each with a sound server of its own, so they run all at once.
measure_time_alone() {
    local logs tree name pid status=0 pids=()
    logs=$(mktemp -d)
    for tree in "$@"; do
        while read -r name; do
            run_tests "$tree" -R "^$name\$" >"$logs/$tree-$name.log" 2>&1 &
            pids+=($!)
        done < <(ctest --test-dir "$tree" -N -L measures-time | sed -n 's/^ *Test *#[0-9]*: //p')
    done
    for pid in "${pids[@]}"; do
        wait "$pid" || status=1
    done
    cat "$logs"/*.log
    rm -rf "$logs"
    return "$status"
}

# ---- Fuzzing -----------------------------------------------------------------------------
# The fuzz targets of fuzz/ built with clang and libFuzzer in build-fuzz, each run for a
# bounded time; fuzz/run.sh runs them longer with the same functions.
ORVALEN_PACKAGES+=(clang libclang-rt-14-dev)

build_fuzzers() {
    echo "== Building build-fuzz"
    cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_UNITY_BUILD=ON \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVALEN_FUZZ=ON -DORVALEN_TESTS=OFF \
        -DORVALEN_CONTENT=OFF "$@" >/dev/null
    cmake --build build-fuzz --target orvalen_fuzzers
}

# fuzz_target TARGET SECONDS CORPUS_ROOT: runs one target for SECONDS from its seeds and
# regressions; new inputs go to CORPUS_ROOT/<target>, findings to CORPUS_ROOT/findings. Fails
# when it finds a crash, a broken check, a leak, a timeout or too much memory.
fuzz_target() {
    local target=$1 seconds=$2 root=$3
    local log="$root/$target.log" inputs=("$root/$target" "fuzz/corpus/$target") status=0
    mkdir -p "$root/$target"
    [[ ! -d "fuzz/regressions/$target" ]] || inputs+=("fuzz/regressions/$target")
    QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 \
        LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
        UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$root/findings/$target-" \
        "${inputs[@]}" >"$log" 2>&1 || status=1
    if ((status != 0)); then
        echo "fuzz_$target: FINDING (log $log)" >&2
        grep -E 'ERROR|fuzz check failed|SUMMARY|Test unit written' "$log" | head -n 20 >&2 || true
    fi
    grep -o 'number_of_executed_units: [0-9]*' "$log" |
        sed "s/.*: /fuzz_$target: /; s/\$/ runs in $seconds s/" || true
    return "$status"
}

# run_fuzzers SECONDS CORPUS_ROOT [TARGET...]: runs each target (every one built, unless
# named) for SECONDS, as many side by side as there are processors (each target is one
# process on one processor, so each still fuzzes for the whole time). Fails when any target
# finds something; prints each finding's input in base64.
run_fuzzers() {
    local seconds=$1 root=$2
    shift 2
    local targets=("$@") program
    if ((${#targets[@]} == 0)); then
        for program in build-fuzz/fuzz/fuzz_*; do
            if [[ -f "$program" && -x "$program" ]]; then
                targets+=("${program#build-fuzz/fuzz/fuzz_}")
            fi
        done
    fi
    mkdir -p "$root/findings"
    local target failed=0 running=0 jobs
    jobs=$(nproc)
    for target in "${targets[@]}"; do
        if ((running >= jobs)); then
            wait -n || failed=1
            running=$((running - 1))
        fi
        fuzz_target "$target" "$seconds" "$root" &
        running=$((running + 1))
    done
    while ((running > 0)); do
        wait -n || failed=1
        running=$((running - 1))
    done
    local finding
    for finding in "$root"/findings/*; do
        [[ -e "$finding" ]] || continue
        echo "$(basename "$finding"): $(base64 -w0 "$finding")" >&2
    done
    return "$failed"
}

# About 20 s a target, the grown corpus in a scratch folder that goes afterwards.
fuzz_briefly() {
    build_fuzzers || return 1
    local scratch status=0
    scratch=$(mktemp -d)
    echo "== Fuzzing, 20 s a target"
    run_fuzzers 20 "$scratch" || status=1
    rm -rf "$scratch"
    return "$status"
}
# ---- End of fuzzing ----------------------------------------------------------------------

# timed LABEL COMMAND...: runs the command and says how long it took, so that each run of
# test.sh shows where its time goes.
timed() {
    local label=$1 started=$SECONDS status=0
    shift
    "$@" || status=$?
    echo "== $label took $((SECONDS - started)) s"
    return "$status"
}

# beside LOG LABEL COMMAND...: starts the command, timed, in the background at the lowest
# priority, its output into LOG; `finish_beside` waits for it. The tests mostly wait on real
# time (sounds, windows, the program's own waits), so a build or the fuzzers use what
# processor they leave, and give it back whenever a test wants it.
ORVALEN_BESIDE_PID=
beside() {
    local log=$1
    shift
    echo "== $1 runs beside the tests (output in $log)"
    nice -n 19 bash -c 'source ./test.sh && timed "$@"' beside "$@" >"$log" 2>&1 &
    ORVALEN_BESIDE_PID=$!
}

# finish_beside LOG: waits for the command started beside the tests and prints its output.
finish_beside() {
    local log=$1 status=0
    wait "$ORVALEN_BESIDE_PID" || status=$?
    cat "$log"
    return "$status"
}

main() {
    cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")"
    local started=$SECONDS
    install_packages
    start_sound_server
    start_display
    trap stop_display EXIT

    # Line tables (-g1) are all that the tests' backtraces and the sanitizers' reports read;
    # full debug information made every compile a fifth slower.
    timed "Building build" build_tree build -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
        -DORVALEN_TESTS=ON -DORVALEN_BENCHMARKS=ON
    local failed=0 logs
    check_format || failed=1
    logs=$(mktemp -d)

    # The sanitizer build compiles while the tests of the first build run, the fuzzers build
    # and fuzz while the sanitizer build's tests run, and the tests that measure time come
    # last, alone.
    tests_beside build "$logs/build-asan.log" "Building build-asan" build_tree build-asan \
        -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1" \
        -DORVALEN_TESTS=ON -DORVALEN_SANITIZE=ON || failed=1
    if finish_beside "$logs/build-asan.log"; then
        tests_beside build-asan "$logs/fuzz.log" "Fuzzing" fuzz_briefly || failed=1
        finish_beside "$logs/fuzz.log" || failed=1
        timed "Tests that measure time" measure_time_alone build build-asan || failed=1
    else
        failed=1
        timed "Tests that measure time" measure_time_alone build || failed=1
    fi
    rm -rf "$logs"
    echo "test.sh took $((SECONDS - started)) s"
    if ((failed != 0)); then
        echo "Some tests failed" >&2
        return 1
    fi
}

if [[ "${BASH_SOURCE[0]}" == "$0" ]]; then
    main "$@"
fi
