# One static library per source folder: every .cpp of the folder belongs to it, so adding a
# class never means editing a build file.
function(pellmark_library name dir)
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    if(ARGN)
        target_link_libraries(${name} PUBLIC ${ARGN})
    endif()
endfunction()

# One GoogleTest executable per test folder; each test case becomes its own CTest entry so
# `ctest -j` spreads them over every core. tests/TestMain.cpp sets up each test process.
# XSERVER marks a suite whose tests start their own X server: those never run side by side,
# and run twice, bare (label "display") and under a window manager that places and decorates
# windows its own way (label "display-openbox", names ending in "/openbox"). The tests that
# MANAGED names (a GoogleTest filter) also run under the tiling i3, under icewm with its
# taskbar and under fluxbox with its toolbar (labels "display-i3", "display-icewm" and
# "display-fluxbox").
function(pellmark_tests name dir)
    cmake_parse_arguments(arg "XSERVER" "MANAGED" "" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${arg_UNPARSED_ARGUMENTS} pellmark_test_main GTest::gmock)
    if(arg_XSERVER)
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                             PROPERTIES RESOURCE_LOCK xserver LABELS display)
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_SUFFIX /openbox
                             PROPERTIES RESOURCE_LOCK xserver LABELS display-openbox
                             ENVIRONMENT PELLMARK_TEST_WINDOW_MANAGER=openbox)
        if(arg_MANAGED)
            foreach(manager i3 icewm fluxbox)
                gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_SUFFIX /${manager}
                                     TEST_FILTER ${arg_MANAGED}
                                     PROPERTIES RESOURCE_LOCK xserver LABELS display-${manager}
                                     ENVIRONMENT PELLMARK_TEST_WINDOW_MANAGER=${manager})
            endforeach()
        endif()
    else()
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
    endif()
endfunction()

# Benchmarks are built only on request (./dev bench), never by the test build.
function(pellmark_benchmark name)
    add_executable(${name} EXCLUDE_FROM_ALL ${ARGN})
    target_link_libraries(${name} PRIVATE benchmark::benchmark)
    add_dependencies(benchmarks ${name})
endfunction()
