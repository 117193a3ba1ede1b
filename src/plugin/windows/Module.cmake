enable_language(RC)
configure_file("${CMAKE_CURRENT_LIST_DIR}/Version.rc.in" Version.rc @ONLY)
target_sources(Kestu PRIVATE "${CMAKE_CURRENT_LIST_DIR}/Exports.def" "${CMAKE_CURRENT_BINARY_DIR}/Version.rc")
target_link_options(Kestu PRIVATE $<$<CONFIG:Release>:-s>)
# The 32-bit module finds its unwind tables by their section's name, which must stand in the section's header.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    target_link_options(Kestu PRIVATE LINKER:--disable-long-section-names)
endif()
