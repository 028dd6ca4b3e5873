# Lays out <build>/assets, where the programs look for the shipped files. It is made of links into assets/,
# so an edited file needs no build.
#
# Each language ships only its own files. What a translation lacks comes from English when the game runs:
# a text by its key, a page, a news page or a page's picture by its path.

set(source_assets ${CMAKE_SOURCE_DIR}/assets)
set(staged_assets ${CMAKE_BINARY_DIR}/assets)

file(REMOVE_RECURSE ${staged_assets})
file(MAKE_DIRECTORY ${staged_assets})
file(GLOB entries CONFIGURE_DEPENDS RELATIVE ${source_assets} ${source_assets}/*)
foreach(entry IN LISTS entries)
    file(CREATE_LINK ${source_assets}/${entry} ${staged_assets}/${entry} SYMBOLIC)
endforeach()
