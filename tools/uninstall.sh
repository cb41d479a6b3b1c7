#!/bin/sh
# Uninstalls Orvalen: removes what the uninstall log ST6UNST.LOG beside this script
# lists, and nothing else. First the file of every "ACTION: PrivateFile:" entry, then the
# folder of every "ACTION: CreateDir:" entry when it is empty by then, the last created
# first. The log is in Windows-1252 with CR LF line ends; the set-up of the first start
# has added the unpacked Files and Help folders to it. Names match as on Windows, without
# regard to case, so the package's entry "TEMBAL.EXE" names tembal.exe. Only paths inside
# this folder are touched, and the desktop's menu entry and icon that the install step
# put into the per-user folders ($XDG_DATA_HOME, ~/.local/share by default) when the entry
# names this folder: an entry of another installation stays.
set -u

here=$(cd "$(dirname "$0")" && pwd -P)
log="$here/ST6UNST.LOG"
if [ ! -f "$log" ]; then
    echo "No uninstall log in $here: nothing is removed." >&2
    exit 1
fi

entries=$(iconv -f WINDOWS-1252 -t UTF-8 "$log" | tr -d '\r') || {
    echo "The uninstall log cannot be read: nothing is removed." >&2
    exit 1
}

upper() { printf '%s' "$1" | tr '[:lower:]' '[:upper:]'; }

inside() {
    case "$1" in
        "$here" | "$here"/*) return 0 ;;
        *) return 1 ;;
    esac
}

# The file the log names, or the one file of its folder whose name matches it without
# regard to case; nothing when there is none.
find_file() {
    if [ -f "$1" ] || [ -L "$1" ]; then
        printf '%s' "$1"
        return
    fi
    wanted=$(upper "$(basename "$1")")
    for candidate in "$(dirname "$1")"/* "$(dirname "$1")"/.*; do
        if [ -f "$candidate" ] && [ "$(upper "$(basename "$candidate")")" = "$wanted" ]; then
            printf '%s' "$candidate"
            return
        fi
    done
}

status=0
data=${XDG_DATA_HOME:-}
case "$data" in
    /*) ;;
    *) data="$HOME/.local/share" ;;
esac
entry="$data/applications/orvalen.desktop"
# Checked while this folder still exists: its removal may take the folder itself.
if [ -f "$entry" ]; then
    # The folder the entry names, its doubled backslashes read back as single ones.
    named=$(sed -n 's/^X-Orvalen-Folder=//p' "$entry" | head -n 1 | sed 's/\\\\/\\/g')
    if [ -n "$named" ] && [ "$(cd "$named" 2>/dev/null && pwd -P)" = "$here" ]; then
        rm -f "$entry" || status=1
        for icon in "$data"/icons/hicolor/*/apps/orvalen.png; do
            if [ -f "$icon" ]; then
                rm -f "$icon" || status=1
            fi
        done
    fi
fi

folders=""
newline='
'
while IFS= read -r line; do
    case "$line" in
        'ACTION: PrivateFile: "'*'"')
            path=${line#'ACTION: PrivateFile: "'}
            path=${path%'"'}
            if ! inside "$path"; then
                echo "Left alone, outside $here: $path" >&2
                continue
            fi
            file=$(find_file "$path")
            if [ -n "$file" ]; then
                rm -f "$file" || status=1
            fi
            ;;
        'ACTION: CreateDir: "'*'"')
            path=${line#'ACTION: CreateDir: "'}
            path=${path%'"'}
            if inside "$path"; then
                folders="$path$newline$folders"
            else
                echo "Left alone, outside $here: $path" >&2
            fi
            ;;
    esac
done <<END_OF_LOG
$entries
END_OF_LOG

while IFS= read -r folder; do
    if [ -n "$folder" ] && [ -d "$folder" ]; then
        rmdir "$folder" 2>/dev/null || echo "Kept, not empty: $folder"
    fi
done <<END_OF_FOLDERS
$folders
END_OF_FOLDERS
exit $status
