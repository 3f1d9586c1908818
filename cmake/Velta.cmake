# Helpers shared by every folder of the tree.
#
# Each folder that holds code has its own CMakeLists.txt; a parent folder
# adds every child folder that has one, so a new layer or subsystem never
# edits a shared file.

# Adds every direct child folder of the current source folder that holds a
# CMakeLists.txt, in name order.
function(velta_add_subdirectories)
    file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS
         RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
    list(SORT children)
    foreach(child IN LISTS children)
        if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child}
           AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
            add_subdirectory(${child})
        endif()
    endforeach()
endfunction()

# --- precompiled headers -----------------------------------------------------
# The standard headers most sources include make up nine tenths of what a
# source's compiler reads. They are precompiled once for all the libraries
# (velta_pch_library), once with GoogleTest's for the test programs
# (velta_pch_programs) and once with Google Benchmark's for the benchmarks; each target reuses its host's
# header, so the host's compile options must stay those of its users.
set(VELTA_PCH_STD_HEADERS
    <algorithm> <array> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <deque>
    <filesystem> <fstream> <functional> <initializer_list> <limits> <map> <memory> <mutex>
    <optional> <set> <sstream> <stdexcept> <string> <string_view> <thread> <tuple> <type_traits>
    <unordered_map> <utility> <variant> <vector>)

# The compiler cache hashes a small checksum file beside a precompiled header
# instead of the header itself (whose bytes differ at every build): it names
# what the header was made of, so every checkout with the same compiler,
# options and list reuses the same cached objects.
function(velta_write_pch_checksum host)
    set(config "${CMAKE_BUILD_TYPE}")
    string(TOUPPER "${config}" config_upper)
    get_target_property(headers ${host} PRECOMPILE_HEADERS)
    get_directory_property(options COMPILE_OPTIONS)
    string(SHA256 checksum
        "${CMAKE_CXX_COMPILER};${CMAKE_CXX_COMPILER_VERSION};${config};${CMAKE_CXX_FLAGS};${CMAKE_CXX_FLAGS_${config_upper}};${options};${headers};${ARGN}")
    file(WRITE ${CMAKE_BINARY_DIR}/CMakeFiles/${host}.dir/cmake_pch.hxx.gch.sum "${checksum}\n")
endfunction()

function(velta_add_pch_library_host)
    if(NOT VELTA_PCH)
        return()
    endif()
    add_library(velta_pch_library STATIC ${CMAKE_SOURCE_DIR}/cmake/pch/Biblioteca.cpp)
    target_precompile_headers(velta_pch_library PRIVATE ${VELTA_PCH_STD_HEADERS})
    velta_write_pch_checksum(velta_pch_library)
endfunction()

function(velta_add_pch_program_host)
    if(NOT VELTA_PCH)
        return()
    endif()
    add_executable(velta_pch_programs ${CMAKE_SOURCE_DIR}/cmake/pch/Programas.cpp)
    target_link_libraries(velta_pch_programs PRIVATE GTest::gmock GTest::gtest)
    if(VELTA_UNITY_TESTS AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(velta_pch_programs PRIVATE -Wno-subobject-linkage)
    endif()
    target_precompile_headers(velta_pch_programs PRIVATE ${VELTA_PCH_STD_HEADERS}
                              <gmock/gmock.h> <gtest/gtest.h>)
    find_file(VELTA_GTEST_HEADER gtest/gtest.h REQUIRED)
    file(SHA256 ${VELTA_GTEST_HEADER} gtest_checksum)
    velta_write_pch_checksum(velta_pch_programs ${gtest_checksum} ${VELTA_UNITY_TESTS})
endfunction()

# The benchmark programs' own: the standard headers and Google Benchmark's.
function(velta_add_pch_benchmark_host)
    if(NOT VELTA_PCH)
        return()
    endif()
    add_executable(velta_pch_benchmarks ${CMAKE_SOURCE_DIR}/cmake/pch/Programas.cpp)
    target_link_libraries(velta_pch_benchmarks PRIVATE benchmark::benchmark)
    target_precompile_headers(velta_pch_benchmarks PRIVATE ${VELTA_PCH_STD_HEADERS}
                              <benchmark/benchmark.h>)
    find_file(VELTA_BENCHMARK_HEADER benchmark/benchmark.h REQUIRED)
    file(SHA256 ${VELTA_BENCHMARK_HEADER} benchmark_checksum)
    velta_write_pch_checksum(velta_pch_benchmarks ${benchmark_checksum})
endfunction()

# Target `name` reads its host's precompiled header. A program that uses Qt
# is compiled as position-independent code for a library (Qt asks it of its
# users), which the programs' header (made for executables) does not match:
# it parses the standard headers itself.
function(velta_use_pch name host)
    if(NOT VELTA_PCH OR NOT TARGET ${host})
        return()
    endif()
    if(NOT host STREQUAL "velta_pch_library" AND "${ARGN}" MATCHES "Qt6::|velta_ui_qt")
        return()
    endif()
    target_precompile_headers(${name} REUSE_FROM ${host})
    # GCC 12 does not obey the `#pragma GCC diagnostic` lines of a precompiled
    # header. libstdc++ turns -Wstringop-overflow, -Wstringop-overread and
    # -Warray-bounds off around its character copies (bits/char_traits.h),
    # whose lengths its string routines have already bounded: parsed as text,
    # the header keeps them off; precompiled, an optimised `"text" +
    # std::string`, a string moved or a record with strings pushed into a
    # vector is reported as a copy of up to 2^64 bytes, or of more than a
    # short string holds. So the readers of the header leave those three out
    # where that release optimises (warning options do not change the header,
    # which stays the one its host made).
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(${name} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-Wno-stringop-overflow>
                                               $<$<NOT:$<CONFIG:Debug>>:-Wno-stringop-overread>
                                               $<$<NOT:$<CONFIG:Debug>>:-Wno-array-bounds>)
    endif()
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/UnityGroups.cmake)

# velta_add_library(<name> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# A static library of the system (one per layer or subsystem). It is linked
# whole into libvelta.so and can be linked by tests and benchmarks.
# Sources include each other as "platform/rtl/Variant.h" (root: src/).
function(velta_add_library name)
    cmake_parse_arguments(A "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
    add_library(${name} STATIC ${A_SOURCES})
    velta_group_library_sources(${name} ${A_SOURCES})
    target_include_directories(${name} PUBLIC ${VELTA_SOURCE_ROOT})
    target_link_libraries(${name} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
    velta_use_pch(${name} velta_pch_library)
    set_property(GLOBAL APPEND PROPERTY VELTA_LIBRARIES ${name})
endfunction()

# velta_add_test(<name> SOURCES ... [DEPS ...])
# A GoogleTest executable; each test case becomes one CTest test.
# FIXTURES: CTest fixtures that the program's tests need (a private
# PostgreSQL cluster, velta_pg_cluster), set up before they run.
# The engine of the test databases: "" (the embedded file, the default) or
# "postgresql" (taken from the environment's VELTA_TEST_ENGINE at configure).
if(DEFINED ENV{VELTA_TEST_ENGINE})
    set(VELTA_TEST_ENGINE "$ENV{VELTA_TEST_ENGINE}" CACHE STRING
        "Engine of the test databases (postgresql: the run's private cluster)" FORCE)
else()
    set(VELTA_TEST_ENGINE "" CACHE STRING
        "Engine of the test databases (postgresql: the run's private cluster)")
endif()

function(velta_add_test name)
    cmake_parse_arguments(A "" "" "SOURCES;DEPS;FIXTURES" ${ARGN})
    add_executable(${name} ${A_SOURCES})
    # Test sources are compiled in batches: most of their cost is parsing the same
    # GoogleTest and fixture headers, so names private to one test source must be
    # unique within its test program.
    set_target_properties(${name} PROPERTIES UNITY_BUILD ${VELTA_UNITY_TESTS}
                                             UNITY_BUILD_BATCH_SIZE ${VELTA_UNITY_BATCH})
    # In a batch every source is an included file, so GCC takes the fixtures of
    # an anonymous namespace for types of a header.
    if(VELTA_UNITY_TESTS AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
    endif()
    target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gmock GTest::gtest_main)
    velta_use_pch(${name} velta_pch_programs ${A_DEPS})
    target_compile_definitions(${name} PRIVATE
        VELTA_DATA_DIR="${VELTA_DATA_DIR}"
        VELTA_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
        VELTA_BINARY_DIR="${CMAKE_BINARY_DIR}"
        VELTA_SCHEMA_TEMPLATE="${VELTA_SCHEMA_TEMPLATE}")
    # Every test database is a copy of the schema template; a demo database
    # of the tests' login a copy of the demo template.
    add_dependencies(${name} velta_schema_template velta_demo_template)
    set(fixtures)
    # With VELTA_TEST_ENGINE=postgresql every test database is on the run's
    # private cluster, which the fixture starts.
    if(VELTA_TEST_ENGINE STREQUAL "postgresql" AND NOT "velta_pg_cluster" IN_LIST A_FIXTURES)
        list(APPEND A_FIXTURES velta_pg_cluster)
    endif()
    if(A_FIXTURES)
        set(fixtures FIXTURES_REQUIRED "${A_FIXTURES}")
    endif()
    # No test reaches the real desktop: the opener on the path first is one
    # that shows nothing (a test may put its own before it).
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        PROPERTIES TIMEOUT 300 ${fixtures}
        ENVIRONMENT_MODIFICATION "PATH=path_list_prepend:${CMAKE_SOURCE_DIR}/tests/support/desktop")
endfunction()

# velta_add_benchmark(<name> SOURCES ... [DEPS ...])
function(velta_add_benchmark name)
    cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${A_SOURCES})
    target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark benchmark::benchmark_main)
    velta_use_pch(${name} velta_pch_benchmarks ${A_DEPS})
    target_compile_definitions(${name} PRIVATE VELTA_SCHEMA_TEMPLATE="${VELTA_SCHEMA_TEMPLATE}")
    add_dependencies(${name} velta_schema_template)
endfunction()

# Links every library registered by velta_add_library whole into the shared
# library target `velta` (libvelta.so). Only the names listed in
# cmake/libvelta.map leave the library (VELTA_EXPORT routines with C linkage).
function(velta_link_shared_library)
    if(NOT TARGET velta)
        return()
    endif()
    get_property(libs GLOBAL PROPERTY VELTA_LIBRARIES)
    set(archives "")
    foreach(lib IN LISTS libs)
        list(APPEND archives $<TARGET_FILE:${lib}>)
    endforeach()
    add_dependencies(velta ${libs})
    target_link_libraries(velta PRIVATE
        -Wl,--whole-archive ${archives} -Wl,--no-whole-archive ${libs}
        -Wl,--no-undefined -Wl,--version-script=${PROJECT_SOURCE_DIR}/cmake/libvelta.map)
    set_property(TARGET velta APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/libvelta.map)
endfunction()

# The programs of the stand-in services (every executable and shared library
# under src/peers), for the run target and the installation.
function(velta_peer_programs out)
    set(programs)
    file(GLOB folders LIST_DIRECTORIES true ${VELTA_SOURCE_ROOT}/peers/*)
    foreach(folder IN LISTS folders)
        if(NOT EXISTS ${folder}/CMakeLists.txt)
            continue()
        endif()
        get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target IN LISTS targets)
            get_target_property(type ${target} TYPE)
            if(type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY)$")
                list(APPEND programs ${target})
            endif()
        endforeach()
    endforeach()
    set(${out} ${programs} PARENT_SCOPE)
endfunction()

# velta_run: what scripts/run starts and nothing more (no test, no
# benchmark): the library, the host program, the database template and the
# stand-in services.
function(velta_add_run_target)
    velta_peer_programs(peers)
    add_custom_target(velta_run)
    add_dependencies(velta_run velta velta-host velta_schema_template ${peers})
endfunction()

# --- where the installed programs find their data ------------------------------
# `cmake --install build --prefix DIR` puts the library in DIR/lib, velta-host
# and the stand-in services in DIR/bin and the published fiscal schemas in
# DIR/share/velta/fiscal/schemas. The programs find the schemas from where
# they themselves lie (the library from its own file, a program from its
# own), through the relative paths below; the build tree holds the same
# folder, build/share/velta/fiscal/schemas (a link to data/fiscal/schemas), so
# that what is built finds it the same way before it is installed.
include(GNUInstallDirs)
set(VELTA_INSTALL_SCHEMAS_DIR ${CMAKE_INSTALL_DATADIR}/velta/fiscal/schemas)
file(RELATIVE_PATH VELTA_LIBDIR_TO_SCHEMAS ${CMAKE_INSTALL_FULL_LIBDIR}
     ${CMAKE_INSTALL_PREFIX}/${VELTA_INSTALL_SCHEMAS_DIR})
file(RELATIVE_PATH VELTA_BINDIR_TO_SCHEMAS ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${VELTA_INSTALL_SCHEMAS_DIR})
file(RELATIVE_PATH VELTA_BINDIR_TO_LIBDIR ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
set(VELTA_BUILD_SCHEMAS_DIR ${CMAKE_BINARY_DIR}/share/velta/fiscal/schemas)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/share/velta/fiscal)
file(CREATE_LINK ${VELTA_DATA_DIR}/fiscal/schemas ${VELTA_BUILD_SCHEMAS_DIR} SYMBOLIC)

function(velta_add_install_rules)
    velta_peer_programs(peers)
    set(programs)
    set(plugins)
    foreach(target IN LISTS peers)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "EXECUTABLE")
            list(APPEND programs ${target})
        else()
            list(APPEND plugins ${target})
        endif()
    endforeach()
    install(TARGETS velta LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
    install(TARGETS velta-host ${programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    if(plugins)
        install(TARGETS ${plugins} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/velta)
    endif()
    install(DIRECTORY ${VELTA_DATA_DIR}/fiscal/schemas/ DESTINATION ${VELTA_INSTALL_SCHEMAS_DIR})
endfunction()
