set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# Seeded runs must give the same doubles on every machine, hence no fused multiply-add.
set(QELD_LANGUAGE_FLAGS -ffp-contract=off -pthread -DGLM_FORCE_CTOR_INIT -DGLM_ENABLE_EXPERIMENTAL)
# Deprecations are off because the std::stable_sort of libstdc++ 12 trips over one of its own.
add_compile_options(${QELD_LANGUAGE_FLAGS} -fdebug-compilation-dir=.
    -Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-missing-designated-field-initializers
    -Wno-deprecated-declarations)
add_link_options(-fuse-ld=lld -pthread)

# Paths are hashed relative to the checkout, so that every checkout shares one cache.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_INODECACHE=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()
