#!/usr/bin/env bash
# Processor use of the real program (the normal build, from an application folder with
# the Files folder installed) on the X display in DISPLAY with the sound server that
# answers: idle with its window on screen, and while a prayer plays after Start is clicked;
# against the bare window with Qt Multimedia initialised, idle. The processor time is the
# process's user + system time from /proc/<pid>/stat over the measured seconds.
#
#   bench/cpu_use.sh <build-dir> [seconds, 20 unless given]
set -euo pipefail

build=$(readlink -f "$1")
seconds=${2:-20}
program="$build/bench/Orvalen/orvalen"
baseline="$build/bench/bench_BareWindow"
ticksPerSecond=$(getconf CLK_TCK)
settleSeconds=3
# The Start button's centre in the main window: the button frame lies at (440, 24) and
# Start at (8, 16) in it, 30 x 30 pixels.
startX=463
startY=55

for tool in xdotool pactl; do
    command -v "$tool" >/dev/null || { echo "cpu_use.sh needs $tool" >&2; exit 1; }
done
[[ -n "${DISPLAY:-}" ]] || { echo "cpu_use.sh needs an X display in DISPLAY" >&2; exit 1; }
export QT_QPA_PLATFORM=xcb

# User + system clock ticks of the process so far.
Ticks() {
    local fields
    # The command name, in brackets, may hold spaces: the fields after it are counted.
    read -r -a fields <<<"$(sed 's/^.*) //' "/proc/$1/stat")"
    echo $((fields[11] + fields[12]))
}

# Processor time of the process over the next `seconds`, as a share of one core in per
# cent, with two decimals.
ShareOverSeconds() {
    local pid=$1 before after
    before=$(Ticks "$pid")
    sleep "$seconds"
    after=$(Ticks "$pid")
    awk -v t=$((after - before)) -v hz="$ticksPerSecond" -v s="$seconds" \
        'BEGIN { printf "%.2f", 100 * t / hz / s }'
}

started=()
StopStarted() {
    local pid
    for pid in "${started[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    started=()
}
trap StopStarted EXIT

# Seconds, sampled once a second, in which the sound server plays a stream of the process.
SecondsWithSound() {
    local pid=$1 count=0 k
    for ((k = 0; k < seconds; k++)); do
        if pactl list sink-inputs 2>/dev/null | grep -q "application.process.id = \"$pid\""; then
            count=$((count + 1))
        fi
        sleep 1
    done
    echo "$count"
}

echo "== Processor use on display $DISPLAY, $seconds s each, after $settleSeconds s to settle"

"$baseline" >/dev/null 2>&1 &
started+=($!)
sleep "$settleSeconds"
baselineIdle=$(ShareOverSeconds "${started[0]}")
echo "baseline, bare window idle:  $baselineIdle % of one core"
StopStarted

"$program" >/dev/null 2>&1 &
pid=$!
started+=("$pid")
window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" --name '^Santo' | head -n1) ||
    true
[[ -n "$window" ]] || { echo "the program's main window did not appear" >&2; exit 1; }
sleep "$settleSeconds"
programIdle=$(ShareOverSeconds "$pid")
echo "program, main window idle:   $programIdle % of one core"

xdotool mousemove --window "$window" "$startX" "$startY" click 1
soundFile=$(mktemp)
SecondsWithSound "$pid" >"$soundFile" &
programPlaying=$(ShareOverSeconds "$pid")
wait $!
withSound=$(cat "$soundFile")
rm -f "$soundFile"
echo "program, praying after Start: $programPlaying % of one core; a stream of it played" \
    "in $withSound of $seconds samples, one a second"
StopStarted
if ((withSound == 0)); then
    echo "Start did not start the prayer: no sound was played" >&2
    exit 1
fi

Ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%+.2f points, %.1f x", a - b, a / b;
                                     else printf "%+.2f points", a - b }'
}
# Idle counts as near zero below a quarter per cent of one core.
idleMet=$(awk -v a="$programIdle" 'BEGIN { print (a < 0.25 ? "met" : "MISSED") }')
echo "summary|cpu idle, main window, $seconds s|$programIdle %|$baselineIdle %|$(Ratio "$programIdle" "$baselineIdle")|< 0.25 % (near zero)|$idleMet"
echo "summary|cpu praying after Start, $seconds s|$programPlaying %|$baselineIdle %|$(Ratio "$programPlaying" "$baselineIdle")|-|-"
