# Helpers that keep each layer's CMakeLists short.
#
# Every library sees only the headers of the libraries it declares: its include directory is a
# folder of its own under the build tree that holds one link, to its sources (engine/core for
# engine_core, game/economy for game_economy). A library gets the include directories of what it
# links, so an include of a module it does not declare (a layer above it, or a sibling it never named) finds
# no file and fails to compile. tests/layers checks that it does.

# Makes <build>/include/<name>/<folder> a link to <source>/<folder> and returns the include root.
function(pw_stage_headers name folder out_var)
  set(root ${PROJECT_BINARY_DIR}/include/${name})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT EXISTS ${root}/${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  set(${out_var} ${root} PARENT_SCOPE)
endfunction()

# A library of every .cpp under the given folders (relative to the project), so adding a file
# never needs a CMake edit. HEADERS is the folder its headers are included by (the module folder
# for a module of engine, sdk or game, the layer folder for content).
# EXCLUDE: a regular expression of sources to leave out (the browser build's renderer has no SDL).
function(pw_library name)
  cmake_parse_arguments(ARG "" "HEADERS;EXCLUDE" "FOLDERS;DEPS" ${ARGN})
  set(sources)
  foreach(folder IN LISTS ARG_FOLDERS)
    file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${folder_sources})
  endforeach()
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(NOT sources)
    # A module with no code yet still links: an empty translation unit stands in.
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${stub} "// ${name} has no sources yet\n")
    list(APPEND sources ${stub})
  endif()
  add_library(${name} STATIC ${sources})
  pw_stage_headers(${name} ${ARG_HEADERS} include_root)
  target_include_directories(${name} PUBLIC ${include_root})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# One module of a layer: <layer>/<module> -> <layer>_<module>, depending on the named modules of
# the same layer (by module name) and on other targets; EXCLUDE as for pw_library. A module can
# only use modules declared before it, so the modules of a layer are written bottom up and can
# never form a cycle.
function(pw_layer_module layer module)
  cmake_parse_arguments(ARG "" "EXCLUDE" "USES;DEPS" ${ARGN})
  set(deps)
  foreach(used IN LISTS ARG_USES)
    if(NOT TARGET ${layer}_${used})
      message(FATAL_ERROR "${layer}/${module} uses ${used}, which is not declared before it: "
        "declare the modules a module uses above it, and move code that makes a cycle")
    endif()
    list(APPEND deps ${layer}_${used})
  endforeach()
  pw_library(${layer}_${module} HEADERS ${layer}/${module} FOLDERS ${layer}/${module} EXCLUDE "${ARG_EXCLUDE}"
    DEPS ${deps} ${ARG_DEPS})
endfunction()

# One engine module: engine/<module> -> engine_<module>.
function(pw_engine_module module)
  pw_layer_module(engine ${module} ${ARGN})
endfunction()

# A layer in one library (content): <layer>/<module>/... whose headers are <layer>/...
function(pw_layer_library name)
  cmake_parse_arguments(ARG "" "" "MODULES;DEPS" ${ARGN})
  set(folders)
  foreach(module IN LISTS ARG_MODULES)
    list(APPEND folders ${name}/${module})
  endforeach()
  pw_library(${name} HEADERS ${name} FOLDERS ${folders} DEPS ${ARG_DEPS})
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
  # A parametrised case without a PrintTo is shown as raw bytes (pointers included, so the text
  # changes between builds), and one without a name generator is numbered: every case must print
  # readably and be named.
  add_test(NAME ${target}.cases_print_readably COMMAND ${target} --gtest_list_tests)
  set_tests_properties(${target}.cases_print_readably PROPERTIES
    FAIL_REGULAR_EXPRESSION "GetParam\\(\\) = [0-9]+-byte object;/[0-9]+  # GetParam")
endfunction()
