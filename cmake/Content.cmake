# The authored content lies next to the programs in the layout an install makes: the
# game in bin/, its content in share/quennel/ (engine/core/content_root.h). The build
# tree links share/quennel to the source tree's content, so what is built here runs
# from here with the content being edited.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/share)
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/content ${CMAKE_BINARY_DIR}/share/quennel SYMBOLIC)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION share/quennel)
