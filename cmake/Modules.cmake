# Helpers that modules use to declare themselves.
add_library(qn_options INTERFACE)
target_compile_options(qn_options INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 reports false overlaps inside std::string at -O3 (a known compiler fault).
  target_compile_options(qn_options INTERFACE -Wno-restrict)
endif()
if(QN_WERROR)
  target_compile_options(qn_options INTERFACE -Werror)
endif()
if(QN_SANITIZE)
  target_compile_options(qn_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(qn_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
if(QN_FUZZ)
  # Coverage for libFuzzer in every library; the harnesses link the fuzzer's main.
  # Clang 14's check of calls through function pointers cannot compile the coroutines
  # (the routines), so that one check is left out.
  target_compile_options(qn_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
                         -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(qn_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
target_include_directories(qn_options INTERFACE ${CMAKE_SOURCE_DIR})

# qn_library(NAME [DEPS ...]): a static library of every .cpp below the calling folder.
function(qn_library name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${srcs})
  target_link_libraries(${name} PUBLIC qn_options ${A_DEPS})
endfunction()

# qn_test(NAME DIR [DEPS ...]): one GoogleTest binary of every .cpp in tests/DIR.
function(qn_test name dir)
  if(NOT QN_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE qn_options ${A_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  # Tests may read the source tree directly; the programs find content as installed.
  target_compile_definitions(${name} PRIVATE QN_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
endfunction()
