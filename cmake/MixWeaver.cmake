# Shared build rules: warnings, sanitizers, precompiled headers and the per-folder library helper.

function(mw_target_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wshadow=local)
    if(CMAKE_UNITY_BUILD)
      # A unity source includes the others, so GCC takes every file-local type of a test fixture for one
      # declared in a header.
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
  if(MW_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(MW_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# mw_plugin_link_options(target): a shared library that another program loads exports only its own entry
# points and has every symbol resolved at link time. Under the sanitizers the run time comes from the
# program that loads it (clang links it into executables only), so the undefined-symbol check is left out.
function(mw_plugin_link_options target)
  target_link_options(${target} PRIVATE -Wl,--exclude-libs,ALL)
  if(MW_SANITIZE)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  else()
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()

# CMake's Ninja generator re-runs moc only when a header it already knows changes, so a new Q_OBJECT header
# that arrives through the glob would be missed until a clean build. When the target's list of sources
# changes, the moc step's output stamp is removed so that the step runs again.
function(mw_automoc_follow_sources target)
  get_target_property(srcs ${target} SOURCES)
  string(REPLACE ";" "\n" listing "${srcs}")
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
  set(previous "")
  if(EXISTS ${list_file})
    file(READ ${list_file} previous)
  endif()
  if(NOT previous STREQUAL "${listing}\n")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
    file(WRITE ${list_file} "${listing}\n")
  endif()
endfunction()

# Precompiled headers: three, each built once and reused by every target of its kind (plain C++, Qt, tests),
# holding the headers the code includes most rather than whole Qt modules. A target reusing one must be
# compiled with the same flags, which mw_target_options gives them all; the compiler warns (-Winvalid-pch)
# and parses the text instead when they differ.
set(MW_PCH_STD <string> <string_view> <vector> <map> <set> <deque> <unordered_map> <memory> <functional>
    <optional> <variant> <algorithm> <array> <cstdint> <cstdio> <cstring> <cmath> <stdexcept> <filesystem>
    <sstream> <fstream> <chrono> <utility>
    "${CMAKE_SOURCE_DIR}/platform/runtime/Variant.h" "${CMAKE_SOURCE_DIR}/platform/runtime/VBError.h"
    "${CMAKE_SOURCE_DIR}/platform/runtime/Event.h")
set(MW_PCH_QT <QObject> <QString> <QPointer> <QEvent> <QWidget> <QApplication> <QPainter> <QMouseEvent>
    <QKeyEvent> <QLineEdit> <QLabel> <QPushButton> <QTimer>)

# One empty source a precompiled-header host compiles.
set(MW_PCH_HOST_SOURCE ${CMAKE_BINARY_DIR}/mw_pch_host.cpp)
if(NOT EXISTS ${MW_PCH_HOST_SOURCE})
  file(WRITE ${MW_PCH_HOST_SOURCE} "// Compiles nothing: the targets that reuse this one's precompiled header need a host.\n")
endif()

# mw_pch_hosts(): the three hosts, after Qt and GoogleTest are found.
function(mw_pch_hosts)
  add_library(mw_pch_std STATIC ${MW_PCH_HOST_SOURCE})
  target_include_directories(mw_pch_std PRIVATE ${CMAKE_SOURCE_DIR})
  set_target_properties(mw_pch_std PROPERTIES AUTOMOC OFF UNITY_BUILD OFF)
  mw_target_options(mw_pch_std)
  target_precompile_headers(mw_pch_std PRIVATE ${MW_PCH_STD})

  add_library(mw_pch_qt STATIC ${MW_PCH_HOST_SOURCE})
  target_include_directories(mw_pch_qt PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(mw_pch_qt PRIVATE Qt6::Widgets)
  set_target_properties(mw_pch_qt PROPERTIES AUTOMOC OFF UNITY_BUILD OFF)
  mw_target_options(mw_pch_qt)
  target_precompile_headers(mw_pch_qt PRIVATE ${MW_PCH_STD} ${MW_PCH_QT})

  if(MW_BUILD_TESTS)
    add_library(mw_pch_test STATIC ${MW_PCH_HOST_SOURCE})
    target_include_directories(mw_pch_test PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(mw_pch_test PRIVATE Qt6::Widgets GTest::gtest GTest::gmock)
    set_target_properties(mw_pch_test PROPERTIES AUTOMOC OFF UNITY_BUILD OFF)
    mw_target_options(mw_pch_test)
    mw_test_code_options(mw_pch_test)
    target_precompile_headers(mw_pch_test PRIVATE ${MW_PCH_STD} ${MW_PCH_QT} <gtest/gtest.h> <gmock/gmock.h>)
  endif()
endfunction()

# mw_use_pch(target STD|QT|TEST): reuse the precompiled header of that kind.
function(mw_use_pch target kind)
  string(TOLOWER ${kind} kind)
  if(TARGET mw_pch_${kind})
    target_precompile_headers(${target} REUSE_FROM mw_pch_${kind})
  endif()
endfunction()

# Test code is compiled with less optimisation than the program: it runs the program's optimised libraries,
# and its own bodies are mostly macro expansions that cost far more to optimise than they gain.
function(mw_test_code_options target)
  target_compile_options(${target} PRIVATE -O1)
endfunction()

# mw_library(name SOURCES_DIR dir [QT] [DEPS targets...])
# Globs the .cpp files directly in dir (subfolders are their own concern).
function(mw_library name)
  cmake_parse_arguments(A "QT;SHARED" "DIR" "DEPS;EXTRA_DIRS" ${ARGN})
  if(NOT A_DIR)
    set(A_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${A_DIR}/*.cpp ${A_DIR}/*.h)
  foreach(d ${A_EXTRA_DIRS})
    file(GLOB more CONFIGURE_DEPENDS ${A_DIR}/${d}/*.cpp ${A_DIR}/${d}/*.h)
    list(APPEND srcs ${more})
  endforeach()
  list(FILTER srcs INCLUDE REGEX "\\.cpp$|\\.h$")
  set(cpps ${srcs})
  list(FILTER cpps INCLUDE REGEX "\\.cpp$")
  if(NOT cpps)
    message(STATUS "${name}: no sources yet, skipped")
    return()
  endif()
  if(A_SHARED)
    add_library(${name} SHARED ${srcs})
  else()
    add_library(${name} STATIC ${srcs})
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  mw_target_options(${name})
  if(A_QT)
    mw_use_pch(${name} QT)
    mw_automoc_follow_sources(${name})
  else()
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
    mw_use_pch(${name} STD)
  endif()
endfunction()

# mw_test(name DIR dir [TIMEOUT seconds] DEPS ...): one test executable per folder, each test its own CTest
# entry, each limited to TIMEOUT seconds (900 unless given). The limit is only where a hang ends: the heaviest
# tests take about two minutes under the sanitizers on a quiet machine, and three times that when busy
# processes take two thirds of every core.
function(mw_test name)
  cmake_parse_arguments(A "" "DIR;TIMEOUT" "DEPS" ${ARGN})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 900)
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${A_DIR}/*.cpp ${A_DIR}/*.h)
  set(cpps ${srcs})
  list(FILTER cpps INCLUDE REGEX "\\.cpp$")
  foreach(dep ${A_DEPS})
    if(NOT TARGET ${dep})
      set(cpps "")
    endif()
  endforeach()
  if(NOT cpps)
    message(STATUS "${name}: nothing to build yet, skipped")
    return()
  endif()
  # The sanitizers read their defaults from the program itself, so every test program carries them; the
  # heap meter's allocator hooks must be the program's own as well.
  set(meter ${CMAKE_SOURCE_DIR}/tests/support/HeapMeter.cpp)
  set_source_files_properties(${meter} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  add_executable(${name} ${srcs} ${CMAKE_SOURCE_DIR}/tests/support/SanitizerOptions.cpp ${meter})
  mw_automoc_follow_sources(${name})
  target_link_libraries(${name} PRIVATE mw_test_support ${A_DEPS} GTest::gtest GTest::gmock)
  mw_target_options(${name})
  mw_test_code_options(${name})
  mw_use_pch(${name} TEST)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${MW_BIN_DIR} PROPERTIES TIMEOUT ${A_TIMEOUT})
endfunction()
