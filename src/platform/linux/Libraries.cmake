find_package(PkgConfig REQUIRED)
pkg_check_modules(SystemLibraries REQUIRED IMPORTED_TARGET libpcre2-8 expat cairo-ft fontconfig
                  fribidi harfbuzz
                  xcb xcb-randr xcb-xkb xkbcommon xkbcommon-x11)
target_link_libraries(kestu_platform PRIVATE PkgConfig::SystemLibraries ${CMAKE_DL_LIBS})
