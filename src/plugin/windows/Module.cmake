enable_language(RC)
configure_file("${CMAKE_CURRENT_LIST_DIR}/Version.rc.in" Version.rc @ONLY)
target_sources(Kestu PRIVATE "${CMAKE_CURRENT_LIST_DIR}/Exports.def" "${CMAKE_CURRENT_BINARY_DIR}/Version.rc")
target_link_options(Kestu PRIVATE $<$<CONFIG:Release>:-s>)
