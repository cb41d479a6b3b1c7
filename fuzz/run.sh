#!/usr/bin/env bash
# Runs every fuzz target (or those named) for longer than test.sh does, 600 s each unless
# told otherwise, nicely, keeping what each grows in ORVALEN_FUZZ_CORPUS (by default
# ~/.cache/orvalen-fuzz) so that the next run goes on from there. A finding is left in its
# findings folder: copy it into fuzz/regressions/<target>/ once the reader is mended.
#   fuzz/run.sh [seconds-per-target] [target...]
set -euo pipefail
cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.."
source ./test.sh

seconds=${1:-600}
shift || true
corpus=${ORVALEN_FUZZ_CORPUS:-$HOME/.cache/orvalen-fuzz}
# The machine is shared: this script and all it starts run at a low priority.
renice -n 10 $$ >/dev/null
install_packages
build_fuzzers
echo "== Fuzzing, $seconds s a target, corpus in $corpus"
run_fuzzers "$seconds" "$corpus" "$@"
