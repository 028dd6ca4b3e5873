# Precompiles the outside headers once per machine and set of flags.
#
# CMake's own support writes the checkout's path into the precompiled file, and then no two checkouts share
# a ccache entry. This one lies in the user's cache folder, under a hash of all that it depends on.

separate_arguments(pch_flags UNIX_COMMAND "${CMAKE_CXX_FLAGS} -std=c++20")
list(APPEND pch_flags ${QELD_LANGUAGE_FLAGS})
set(pch_source ${CMAKE_CURRENT_LIST_DIR}/precompiled_header.h)

execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${pch_flags} -x c++ -E -P ${pch_source}
    OUTPUT_VARIABLE pch_text COMMAND_ERROR_IS_FATAL ANY)
string(SHA1 pch_key "${CMAKE_CXX_COMPILER_VERSION} ${pch_flags} ${pch_text}")

if(DEFINED ENV{XDG_CACHE_HOME})
    set(pch_folder $ENV{XDG_CACHE_HOME}/qeld-build/${pch_key})
elseif(DEFINED ENV{HOME})
    set(pch_folder $ENV{HOME}/.cache/qeld-build/${pch_key})
else()
    set(pch_folder ${CMAKE_BINARY_DIR}/${pch_key})
endif()

file(LOCK ${pch_folder} DIRECTORY)
if(NOT EXISTS ${pch_folder}/common.pch)
    file(COPY_FILE ${pch_source} ${pch_folder}/common.h)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${pch_flags} -Xclang -fno-pch-timestamp
        -fpch-instantiate-templates -x c++-header ${pch_folder}/common.h -o ${pch_folder}/common.pch
        COMMAND_ERROR_IS_FATAL ANY)
endif()
file(LOCK ${pch_folder} DIRECTORY RELEASE)

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${pch_source} ${pch_folder}/common.pch)
add_compile_options("SHELL:-include-pch ${pch_folder}/common.pch")
