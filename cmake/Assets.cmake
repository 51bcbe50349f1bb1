# Lays out share/emberwand beside bin/, where the programs look for it: the assets, and the music bundle rendered
# from the scores.
set(share ${PROJECT_BINARY_DIR}/share/emberwand)
file(MAKE_DIRECTORY ${share}/bundles ${PROJECT_BINARY_DIR}/music)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/assets ${share}/assets SYMBOLIC)

add_custom_target(assets ALL)
