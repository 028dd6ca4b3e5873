# Fails the build on an include that points up the layers. The linker alone would miss those of headers.
add_custom_target(check_layers COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/check_layers.py ${CMAKE_SOURCE_DIR}/src)

# qeld_library(<folder> [USES <folder>...] [PACKAGES <package>...])
#
# The library qeld_<folder> of every source under src/<folder>, with "/" written as "_". Packages stay private.
function(qeld_library folder)
    cmake_parse_arguments(ARG "" "" "USES;PACKAGES" ${ARGN})
    string(REPLACE "/" "_" name qeld_${folder})
    list(TRANSFORM ARG_USES REPLACE "/" "_")
    list(TRANSFORM ARG_USES PREPEND qeld_)
    list(TRANSFORM ARG_PACKAGES PREPEND PkgConfig::)

    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    if(NOT sources)
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${ARG_USES})
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_USES} PRIVATE ${ARG_PACKAGES})
    add_dependencies(${name} check_layers)
endfunction()

# qeld_program(<name> <folder of its sources> <library>...)
function(qeld_program name folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    if(sources)
        add_executable(${name} ${sources})
        target_link_libraries(${name} PRIVATE ${ARGN})
    endif()
endfunction()

# qeld_leave_out(<target> <folder>): the sources under <folder>, below the current source folder, are no
# longer <target>'s, for a subfolder built on its own.
function(qeld_leave_out target folder)
    file(GLOB_RECURSE left CONFIGURE_DEPENDS ${folder}/*.cpp)
    get_target_property(sources ${target} SOURCES)
    list(REMOVE_ITEM sources ${left})
    set_target_properties(${target} PROPERTIES SOURCES "${sources}")
endfunction()
