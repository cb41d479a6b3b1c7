# The program's libraries lie on floors, and a file may include only files of its own floor
# or of the floors below: so a change to a window never reaches a reader, and the folders
# read from the bottom up as the program was built.
#
# orvalen_check_floors(<target>...) takes the libraries from the lowest floor up. A file
# belongs to the library that lists it among its sources, headers included. The configure
# step fails, naming each one, on an include of a file of a higher floor, and on an include
# of a file of the tree that no library lists (whose floor nobody could tell).

# Every source file of the target, existing and inside the source tree, relative to it.
function(_orvalen_floor_files target outVariable)
    get_target_property(sources ${target} SOURCES)
    get_target_property(sourceDir ${target} SOURCE_DIR)
    set(files)
    foreach(source IN LISTS sources)
        if(source MATCHES "^\\$<")
            continue()
        endif()
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${sourceDir}" NORMALIZE)
        cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${source}" NORMALIZE inTree)
        if(inTree AND EXISTS "${source}")
            cmake_path(RELATIVE_PATH source BASE_DIRECTORY "${PROJECT_SOURCE_DIR}")
            list(APPEND files "${source}")
        endif()
    endforeach()
    set(${outVariable} "${files}" PARENT_SCOPE)
endfunction()

function(orvalen_check_floors)
    set(floor 0)
    foreach(target IN LISTS ARGN)
        _orvalen_floor_files(${target} files)
        foreach(file IN LISTS files)
            set("floor_${file}" ${floor})
            set("library_${file}" ${target})
        endforeach()
        math(EXPR floor "${floor} + 1")
    endforeach()

    set(faults)
    foreach(target IN LISTS ARGN)
        _orvalen_floor_files(${target} files)
        foreach(file IN LISTS files)
            file(STRINGS "${PROJECT_SOURCE_DIR}/${file}" includes REGEX "^#include \"[^\"]+\"")
            foreach(line IN LISTS includes)
                string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
                if(NOT EXISTS "${PROJECT_SOURCE_DIR}/${included}")
                    continue()  # made while building (moc), or not one of ours
                endif()
                if(NOT DEFINED "floor_${included}")
                    list(APPEND faults "${file} includes ${included}, which no library lists")
                elseif(${floor_${included}} GREATER ${floor_${file}})
                    list(APPEND faults
                         "${file} (${library_${file}}) includes ${included} (${library_${included}}), a floor above")
                endif()
            endforeach()
        endforeach()
    endforeach()

    if(faults)
        list(JOIN faults "\n  " text)
        message(FATAL_ERROR "An include points upwards:\n  ${text}")
    endif()
endfunction()
