# corvellan_module(<target> DIR <dir> [ROOT <include root>] [DEPS <targets...>])
# A module is every .cpp in one folder compiled into a static library, so
# each subsystem builds and tests on its own. ROOT is the include folder it
# exposes (default: the source tree).
function(corvellan_module target)
  cmake_parse_arguments(M "" "DIR;ROOT" "DEPS" ${ARGN})
  if(NOT M_ROOT)
    set(M_ROOT ${CMAKE_SOURCE_DIR})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${M_DIR}/*.cpp)
  if(NOT sources)
    # A module being started: header-only until its first source lands.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${M_ROOT})
    target_link_libraries(${target} INTERFACE ${M_DEPS})
    return()
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${M_ROOT})
  target_link_libraries(${target} PUBLIC ${M_DEPS})
endfunction()

# corvellan_include_root(<root> [FOLDERS <folders...>] [HEADERS <headers...>])
# Fills the folder <root> with symbolic links to the given source folders and headers
# (paths relative to the source tree), laid out as in the tree. A target whose only
# include folders are such roots cannot include anything else: an include of a header
# outside them fails to compile. Built afresh at every configure.
function(corvellan_include_root root)
  cmake_parse_arguments(R "" "" "FOLDERS;HEADERS" ${ARGN})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(rel ${R_FOLDERS} ${R_HEADERS})
    get_filename_component(parent ${root}/${rel} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${rel} ${root}/${rel} SYMBOLIC)
  endforeach()
endfunction()

# corvellan_test(<name> DIR <dir> DEPS <targets...>)
# One GoogleTest executable per folder of tests.
function(corvellan_test name)
  cmake_parse_arguments(T "" "DIR" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${T_DIR}/*.cpp)
  if(NOT sources)
    # A test folder being started: a target its build file can still configure.
    add_library(${name} OBJECT ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  if("game" IN_LIST T_DEPS AND "test_support" IN_LIST T_DEPS)
    corvellan_use_pch(${name} pch_game_tests)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()
