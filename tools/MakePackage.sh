#!/bin/sh
# Packs the Files and Help folders into the data package tembal.exe: a self-extracting
# archive made by makeself that, run with no arguments from the application folder
# (/bin/sh tembal.exe), checks its own integrity (SHA-256 and MD5 of the packed data), refuses
# to unpack a damaged copy, and unpacks Files/ and Help/ into the current folder.
#
#   MakePackage.sh FILES_FOLDER HELP_FOLDER PACKAGE
set -eu

files=$1
help=$2
package=$3

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir "$stage/Files" "$stage/Help"
cp -R "$files/." "$stage/Files/"
cp -R "$help/." "$stage/Help/"
chmod -R u+rwX,go+rX,go-w "$stage"

# No terminal window, no progress bar; nothing to run after unpacking ("true").
makeself --current --nox11 --noprogress --quiet --tar-quietly --sha256 \
    --tar-extra "--owner=0 --group=0 --numeric-owner" \
    "$stage" "$stage/package" "Orvalen" true >/dev/null

# makeself's archives are quiet only when asked on their command line; the set-up runs
# this one with none, so quiet becomes its default. Only the script before the packed
# data changes: the checksums cover the data alone.
skip=$(head -n 100 "$stage/package" | sed -n 's/^skip="\([0-9]*\)"$/\1/p')
if [ -z "$skip" ]; then
    echo "MakePackage.sh: the archive's header is not the one expected" >&2
    exit 1
fi
{
    head -n "$skip" "$stage/package" | sed 's/^quiet="n"$/quiet="y"/'
    tail -n +"$((skip + 1))" "$stage/package"
} >"$stage/quiet"
chmod 755 "$stage/quiet"
mv "$stage/quiet" "$package"
