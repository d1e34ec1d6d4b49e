# The few kinds of target that the project is made of.

include(GoogleTest)

# Adds every folder below the current one that has a CMakeLists.txt.
function(duct_add_subfolders)
  file(GLOB lists CONFIGURE_DEPENDS */CMakeLists.txt)
  foreach(list IN LISTS lists)
    cmake_path(GET list PARENT_PATH folder)
    add_subdirectory(${folder})
  endforeach()
endfunction()

# A shared library that exports only what is marked DUCT_API and leaves no symbol unresolved.
function(duct_add_shared_library name)
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")
  add_library(${name} SHARED ${ARGN} ${PROJECT_BINARY_DIR}/empty.cpp)
  target_link_libraries(${name} PUBLIC base)
  target_link_options(${name} PRIVATE LINKER:--exclude-libs,ALL)
  # Clang puts its sanitizers' runtime into programs only, so a sanitized library finds it there.
  if(NOT (DUCT_SANITIZERS AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang"))
    target_link_options(${name} PRIVATE LINKER:-z,defs)
  endif()
endfunction()

# duct_add_tests(<name> SOURCES ... LIBRARIES ...) makes the program <name>_tests.
function(duct_add_tests name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES")
  add_executable(${name}_tests ${arg_SOURCES})
  target_link_libraries(${name}_tests PRIVATE ${arg_LIBRARIES} test_support GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name}_tests TEST_PREFIX ${name}. NO_PRETTY_VALUES DISCOVERY_MODE PRE_TEST
                       DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
endfunction()

# duct_add_benchmarks(SOURCES ... LIBRARIES ...) adds to the one benchmark program.
function(duct_add_benchmarks)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "SOURCES;LIBRARIES")
  cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME topic)
  add_library(${topic}_bench OBJECT EXCLUDE_FROM_ALL ${arg_SOURCES})
  target_link_libraries(${topic}_bench PUBLIC ${arg_LIBRARIES} test_support benchmark::benchmark)
  target_link_libraries(ductbench PRIVATE ${topic}_bench)
endfunction()
