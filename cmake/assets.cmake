# Lays out <build>/assets, where the programs look for the shipped files. It is made of links into assets/,
# so an edited file needs no build.

set(OFFERED_LANGUAGES EN DE FR ES IT JA KO PL PT RU ZH TW)

set(source_assets ${CMAKE_SOURCE_DIR}/assets)
set(staged_assets ${CMAKE_BINARY_DIR}/assets)

# Links every entry of a folder that the target folder does not have yet.
function(qeld_link_entries from to)
    file(MAKE_DIRECTORY ${to})
    file(GLOB entries CONFIGURE_DEPENDS RELATIVE ${from} ${from}/*)
    foreach(entry IN LISTS entries)
        if(NOT EXISTS ${to}/${entry})
            file(CREATE_LINK ${from}/${entry} ${to}/${entry} SYMBOLIC)
        endif()
    endforeach()
endfunction()

file(REMOVE_RECURSE ${staged_assets})

# Pages have no fallback at run time, so a language gets from English whatever it lacks.
foreach(language IN LISTS OFFERED_LANGUAGES)
    qeld_link_entries(${source_assets}/Languages/${language} ${staged_assets}/Languages/${language})
    qeld_link_entries(${source_assets}/Languages/EN ${staged_assets}/Languages/${language})
endforeach()
qeld_link_entries(${source_assets}/Languages ${staged_assets}/Languages)
qeld_link_entries(${source_assets} ${staged_assets})
