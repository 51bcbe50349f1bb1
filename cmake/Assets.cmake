# Lays out share/emberwand beside bin/, where the programs look for it: the assets, and the music bundle rendered
# from the scores.
set(share ${PROJECT_BINARY_DIR}/share/emberwand)
file(MAKE_DIRECTORY ${share}/bundles ${PROJECT_BINARY_DIR}/music)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/assets ${share}/assets SYMBOLIC)

set(scores ${PROJECT_SOURCE_DIR}/assets/music)
set(clips "")
foreach(name stage1 stage2 stage3 stage4 stage5 stage6 stage7 boss)
  set(clip ${PROJECT_BINARY_DIR}/music/${name}.ogg)
  list(APPEND clips ${clip})
  add_custom_command(
    OUTPUT ${clip}
    COMMAND ${scores}/render ${scores}/${name}.abc ${clip}
    DEPENDS ${scores}/render ${scores}/${name}.abc
    COMMENT "Playing the score ${name}.abc")
endforeach()

list(JOIN clips "," files)
add_custom_command(
  OUTPUT ${share}/bundles/music_134.zip ${share}/bundles/versionTable.csv
  COMMAND ${CMAKE_COMMAND} -DNAME=music_134 -DFILES=${files} -P ${PROJECT_SOURCE_DIR}/cmake/PackBundle.cmake
  WORKING_DIRECTORY ${share}/bundles
  DEPENDS ${clips} ${PROJECT_SOURCE_DIR}/cmake/PackBundle.cmake
  COMMENT "Packing the music bundle"
  VERBATIM)

add_custom_target(assets ALL DEPENDS ${share}/bundles/versionTable.csv)
