# Without the version script the standard library's templates would be exported too, and shared with other modules.
set(exports "${CMAKE_CURRENT_LIST_DIR}/Exports.map")
target_link_options(Kestu PRIVATE "LINKER:--version-script=${exports}" LINKER:--as-needed)
set_target_properties(Kestu PROPERTIES LINK_DEPENDS "${exports}")
if(NOT KESTU_SANITIZERS)
    target_link_options(Kestu PRIVATE LINKER:--no-undefined)
endif()
