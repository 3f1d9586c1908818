# Library sources are compiled in groups: one translation unit includes the
# sources of a group, so the standard and project headers are read once per
# group instead of once per source (about 40 % of a cold build's compile
# time).
#
# Sources that open the same namespaces with using-directives are grouped
# together (a directive reaches every later source of a unit); among them a
# source's group follows from its own path only (a hash of it modulo the
# group count), so a new source joins one group and leaves the others as
# they were. The group count is a power of two near groups of eight sources:
# it changes only when such a set of sources doubles or halves. A source
# that defines macros keeps its own unit.
#
# In a group the sources share one translation unit: names private to a
# source (its anonymous namespace, its static functions) must not be
# defined by another source of its group, or the compiler refuses the
# second one, or, worse, a call picks the other source's overload. The
# test UnityGroups.PrivateNamesAreUniqueInEachGroup reads every group and
# names such pairs; rename the newer source's function, or list the source in
# cmake/unity-solo.txt, which compiles it alone.

file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/unity-solo.txt VELTA_UNITY_SOLO REGEX "^[^#]")

function(velta_group_library_sources name)
    # Sources are grouped apart by the namespaces they open with
    # using-directives (a directive reaches every later source of a unit) and
    # a source that defines macros keeps its own unit.
    set(partitions "")
    foreach(source IN LISTS ARGN)
        get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
        file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${path}")
        string(FIND "${path}" "${CMAKE_BINARY_DIR}/" in_build)
        if(relative MATCHES "^\\.\\." OR in_build EQUAL 0 OR relative IN_LIST VELTA_UNITY_SOLO
           OR NOT relative MATCHES "\\.cpp$")
            continue()  # generated sources and the solo ones keep their own unit
        endif()
        file(STRINGS "${path}" directives REGEX "^(using namespace [A-Za-z_:]+;|#define )")
        if(directives MATCHES "#define ")
            continue()
        endif()
        list(SORT directives)
        string(MD5 signature "${directives}")
        string(SUBSTRING "${signature}" 0 4 signature)
        list(APPEND partitions "${signature}")
        list(APPEND "members_${signature}" "${relative}")
    endforeach()
    list(REMOVE_DUPLICATES partitions)
    # The groups are written down in every build (unity-groups/<library>.txt)
    # so that the test of private names reads them whether or not this build
    # compiles in groups.
    set(listing "")
    foreach(signature IN LISTS partitions)
        list(LENGTH "members_${signature}" count)
        set(groups 1)
        math(EXPR limit "${count} / 8")
        while(groups LESS limit)
            math(EXPR groups "${groups} * 2")
        endwhile()
        foreach(relative IN LISTS "members_${signature}")
            string(MD5 hash "${relative}")
            string(SUBSTRING "${hash}" 0 6 prefix)
            math(EXPR group "0x${prefix} % ${groups}")
            set(group "${name}_${signature}_${group}")
            string(APPEND listing "${group}\t${PROJECT_SOURCE_DIR}/${relative}\n")
            if(VELTA_UNITY_LIBRARIES)
                set_source_files_properties("${PROJECT_SOURCE_DIR}/${relative}"
                                            PROPERTIES UNITY_GROUP "${group}")
            endif()
        endforeach()
    endforeach()
    file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/unity-groups/${name}.txt" CONTENT "${listing}" @ONLY)
    if(NOT VELTA_UNITY_LIBRARIES OR NOT partitions)
        return()
    endif()
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    # GCC takes the types of an anonymous namespace in an included file for a
    # header's, as in the test programs' batches.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
    endif()
endfunction()
