# Qt's headers take most of the compile time of each of our files, and nearly every file
# reads the same ones. They are precompiled once per build tree and every C++ target of ours
# reuses one of three headers: QtCore, QtGui and QtWidgets (orvalen_qt_pch) for the targets
# that link the widgets, QtCore and QtGui (orvalen_qtgui_pch) for those that link QtGui
# without them (the end-to-end tests, which drive the program from outside), and QtCore
# (orvalen_qtcore_pch) for the rest (the readers, the content generator).
#
# GCC refuses a precompiled header when a macro it was made with is not defined in the
# file that uses it, so it is made with QtCore's definitions alone, which every target has,
# and Qt's widget headers on its include path. CMake adds -Winvalid-pch, which -Werror makes
# an error: a refused header fails the build instead of silently costing the time again. Clang's
# check is stricter (every definition must match), so a clang tree compiles as before.

function(_orvalen_pch_targets directory outVariable)
    get_property(targets DIRECTORY "${directory}" PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirectories DIRECTORY "${directory}" PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        _orvalen_pch_targets("${subdirectory}" more)
        list(APPEND targets ${more})
    endforeach()
    set(${outVariable} "${targets}" PARENT_SCOPE)
endfunction()

# Whether the target links the Qt module (Qt6::Widgets, Qt6::Gui), itself or through the
# libraries it links. A target may take only the headers of the modules it links: with
# -fsanitize=vptr a file that merely sees a widget class refers to its type information,
# which a program without the widgets library lacks.
function(_orvalen_links target module outVariable)
    set(${outVariable} FALSE PARENT_SCOPE)
    set(pending ${target})
    set(seen)
    while(pending)
        list(POP_FRONT pending current)
        if(current STREQUAL module)
            set(${outVariable} TRUE PARENT_SCOPE)
            return()
        endif()
        if(current IN_LIST seen OR NOT TARGET "${current}")
            continue()
        endif()
        list(APPEND seen ${current})
        get_target_property(type ${current} TYPE)
        set(links)
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(direct ${current} LINK_LIBRARIES)
            if(direct)
                list(APPEND links ${direct})
            endif()
        endif()
        get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
        if(interface)
            list(APPEND links ${interface})
        endif()
        foreach(link IN LISTS links)
            if(NOT link MATCHES "^\\$<" AND NOT link IN_LIST seen)
                list(APPEND pending ${link})
            endif()
        endforeach()
    endwhile()
endfunction()

# A precompiled header of the Qt modules given (Core first), made with QtCore's definitions.
function(_orvalen_qt_pch name)
    add_library(${name} STATIC "${PROJECT_SOURCE_DIR}/cmake/PrecompiledQt.cpp")
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
    target_link_libraries(${name} PRIVATE Qt6::Core)
    set(headers)
    foreach(module IN LISTS ARGN)
        list(APPEND headers <Qt${module}>)
        if(NOT module STREQUAL "Core")
            target_include_directories(${name} SYSTEM PRIVATE
                $<TARGET_PROPERTY:Qt6::${module},INTERFACE_INCLUDE_DIRECTORIES>)
        endif()
    endforeach()
    target_precompile_headers(${name} PRIVATE ${headers})
endfunction()

# Loading a precompiled header costs about a second of each file compiled with it, and
# AUTOMOC's file for the QObject classes of a target's headers is empty in most of our
# targets: the programs and benchmarks declare theirs in their .cpp files and include the moc
# output there (the tests have no AUTOMOC, see tests/CMakeLists.txt). Such a target compiles
# that file without the header, in no time. A target with a header next to one of its
# sources that declares a QObject class keeps the header for it; were the guess ever wrong,
# the file would still compile, only slower.
function(_orvalen_compile_empty_mocs_without_pch target)
    get_target_property(automoc ${target} AUTOMOC)
    if(NOT automoc)
        return()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(sourceDir ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
        if(source MATCHES "^\\$<")
            continue()
        endif()
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${sourceDir}")
        cmake_path(REPLACE_EXTENSION source LAST_ONLY ".h" OUTPUT_VARIABLE header)
        if(EXISTS "${header}")
            file(STRINGS "${header}" declarations REGEX "Q_OBJECT|Q_GADGET")
            if(declarations)
                return()
            endif()
        endif()
    endforeach()
    get_target_property(binaryDir ${target} BINARY_DIR)
    set_source_files_properties("${binaryDir}/${target}_autogen/mocs_compilation.cpp"
        TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# Every library and executable of the tree reuses the header of the widest Qt module it
# links.
function(orvalen_precompile_qt)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        return()
    endif()
    _orvalen_qt_pch(orvalen_qt_pch Core Gui Widgets)
    _orvalen_qt_pch(orvalen_qtgui_pch Core Gui)
    _orvalen_qt_pch(orvalen_qtcore_pch Core)

    _orvalen_pch_targets("${PROJECT_SOURCE_DIR}" targets)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(target MATCHES "^orvalen_qt(gui|core)?_pch$" OR
           NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
            continue()
        endif()
        _orvalen_links(${target} Qt6::Widgets linksWidgets)
        _orvalen_links(${target} Qt6::Gui linksGui)
        _orvalen_links(${target} Qt6::Core linksCore)
        _orvalen_compile_empty_mocs_without_pch(${target})
        if(linksWidgets)
            target_precompile_headers(${target} REUSE_FROM orvalen_qt_pch)
        elseif(linksGui)
            target_precompile_headers(${target} REUSE_FROM orvalen_qtgui_pch)
        elseif(linksCore)
            target_precompile_headers(${target} REUSE_FROM orvalen_qtcore_pch)
        endif()
    endforeach()
endfunction()
