#!/usr/bin/env bash
# Runs a test program as a user that is not root, so that a file or folder without a
# permission is refused to it as it is to a person (root passes every permission check).
# As root: makes the system user orvalen-test when it is missing, copies the program (and
# the sanitizers' suppressions named in LSAN_OPTIONS) into a scratch folder of that user's,
# and runs the copy there as that user, in the test environment given to this script. Run
# by any other user: runs the program as it is.
#
#   tests/unprivileged.sh PROGRAM [ARGUMENTS...]
set -euo pipefail

program=$1
shift
if ((EUID != 0)); then
    exec "$program" "$@"
fi

user=orvalen-test
if ! id -u "$user" >/dev/null 2>&1; then
    useradd --system --create-home --home-dir "/var/lib/$user" --shell /usr/sbin/nologin \
        "$user"
fi

# Everything the copy needs, readable by that user alone, removed afterwards; the build
# tree keeps its own permissions.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/home" "$scratch/runtime" "$scratch/tmp"
cp "$program" "$scratch/"
environment=(HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime" TMPDIR="$scratch/tmp")
if [[ "${LSAN_OPTIONS:-}" =~ suppressions=([^:]+) ]]; then
    cp "${BASH_REMATCH[1]}" "$scratch/lsan.supp"
    environment+=(LSAN_OPTIONS="${LSAN_OPTIONS//${BASH_REMATCH[1]}/$scratch/lsan.supp}")
fi
chown -R "$user:" "$scratch"
chmod 700 "$scratch" "$scratch/runtime"
cd "$scratch"
runuser -u "$user" -- env "${environment[@]}" "./$(basename "$program")" "$@"
