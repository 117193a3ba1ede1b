# The toolchain for both Windows builds. KESTU_PROCESSOR is i686 or x86_64.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KESTU_PROCESSOR)

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${KESTU_PROCESSOR})
set(CMAKE_CXX_COMPILER ${KESTU_PROCESSOR}-w64-mingw32-g++-posix)
set(CMAKE_C_COMPILER ${KESTU_PROCESSOR}-w64-mingw32-gcc-posix)
set(CMAKE_RC_COMPILER ${KESTU_PROCESSOR}-w64-mingw32-windres)
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../scripts/wine")

# What is built needs no library but those that Windows ships.
foreach(kind EXE SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS_INIT -static)
endforeach()
