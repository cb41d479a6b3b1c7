# Puts the menu entry and the program's icon into the desktop's per-user folders, so that
# the program appears in the desktop's menu: the entry into $XDG_DATA_HOME/applications,
# the icon into the hicolor theme of $XDG_DATA_HOME/icons (~/.local/share when
# XDG_DATA_HOME is not set, or not an absolute path). The entry starts the installed
# program and names its folder, so that the uninstaller of that folder, and no other,
# removes entry and icon again. Run by the install step with these set:
#   ORVALEN_FOLDER          the application folder, as the installed program will see it
#   ORVALEN_ENTRY_TEMPLATE  the entry, with {exec} and {folder} to fill in
#   ORVALEN_ICON_FOLDER     where the skin painter drew orvalen-<size>.png
#   ORVALEN_ICON_SIZES      the sizes it drew
set(dataHome "$ENV{XDG_DATA_HOME}")
if(NOT IS_ABSOLUTE "${dataHome}")
    set(dataHome "$ENV{HOME}/.local/share")
endif()

# Exec takes the program as one quoted argument: inside the quotes a backslash, a double
# quote, a backquote and a dollar sign are escaped with a backslash, and a percent sign is
# doubled. Then, as in every string value of the entry, each backslash is written twice.
set(program "${ORVALEN_FOLDER}/orvalen")
string(REPLACE "\\" "\\\\" program "${program}")
foreach(special "\"" "`" "$")
    string(REPLACE "${special}" "\\${special}" program "${program}")
endforeach()
string(REPLACE "%" "%%" program "${program}")
set(exec "\"${program}\"")
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "\\" "\\\\" folder "${ORVALEN_FOLDER}")

file(READ "${ORVALEN_ENTRY_TEMPLATE}" entry)
string(REPLACE "{exec}" "${exec}" entry "${entry}")
string(REPLACE "{folder}" "${folder}" entry "${entry}")
set(entryPath "$ENV{DESTDIR}${dataHome}/applications/orvalen.desktop")
message(STATUS "Installing: ${entryPath}")
file(WRITE "${entryPath}" "${entry}")

foreach(size IN LISTS ORVALEN_ICON_SIZES)
    file(INSTALL "${ORVALEN_ICON_FOLDER}/orvalen-${size}.png"
         DESTINATION "${dataHome}/icons/hicolor/${size}x${size}/apps" RENAME orvalen.png)
endforeach()
