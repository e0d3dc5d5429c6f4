# A module is a folder with its own small CMakeLists.txt that calls one of these helpers.
# Sources are globbed so that adding a file needs no edit here.

function(pebblix_add_module_dirs root)
  if(NOT EXISTS ${CMAKE_SOURCE_DIR}/${root})
    return()
  endif()
  if(EXISTS ${CMAKE_SOURCE_DIR}/${root}/CMakeLists.txt)
    add_subdirectory(${root})
    return()
  endif()
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/${root}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child})
      file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${child})
      pebblix_add_module_dirs(${rel})
    endif()
  endforeach()
endfunction()

# pebblix_library(<name> [DEPS <targets...>]) : a static library from the folder's .cpp files.
function(pebblix_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC pebblix_options ${ARG_DEPS})
endfunction()

# pebblix_test(<name> [DEPS <targets...>]) : one GoogleTest executable from the folder's .cpp files.
function(pebblix_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE pebblix_options ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "PEBBLIX_ASSETS=${CMAKE_BINARY_DIR}/assets;SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
endfunction()
