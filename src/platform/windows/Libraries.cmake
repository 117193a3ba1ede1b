target_link_libraries(kestu_platform PRIVATE version)

# The cross-compiler is shown Boost's folder alone: the rest of /usr/include is for Linux.
set(boost_only "${PROJECT_BINARY_DIR}/include/boost-only")
file(MAKE_DIRECTORY "${boost_only}")
file(CREATE_LINK /usr/include/boost "${boost_only}/boost" SYMBOLIC)
target_include_directories(kestu_platform SYSTEM PRIVATE "${boost_only}")

target_compile_definitions(kestu_platform PUBLIC UNICODE NOMINMAX)
# oleacc comes last: its import library has useless namesakes of identifiers in uuid.
target_link_libraries(kestu_platform PUBLIC comdlg32 gdi32 gdiplus ole32 oleaut32 shell32 shlwapi uuid oleacc)
