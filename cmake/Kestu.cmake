# The kinds of target that the project is made of. Each takes its sources from the folder that calls it.

# Sets <result> to the sources below <folder>, less the peer tests and those written for another system.
function(kestu_find_sources result folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE "${folder}" "${folder}/*.cpp")
    set(foreign linux windows peers)
    list(REMOVE_ITEM foreign ${KESTU_SYSTEM})
    list(JOIN foreign "|" foreign)
    list(FILTER sources EXCLUDE REGEX "(^|/)(${foreign})/")
    list(TRANSFORM sources PREPEND "${folder}/")
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# kestu_add_library(<name> [STANDS_ON <folder>...] [EXCLUDE <source>...])
#
# Makes the calling folder the library kestu_<name>. Its include path holds a link to this one folder and not src/
# itself, so a header of a floor that it does not stand on cannot be found.
function(kestu_add_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "STANDS_ON;EXCLUDE")
    kestu_find_sources(sources "${CMAKE_CURRENT_SOURCE_DIR}")
    list(TRANSFORM arg_EXCLUDE PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/")
    list(REMOVE_ITEM sources ${arg_EXCLUDE})
    add_library(kestu_${name} STATIC ${sources})

    set(includes "${PROJECT_BINARY_DIR}/include/${name}")
    file(MAKE_DIRECTORY "${includes}")
    file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${includes}/${name}" SYMBOLIC)
    target_include_directories(kestu_${name} PUBLIC "${includes}")

    list(TRANSFORM arg_STANDS_ON PREPEND kestu_)
    target_link_libraries(kestu_${name} PUBLIC ${arg_STANDS_ON})
endfunction()

function(kestu_add_test_program target folder)
    kestu_find_sources(sources "${folder}")
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE kestu_test_support GTest::gmock_main ${ARGN})
    # Optimising a test takes far longer than running it.
    target_compile_options(${target} PRIVATE -O0 $<$<BOOL:${WIN32}>:-Wa,-mbig-obj>)
    if(CMAKE_CROSSCOMPILING)
        # Starting a process under Wine takes longer than most tests do.
        add_test(NAME ${target} COMMAND ${target} --gtest_brief=1)
        set_tests_properties(${target} PROPERTIES RESOURCE_LOCK wine TIMEOUT 900)
    else()
        gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
    endif()
endfunction()

# kestu_add_tests(<name> <library>...)
#
# Makes the program <name>_tests from the calling folder.
function(kestu_add_tests name)
    kestu_add_test_program(${name}_tests "${CMAKE_CURRENT_SOURCE_DIR}" ${ARGN})
endfunction()

# kestu_add_peer_tests(<name> <library>...)
#
# Makes the program <name>_peer_tests from the calling folder's "peers". Call it only under KESTU_PEER_TESTS.
function(kestu_add_peer_tests name)
    kestu_add_test_program(${name}_peer_tests "${CMAKE_CURRENT_SOURCE_DIR}/peers" ${ARGN})
endfunction()

# kestu_add_fuzzer(<Name> <library>...)
#
# Makes the program fuzz_<Name> from <Name>Fuzzer.cpp. Without libFuzzer it replays cases/<Name> as a test.
function(kestu_add_fuzzer name)
    add_executable(fuzz_${name} ${name}Fuzzer.cpp)
    target_link_libraries(fuzz_${name} PRIVATE kestu_test_support ${ARGN})
    if(KESTU_FUZZERS)
        target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    else()
        target_link_libraries(fuzz_${name} PRIVATE kestu_fuzz_replay)
        add_test(NAME KeptFuzzCases.${name} COMMAND fuzz_${name} "${CMAKE_CURRENT_SOURCE_DIR}/cases/${name}")
    endif()
endfunction()
