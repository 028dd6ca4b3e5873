find_package(PkgConfig REQUIRED)

# Each call makes the target PkgConfig::<name>.
function(qeld_package name)
    pkg_check_modules(${name} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${ARGN})
endfunction()

qeld_package(fmt fmt)
qeld_package(utf8proc libutf8proc)
qeld_package(sodium libsodium)
qeld_package(sdl sdl2)
qeld_package(gles glesv2)
qeld_package(stb stb)
qeld_package(tinygltf tinygltf)
qeld_package(fonts freetype2 harfbuzz libunibreak)
qeld_package(openal openal)
qeld_package(theora theoradec vorbis ogg)
qeld_package(gtest gmock gtest)
qeld_package(benchmark benchmark)
