# How every source file is compiled, whatever its folder.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")

# The name of the folders that hold this system's sources.
if(WIN32)
    set(KESTU_SYSTEM windows)
else()
    set(KESTU_SYSTEM linux)
endif()

add_compile_options(-Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Werror -Wno-missing-field-initializers)

# A project must sound the same everywhere: no fused operations, no extended precision.
add_compile_options(-ffp-contract=off)
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    add_compile_options(-msse2 -mfpmath=sse)
    # 32-bit hosts, and Windows when it calls back, align the stack to 4 bytes only. SSE needs 16.
    add_compile_options(-mincoming-stack-boundary=2 -mstackrealign)
endif()

if(CMAKE_CXX_COMPILER_ID STREQUAL GNU)
    # GCC 12 raises these inside the standard library's own strings and vectors once it has inlined them.
    add_compile_options(-Wno-restrict -Wno-stringop-overflow -Wno-stringop-overread -Wno-array-bounds
                        -Wno-maybe-uninitialized)
    # Only a local that hides another local is a fault; a constructor's parameter may share a field's name.
    add_compile_options(-Wshadow=local)
    if(NOT WIN32)
        # A module with "unique" symbols can never be unloaded.
        add_compile_options(-fno-gnu-unique)
    endif()
endif()

if(KESTU_SANITIZERS)
    add_compile_options(-fsanitize=${KESTU_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${KESTU_SANITIZERS})
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
endif()
if(KESTU_FUZZERS)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
