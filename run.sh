#!/usr/bin/env bash
# Builds Orvalen in Release and starts it in the application folder ./install/Orvalen. When
# that folder does not exist yet it installs there first, fresh: the program, the data
# package and the uninstall log, so that the first start runs the set-up that unpacks the
# prayers. When it exists, only the program in it is brought up to date (remove the folder,
# or run install/Orvalen/uninstall.sh, to install afresh). Installs the packages it needs
# and starts a sound server (PulseAudio with a null sink) when none answers; without a
# display it runs under an Xvfb of its own.
set -euo pipefail
cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")"
# The package list and the helpers that start the servers.
source ./test.sh

install_packages
echo "== Building build-release"
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVALEN_TESTS=OFF >/dev/null
cmake --build build-release
application="$PWD/install/Orvalen"
if [[ -d "$application" ]]; then
    echo "== Updating the program in $application"
    cp build-release/app/orvalen "$application/orvalen"
else
    echo "== Installing into a fresh $application"
    cmake --install build-release --prefix "$application"
fi

start_sound_server
start_display
trap stop_display EXIT
echo "== Starting install/Orvalen/orvalen on display $DISPLAY"
status=0
./install/Orvalen/orvalen "$@" || status=$?
exit "$status"
