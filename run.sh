#!/usr/bin/env bash
# Builds Orvalen in Release, installs it into the application folder ./install/Orvalen and
# starts it there. Installs the packages it needs and starts a sound server (PulseAudio with
# a null sink) when none answers; without a display it runs under an Xvfb of its own.
set -euo pipefail
cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")"
# The package list and the helpers that start the servers.
source ./test.sh

install_packages
echo "== Building build-release"
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVALEN_TESTS=OFF >/dev/null
cmake --build build-release
cmake --install build-release --prefix "$PWD/install/Orvalen"

start_sound_server
start_display
trap stop_display EXIT
echo "== Starting install/Orvalen/orvalen on display $DISPLAY"
status=0
./install/Orvalen/orvalen "$@" || status=$?
exit "$status"
