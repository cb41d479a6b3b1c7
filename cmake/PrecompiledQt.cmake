# Qt's headers take most of the compile time of each of our files, and nearly every file
# reads the same ones. They are precompiled once per build tree (orvalen_qt_pch) and every
# C++ target of ours reuses that header.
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

# Whether the target links Qt's widgets, itself or through the libraries it links. Only those
# may take the widget headers: with -fsanitize=vptr a file that merely sees a widget class
# refers to its type information, which a program without the widgets library lacks.
function(_orvalen_links_widgets target outVariable)
    set(${outVariable} FALSE PARENT_SCOPE)
    set(pending ${target})
    set(seen)
    while(pending)
        list(POP_FRONT pending current)
        if(current STREQUAL "Qt6::Widgets")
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

# Every library and executable of the tree that links Qt's widgets reuses the precompiled
# Qt headers; the others (the readers, the content generator, the end-to-end tests, which
# drive the program from outside) compile as before.
function(orvalen_precompile_qt)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        return()
    endif()
    add_library(orvalen_qt_pch STATIC "${PROJECT_SOURCE_DIR}/cmake/PrecompiledQt.cpp")
    target_link_libraries(orvalen_qt_pch PRIVATE Qt6::Core)
    target_include_directories(orvalen_qt_pch SYSTEM PRIVATE
        $<TARGET_PROPERTY:Qt6::Gui,INTERFACE_INCLUDE_DIRECTORIES>
        $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
    target_precompile_headers(orvalen_qt_pch PRIVATE <QtCore> <QtGui> <QtWidgets>)

    _orvalen_pch_targets("${PROJECT_SOURCE_DIR}" targets)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(target STREQUAL "orvalen_qt_pch" OR NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
            continue()
        endif()
        _orvalen_links_widgets(${target} linksWidgets)
        if(linksWidgets)
            target_precompile_headers(${target} REUSE_FROM orvalen_qt_pch)
        endif()
    endforeach()
endfunction()
