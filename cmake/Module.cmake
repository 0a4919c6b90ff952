# One library per module; its sources are every .cpp/.h under the module's folder.
function(brivalen_module target folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${folder}/*.cpp ${folder}/*.h ${folder}/*.qrc)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    if(NOT sources)
        set(empty ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
        file(WRITE ${empty} "")
        set(sources ${empty})
    endif()
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    brivalen_precompile(${target} ${ARGN})
endfunction()

# Qt's and the standard library's headers, parsed once per group of targets instead of once per
# file; extra headers (the widgets, GoogleTest) follow the target's name, and a second call names
# them again. Targets are only
# registered here: brivalen_apply_precompiled_headers, once every target and its links are known,
# groups those compiled alike (the same definitions, options and linked interfaces) and builds one
# precompiled header per group, which all its targets reuse. A target alone in its
# group with two batches or fewer goes without: it would parse its headers at most twice anyway,
# and precompiling them would cost more than it saves.
function(brivalen_precompile target)
    if(NOT BRIVALEN_PCH)
        return()
    endif()
    get_property(targets GLOBAL PROPERTY BRIVALEN_PCH_TARGETS)
    if(NOT target IN_LIST targets)
        set_property(GLOBAL APPEND PROPERTY BRIVALEN_PCH_TARGETS ${target})
    endif()
    set_property(GLOBAL PROPERTY BRIVALEN_PCH_HEADERS_${target} "${ARGN}")
endfunction()

# What decides how the sources of a target are compiled, as a list: its own definitions and
# options (which start as its folder's) and those of every interface it takes usage requirements
# from (the linked targets, followed through their interfaces but not through link-only
# dependencies). Include folders do not count: a precompiled header does not depend on them.
function(brivalen_compile_signature target out)
    set(parts "")
    foreach(property COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FEATURES)
        get_target_property(value ${target} ${property})
        if(value)
            list(APPEND parts ${value})
        endif()
    endforeach()
    get_target_property(queue ${target} LINK_LIBRARIES)
    if(NOT queue)
        set(queue "")
    endif()
    set(seen "")
    while(queue)
        list(POP_FRONT queue current)
        if(current MATCHES "^\\$<LINK_ONLY:" OR current IN_LIST seen OR NOT TARGET ${current})
            continue()
        endif()
        list(APPEND seen ${current})
        get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
        if(interface)
            list(APPEND queue ${interface})
        endif()
        foreach(property INTERFACE_COMPILE_DEFINITIONS INTERFACE_COMPILE_OPTIONS
                         INTERFACE_COMPILE_FEATURES)
            get_target_property(value ${current} ${property})
            if(value)
                list(APPEND parts ${value})
            endif()
        endforeach()
    endwhile()
    list(SORT parts)
    list(REMOVE_DUPLICATES parts)
    set(${out} "${parts}" PARENT_SCOPE)
endfunction()

# The project's own headers ("folder/Name.h", from the root) that at least `min` of the given
# sources include, as paths: a target whose files share many of them precompiles those too, rather
# than parsing them again in each of its batches.
function(brivalen_shared_includes out min)
    set(headers "")
    foreach(source ${ARGN})
        if(NOT source MATCHES "\\.cpp$")
            continue()
        endif()
        file(STRINGS ${source} lines REGEX "^#include \"[^\"]+\"")
        list(REMOVE_DUPLICATES lines)
        foreach(line ${lines})
            string(REGEX MATCH "\"([^\"]+)\"" quoted "${line}")
            string(MAKE_C_IDENTIFIER "${CMAKE_MATCH_1}" key)
            if(NOT DEFINED count_${key})
                set(count_${key} 0)
                list(APPEND headers ${CMAKE_MATCH_1})
            endif()
            math(EXPR count_${key} "${count_${key}} + 1")
        endforeach()
    endforeach()
    set(shared "")
    foreach(header ${headers})
        string(MAKE_C_IDENTIFIER "${header}" key)
        if(count_${key} GREATER_EQUAL min AND EXISTS ${PROJECT_SOURCE_DIR}/${header})
            list(APPEND shared ${PROJECT_SOURCE_DIR}/${header})
        endif()
    endforeach()
    set(${out} ${shared} PARENT_SCOPE)
endfunction()

function(brivalen_apply_precompiled_headers)
    get_property(targets GLOBAL PROPERTY BRIVALEN_PCH_TARGETS)
    set(groups "")
    foreach(target ${targets})
        get_property(headers GLOBAL PROPERTY BRIVALEN_PCH_HEADERS_${target})
        brivalen_compile_signature(${target} signature)
        string(SHA1 group "${signature};${headers}")
        if(NOT group IN_LIST groups)
            list(APPEND groups ${group})
        endif()
        list(APPEND members_${group} ${target})
        set(headers_${group} ${headers})
    endforeach()
    foreach(group ${groups})
        list(GET members_${group} 0 owner)
        list(LENGTH members_${group} count)
        if(count EQUAL 1 AND BRIVALEN_UNITY)
            get_target_property(sources ${owner} SOURCES)
            list(FILTER sources INCLUDE REGEX "\\.cpp$")
            list(LENGTH sources files)
            get_target_property(batch ${owner} UNITY_BUILD_BATCH_SIZE)
            if(NOT batch)
                set(batch ${CMAKE_UNITY_BUILD_BATCH_SIZE})
            endif()
            math(EXPR batches "2 * ${batch}")
            if(files LESS_EQUAL batches)
                continue()
            endif()
        endif()
        string(REPLACE "${PROJECT_SOURCE_DIR}/" "" listed "${headers_${group}}")
        string(SHA1 listed "${listed}")
        string(SUBSTRING ${listed} 0 12 listed)
        target_precompile_headers(${owner} PRIVATE
            <QByteArray> <QDateTime> <QDir> <QFile> <QHash> <QJsonArray> <QJsonObject> <QList>
            <QObject> <QSet> <QString> <QStringList> <QTimeZone> <QUuid>
            <algorithm> <functional> <memory> <optional> <utility> <vector> ${headers_${group}})
        foreach(target ${members_${group}})
            if(NOT target STREQUAL owner)
                target_precompile_headers(${target} REUSE_FROM ${owner})
            endif()
            # Reused through the compiler cache: no time stamp inside the precompiled header.
            target_compile_options(${target} PRIVATE
                $<$<CXX_COMPILER_ID:Clang>:SHELL:-Xclang -fno-pch-timestamp>)
            # CMake may leave the header it lists them in with its old time when the list
            # changes, so that the build would keep the old precompiled header: the list's own
            # mark in the commands has the header and what uses it compiled again.
            target_compile_definitions(${target} PRIVATE BRIVALEN_PCH_${listed})
        endforeach()
    endforeach()
endfunction()

# Code that no fuzz target links (the application, the platform layer, the tests) goes without
# libFuzzer's coverage instrumentation. Applies to the calling folder's targets defined after it.
macro(brivalen_not_fuzzed)
    get_directory_property(brivalen_folder_options COMPILE_OPTIONS)
    list(REMOVE_ITEM brivalen_folder_options -fsanitize=fuzzer-no-link)
    set_directory_properties(PROPERTIES COMPILE_OPTIONS "${brivalen_folder_options}")
endmacro()

# core/, hashing/ and markdown/ must never reach Qt Gui or Widgets.
function(brivalen_check_no_gui target)
    set(seen "")
    set(queue ${target})
    while(queue)
        list(POP_FRONT queue current)
        if(current IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${current})
        if(current MATCHES "^Qt6?::(Gui|Widgets|Svg|SvgWidgets|WebEngine.*|Multimedia.*|PdfWidgets|Quick.*)$")
            message(FATAL_ERROR "${target} reaches ${current}: core modules link Qt Core only")
        endif()
        if(TARGET ${current})
            get_target_property(libs ${current} LINK_LIBRARIES)
            if(libs)
                foreach(lib ${libs})
                    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
                    list(APPEND queue ${lib})
                endforeach()
            endif()
        endif()
    endwhile()
endfunction()

# A core module: one folder of core/, one library that may link only the modules below it. The
# folder each module target stands for is remembered, so that its includes can be checked against
# what it links and its tests can find it.
function(brivalen_core_module target)
    brivalen_module(${target} ${CMAKE_CURRENT_SOURCE_DIR})
    get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    set_property(GLOBAL APPEND PROPERTY BRIVALEN_CORE_MODULES ${target})
    set_property(GLOBAL PROPERTY BRIVALEN_FOLDER_${target} core/${folder})
    set_property(GLOBAL PROPERTY BRIVALEN_TARGET_core/${folder} ${target})
endfunction()

# Every Brivalen target that `target` links, directly or not.
function(brivalen_linked_targets target out)
    set(seen "")
    set(queue ${target})
    while(queue)
        list(POP_FRONT queue current)
        if(current IN_LIST seen OR NOT TARGET ${current})
            continue()
        endif()
        list(APPEND seen ${current})
        get_target_property(libs ${current} LINK_LIBRARIES)
        get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
        foreach(lib ${libs} ${interface})
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
            if(lib MATCHES "^Brivalen")
                list(APPEND queue ${lib})
            endif()
        endforeach()
    endwhile()
    list(REMOVE_ITEM seen ${target})
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

# A core module includes only its own folder and the folders it links: checked at every build, so
# an include that would close a cycle fails the build rather than waiting for a link error.
function(brivalen_check_core_includes target)
    get_property(folder GLOBAL PROPERTY BRIVALEN_FOLDER_${target})
    brivalen_linked_targets(${target} linked)
    if(${target} IN_LIST linked)
        message(FATAL_ERROR "${target} links itself through a cycle")
    endif()
    set(allowed ${folder})
    foreach(lib ${linked})
        get_property(other GLOBAL PROPERTY BRIVALEN_FOLDER_${lib})
        if(other)
            list(APPEND allowed ${other})
        elseif(lib STREQUAL "BrivalenHashing")
            list(APPEND allowed hashing)
        elseif(lib STREQUAL "BrivalenMarkdown")
            list(APPEND allowed markdown)
        endif()
    endforeach()
    brivalen_check_includes(${target} ${allowed})
endfunction()

# Fails the build when a source of `target` includes a project folder outside the given ones:
# checked at every build, so an include that would close a cycle fails before any link error.
function(brivalen_check_includes target)
    set(allowed ${ARGN})
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.(h|cpp)$")
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_includes.stamp)
    list(JOIN allowed "|" allowed_text)
    list(JOIN sources "|" sources_text)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} "-DALLOWED=${allowed_text}" "-DTARGET=${target}"
            "-DSOURCES=${sources_text}" "-DSTAMP=${stamp}"
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
        DEPENDS ${sources} ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
        COMMENT "Checking the includes of ${target}" VERBATIM)
    add_custom_target(${target}_includes DEPENDS ${stamp})
    add_dependencies(${target} ${target}_includes)
endfunction()

# No loop of includes between the files of a target, a file pair (Name.h, Name.cpp) counting as
# one: checked at every build by tools/check-include-loops, which names the files of a loop.
function(brivalen_check_include_loops target)
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.(h|cpp)$")
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_include_loops.stamp)
    set(checker ${PROJECT_SOURCE_DIR}/tools/check-include-loops)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${Python3_EXECUTABLE} ${checker} --root ${PROJECT_SOURCE_DIR} --target ${target}
            --stamp ${stamp} ${sources}
        DEPENDS ${sources} ${checker}
        COMMENT "Checking ${target} for include loops" VERBATIM)
    add_custom_target(${target}_include_loops DEPENDS ${stamp})
    add_dependencies(${target} ${target}_include_loops)
endfunction()
