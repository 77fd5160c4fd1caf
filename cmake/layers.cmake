# Helpers that keep each layer's CMakeLists short: a layer library is every .cpp under the
# given module folders, so adding a file never needs a CMake edit.
function(pw_layer_library name)
  cmake_parse_arguments(ARG "" "" "MODULES;DEPS" ${ARGN})
  set(sources)
  foreach(module IN LISTS ARG_MODULES)
    file(GLOB_RECURSE module_sources CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/${module}/*.cpp)
    list(APPEND sources ${module_sources})
  endforeach()
  if(NOT sources)
    # A layer with no code yet still links: an empty translation unit stands in.
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${stub} "// ${name} has no sources yet\n")
    list(APPEND sources ${stub})
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# One GoogleTest executable per test folder: tests/<layer>/<module>/*.cpp -> test_<layer>_<module>.
function(pw_test_folder folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" target "test_${folder}")
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "PW_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data")
endfunction()
