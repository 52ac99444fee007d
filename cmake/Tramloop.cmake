# Shared build settings and the three helpers every folder uses:
#   tramloop_library(NAME n DEPS ...)  one static library from the .cpp files of the current folder
#   tramloop_test(NAME n DEPS ...)     one GoogleTest executable from the *_test.cpp files here
#   tramloop_bench(NAME n DEPS ...)    one Google Benchmark executable from the .cpp files here

find_package(PkgConfig REQUIRED)
find_package(nlohmann_json REQUIRED)

# A compiler cache, where one is installed, makes rebuilds after a merge cheap.
find_program(TRAMLOOP_CCACHE ccache)
if(TRAMLOOP_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_C_COMPILER_LAUNCHER ${TRAMLOOP_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${TRAMLOOP_CCACHE})
endif()

add_library(tramloop_options INTERFACE)
target_compile_options(tramloop_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wimplicit-fallthrough)
# GCC 12 reports -Wrestrict inside std::string's operator+ at -O2 (GCC bug 105329), a false
# alarm on every "text" + string; later compilers have it mended.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(tramloop_options INTERFACE -Wno-restrict)
endif()
# The source folder is known only to the files that include "tramloop_source_dir.h": a
# definition on every command line would make each worktree's objects differ for the compiler
# cache.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/tramloop_source_dir.h
  CONTENT "#pragma once\n#define TRAMLOOP_SOURCE_DIR \"${CMAKE_SOURCE_DIR}\"\n")
target_include_directories(tramloop_options INTERFACE ${CMAKE_BINARY_DIR}/generated)
option(TRAMLOOP_WERROR "Fail the build on a warning (the sanitizer preset, which CI builds)" OFF)
if(TRAMLOOP_WERROR)
  target_compile_options(tramloop_options INTERFACE -Werror)
endif()
if(TRAMLOOP_SANITIZE)
  target_compile_options(tramloop_options INTERFACE
    -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined,float-cast-overflow)
  target_link_options(tramloop_options INTERFACE -fsanitize=address,undefined,float-cast-overflow)
endif()
if(TRAMLOOP_FUZZ)
  # Coverage for libFuzzer in everything a fuzz target links, and the sanitizers' checks. The
  # indirect-call check is left out: with the coverage counters, clang 14 cannot assemble the
  # routines (coroutines) that carry it ("Cannot represent a difference across sections").
  target_compile_options(tramloop_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined,float-cast-overflow -fno-sanitize=function
    -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(tramloop_options INTERFACE -fsanitize=address,undefined,float-cast-overflow
    -fno-sanitize=function)
endif()

# Precompiled headers (the sanitizer preset, which CI builds): the standard library for every
# library, and the test and JSON frameworks besides for the tests, each compiled once and
# reused. The debug preset builds without them, so a missing include still shows there.
option(TRAMLOOP_PCH "Precompile the standard and test framework headers" OFF)
set(tramloop_std_headers
  <algorithm> <array> <charconv> <chrono> <cmath> <coroutine> <cstddef> <cstdint> <cstdio>
  <cstdlib> <filesystem> <fstream> <functional> <limits> <map> <memory> <optional> <set> <span>
  <sstream> <string> <string_view> <typeindex> <unordered_map> <utility> <variant> <vector>)
if(TRAMLOOP_PCH)
  add_library(tramloop_pch_libraries STATIC ${CMAKE_CURRENT_LIST_DIR}/pch_anchor.cpp)
  target_link_libraries(tramloop_pch_libraries PRIVATE tramloop_options)
  target_precompile_headers(tramloop_pch_libraries PRIVATE ${tramloop_std_headers})
endif()

# Reuses the precompiled headers of `kind` (libraries or tests) in `target`.
function(tramloop_precompiled target kind)
  if(NOT TRAMLOOP_PCH)
    return()
  endif()
  if(kind STREQUAL "tests" AND NOT TARGET tramloop_pch_tests)
    add_library(tramloop_pch_tests STATIC ${CMAKE_SOURCE_DIR}/cmake/pch_anchor.cpp)
    target_link_libraries(tramloop_pch_tests PRIVATE tramloop_options GTest::gmock
      nlohmann_json::nlohmann_json)
    target_precompile_headers(tramloop_pch_tests PRIVATE ${tramloop_std_headers}
      <nlohmann/json.hpp> <gtest/gtest.h> <gmock/gmock.h>)
  endif()
  target_precompile_headers(${target} REUSE_FROM tramloop_pch_${kind})
endfunction()

function(tramloop_library)
  cmake_parse_arguments(A "" "NAME" "DEPS;RECURSE" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(sub IN LISTS A_RECURSE)
    file(GLOB_RECURSE more CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp)
    list(APPEND srcs ${more})
  endforeach()
  if(srcs)
    add_library(${A_NAME} STATIC ${srcs})
    target_include_directories(${A_NAME} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${A_NAME} PUBLIC tramloop_options ${A_DEPS})
    tramloop_precompiled(${A_NAME} libraries)
  else()
    add_library(${A_NAME} INTERFACE)
    target_include_directories(${A_NAME} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${A_NAME} INTERFACE tramloop_options ${A_DEPS})
  endif()
endfunction()

# Unity builds of the tests (the sanitizer preset, which CI builds): a test file costs its
# framework and game headers far more than its own lines, so eight are compiled as one (about
# 2.4 times faster). Names at file scope must then differ between the test files of a folder;
# a file that cannot is left out of the batches with SKIP_UNITY_BUILD_INCLUSION. The debug
# build compiles each file alone, so a missing include still shows.
option(TRAMLOOP_UNITY_TESTS "Compile the test files of a folder in batches" OFF)

function(tramloop_test)
  cmake_parse_arguments(A "" "NAME" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(NOT srcs)
    return()
  endif()
  file(GLOB support CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/support/*.cpp)
  add_executable(${A_NAME} ${srcs} ${support})
  target_include_directories(${A_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${A_NAME} PRIVATE ${A_DEPS} GTest::gmock GTest::gtest_main)
  tramloop_precompiled(${A_NAME} tests)
  if(TRAMLOOP_UNITY_TESTS)
    set_target_properties(${A_NAME} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
  gtest_discover_tests(${A_NAME} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "TRAMLOOP_CONTENT=${CMAKE_SOURCE_DIR}/content")
endfunction()

function(tramloop_bench)
  cmake_parse_arguments(A "" "NAME" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(srcs)
    add_executable(${A_NAME} ${srcs})
    target_link_libraries(${A_NAME} PRIVATE ${A_DEPS} benchmark::benchmark_main)
  endif()
endfunction()

# Add every listed sub-folder that has its own CMakeLists.txt.
function(tramloop_subdirs)
  foreach(dir IN LISTS ARGN)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()
