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

# velta_add_library(<name> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# A static library of the system (one per layer or subsystem). It is linked
# whole into libvelta.so and can be linked by tests and benchmarks.
# Sources include each other as "platform/rtl/Variant.h" (root: src/).
function(velta_add_library name)
    cmake_parse_arguments(A "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
    add_library(${name} STATIC ${A_SOURCES})
    target_include_directories(${name} PUBLIC ${VELTA_SOURCE_ROOT})
    target_link_libraries(${name} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
    set_property(GLOBAL APPEND PROPERTY VELTA_LIBRARIES ${name})
endfunction()

# velta_add_test(<name> SOURCES ... [DEPS ...])
# A GoogleTest executable; each test case becomes one CTest test.
function(velta_add_test name)
    cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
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
    target_compile_definitions(${name} PRIVATE
        VELTA_SHARED_DIR="${VELTA_SHARED_DIR}"
        VELTA_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
        VELTA_BINARY_DIR="${CMAKE_BINARY_DIR}"
        VELTA_SCHEMA_TEMPLATE="${VELTA_SCHEMA_TEMPLATE}")
    # Every test database is a copy of the schema template.
    add_dependencies(${name} velta_schema_template)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        PROPERTIES TIMEOUT 300)
endfunction()

# velta_add_benchmark(<name> SOURCES ... [DEPS ...])
function(velta_add_benchmark name)
    cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${A_SOURCES})
    target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark benchmark::benchmark_main)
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
