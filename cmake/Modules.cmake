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
target_include_directories(qn_options INTERFACE ${CMAKE_SOURCE_DIR})
if(QN_PLATFORM STREQUAL "web")
  # The engine reports bad input with exceptions; emscripten only ignores them by default.
  target_compile_options(qn_options INTERFACE -fexceptions)
  target_link_options(qn_options INTERFACE -fexceptions)
endif()

# Platform backends sit side by side in their module: sdl_*.cpp for the desktop,
# web_*.cpp for the browser. A build keeps those of QN_PLATFORM, plus the module's
# DESKTOP_ONLY files (ones on desktop libraries the browser does not have) on the desktop.
function(qn_platform_sources out)
  cmake_parse_arguments(A "" "" "DESKTOP_ONLY" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(QN_PLATFORM STREQUAL "web")
    list(FILTER srcs EXCLUDE REGEX "/sdl_[^/]*\\.cpp$")
    foreach(f ${A_DESKTOP_ONLY})
      list(REMOVE_ITEM srcs ${CMAKE_CURRENT_SOURCE_DIR}/${f})
    endforeach()
  else()
    list(FILTER srcs EXCLUDE REGEX "/web_[^/]*\\.cpp$")
  endif()
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# qn_library(NAME [DEPS ...] [DESKTOP_ONLY files...]): a static library of every .cpp
# below the calling folder that belongs to the platform being built.
function(qn_library name)
  cmake_parse_arguments(A "" "" "DEPS;DESKTOP_ONLY" ${ARGN})
  qn_platform_sources(srcs DESKTOP_ONLY ${A_DESKTOP_ONLY})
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
