# Precompiled headers: the standard library, fmt and Boost.JSON are parsed once per build instead
# of once per file, and GoogleTest once more for the tests. ludo_precompile_all() gives every
# target that uses ludo_options one of the two headers, so a new target needs nothing.
# The headers are built by two owner targets and reused by all the others, which is only valid
# while the macros the headers read are the same everywhere: every target gets the owners' fmt
# and Boost.JSON macros, and _REENTRANT (SDL's flags define it, glibc reads it). A target that
# defines another such macro fails with "cmake_pch.hxx.gch: not used because X is defined": add X
# to ludo_pch_macros. -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without them, which shows a
# file that does not include what it uses.

add_library(ludo_pch_macros INTERFACE)
target_link_libraries(ludo_pch_macros INTERFACE fmt::fmt Boost::json)
target_compile_definitions(ludo_pch_macros INTERFACE _REENTRANT)

set(LUDO_PCH_HEADERS
  <algorithm> <array> <atomic> <chrono> <cmath> <cstddef> <cstdint> <filesystem> <functional> <map>
  <memory> <mutex> <optional> <string> <string_view> <thread> <utility> <variant> <vector>
  <fmt/format.h> <boost/json.hpp>)

# ludo_pch_owner(NAME header... LIBS lib...): a target that only builds a precompiled header.
function(ludo_pch_owner name)
  cmake_parse_arguments(P "" "" "LIBS" ${ARGN})
  set(source ${CMAKE_BINARY_DIR}/pch/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// The precompiled header's own translation unit.\n")
  add_library(${name} OBJECT ${source})
  target_link_libraries(${name} PRIVATE ${P_LIBS} ludo_pch_macros ludo_options)
  target_precompile_headers(${name} PRIVATE ${LUDO_PCH_HEADERS} ${P_UNPARSED_ARGUMENTS})
endfunction()

ludo_pch_owner(ludo_pch)
if(LUDO_BUILD_TESTS)
  ludo_pch_owner(ludo_test_pch <gtest/gtest.h> LIBS GTest::gtest)
endif()

function(ludo_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    ludo_targets_below(${subdir} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Called once, after every target is defined.
function(ludo_precompile_all)
  ludo_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(libs ${target} LINK_LIBRARIES)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|OBJECT_LIBRARY)$" OR target MATCHES "_pch$"
       OR NOT "ludo_options" IN_LIST libs)
      continue()
    endif()
    if("${libs}" MATCHES "GTest::")
      target_precompile_headers(${target} REUSE_FROM ludo_test_pch)
    else()
      target_precompile_headers(${target} REUSE_FROM ludo_pch)
    endif()
    target_link_libraries(${target} PRIVATE ludo_pch_macros)
  endforeach()
endfunction()
