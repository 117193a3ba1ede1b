find_package(PkgConfig REQUIRED)
pkg_check_modules(RtAudio REQUIRED IMPORTED_TARGET rtaudio)
target_link_libraries(kestu_host PRIVATE PkgConfig::RtAudio ${CMAKE_DL_LIBS})
