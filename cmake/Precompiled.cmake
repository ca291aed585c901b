# Precompiled system headers. Parsing the standard library, fmt, nlohmann-json and SDL
# took about a quarter of a game file's debug compile, and half of a small file's -O3 one.
# One donor target per set of compile flags builds the header; the libraries and tests with
# the same flags reuse it.
#
# Only system headers go in, so the module graph's include checks are untouched. A file
# still includes what it uses: the fuzz build compiles without these headers.
option(CORVELLAN_PCH "Precompile the heavy system headers" ON)

# GCC before 13 drops the `#pragma GCC diagnostic` lines of a precompiled header (its bug
# 64117). libstdc++'s char_traits.h turns -Warray-bounds, -Wstringop-overflow and
# -Wstringop-overread off around its copies that way, so at -O2 and above a std::string
# move inlined into our code reports a false out-of-bounds copy. Only there, and only in
# files compiled with a precompiled header, those three are off as libstdc++ means them.
set(CORVELLAN_PCH_OPTIONS)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  set(CORVELLAN_PCH_OPTIONS "$<$<AND:$<COMPILE_LANGUAGE:CXX>,$<NOT:$<CONFIG:Debug>>>:\
-Wno-array-bounds;-Wno-stringop-overflow;-Wno-stringop-overread>")
endif()

set(CORVELLAN_PCH_HEADERS
  <algorithm> <array> <chrono> <coroutine> <expected> <filesystem> <functional> <future>
  <map> <memory> <optional> <random> <ranges> <set> <sstream> <string> <string_view>
  <thread> <unordered_map> <variant> <vector>
  <fmt/format.h> <nlohmann/json.hpp>
  CACHE INTERNAL "")
set(CORVELLAN_PCH_SDL_HEADERS ${CORVELLAN_PCH_HEADERS} <SDL2/SDL.h> CACHE INTERNAL "")
set(CORVELLAN_PCH_TEST_HEADERS ${CORVELLAN_PCH_SDL_HEADERS} <gtest/gtest.h> <gmock/gmock.h>
    CACHE INTERNAL "")

# corvellan_pch_donor(<donor> HEADERS <headers...> DEPS <targets...>)
# A target with no code of its own that builds the header with the flags <DEPS> give.
function(corvellan_pch_donor donor)
  cmake_parse_arguments(P "" "" "HEADERS;DEPS" ${ARGN})
  if(NOT CORVELLAN_PCH)
    return()
  endif()
  add_library(${donor} OBJECT ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  target_link_libraries(${donor} PRIVATE ${P_DEPS})
  target_precompile_headers(${donor} PRIVATE ${P_HEADERS})
  target_compile_options(${donor} PRIVATE ${CORVELLAN_PCH_OPTIONS})
endfunction()

# corvellan_own_pch(<target> <headers...>): a target whose flags no other shares.
function(corvellan_own_pch target)
  if(CORVELLAN_PCH)
    target_precompile_headers(${target} PRIVATE ${ARGN})
    target_compile_options(${target} PRIVATE ${CORVELLAN_PCH_OPTIONS})
  endif()
endfunction()

# corvellan_use_pch(<target> <donor>)
# A header built with other flags is left unused with a warning, never an error: the
# target then compiles as it would without one.
function(corvellan_use_pch target donor)
  if(NOT CORVELLAN_PCH OR NOT TARGET ${donor})
    return()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${donor})
  target_compile_options(${target} PRIVATE -Wno-error=invalid-pch ${CORVELLAN_PCH_OPTIONS})
endfunction()
