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
if(QN_PLATFORM STREQUAL "web")
  # The engine reports bad input with exceptions; emscripten only ignores them by default.
  target_compile_options(qn_options INTERFACE -fexceptions)
  target_link_options(qn_options INTERFACE -fexceptions)
endif()

# qn_library(NAME [DEPS ...] [DESKTOP_ONLY files...]): a static library of every .cpp
# below the calling folder. DEPS names every module whose headers it includes (and any
# outside library); the module_boundaries test fails on an include of a module that is
# not named here. DESKTOP_ONLY names files built on the desktop's libraries (SDL_ttf,
# HarfBuzz, ICU, Vorbis) that are not backends of their own; the browser build leaves
# them out.
# EXCLUDE names files this build leaves out for another reason (an option turned off).
function(qn_library name)
  cmake_parse_arguments(A "" "" "DEPS;DESKTOP_ONLY;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  qn_drop_unchosen_backends(srcs)
  set(excluded ${A_EXCLUDE})
  if(NOT "sdl" IN_LIST QN_BACKENDS)
    list(APPEND excluded ${A_DESKTOP_ONLY})
  endif()
  foreach(f ${excluded})
    list(REMOVE_ITEM srcs ${CMAKE_CURRENT_SOURCE_DIR}/${f})
  endforeach()
  add_library(${name} STATIC ${srcs})
  # The build's own warnings and paths stay in the build; an installed module brings only
  # its include root (see cmake/Package.cmake).
  target_link_libraries(${name} PUBLIC $<BUILD_INTERFACE:qn_options> ${A_DEPS})
  target_include_directories(${name} INTERFACE $<INSTALL_INTERFACE:include>)
  qn_record_module(${name} ${CMAKE_CURRENT_SOURCE_DIR} "${A_DEPS}" library)
endfunction()

# Platform backends are files named after their backend (sdl_window.cpp,
# software_renderer.cpp); QN_BACKENDS lists the backends a build compiles.
set(QN_ALL_BACKENDS sdl software web)
function(qn_drop_unchosen_backends var)
  set(kept)
  foreach(src ${${var}})
    get_filename_component(base ${src} NAME)
    set(keep TRUE)
    foreach(backend ${QN_ALL_BACKENDS})
      if(base MATCHES "^${backend}_" AND NOT backend IN_LIST QN_BACKENDS)
        set(keep FALSE)
      endif()
    endforeach()
    if(keep)
      list(APPEND kept ${src})
    endif()
  endforeach()
  set(${var} ${kept} PARENT_SCOPE)
endfunction()

# The module map the boundary test reads: each module's folder and declared modules.
function(qn_record_module name dir deps kind)
  set_property(GLOBAL APPEND PROPERTY QN_MODULES ${name})
  set_property(GLOBAL PROPERTY QN_MODULE_DIR_${name} ${dir})
  set_property(GLOBAL PROPERTY QN_MODULE_DEPS_${name} "${deps}")
  set_property(GLOBAL PROPERTY QN_MODULE_KIND_${name} ${kind})
endfunction()

# Writes the module map and adds the boundary test (called once, after every module).
function(qn_add_boundary_test)
  get_property(modules GLOBAL PROPERTY QN_MODULES)
  set(text "# Written at configure time from the qn_library and qn_test calls.\n")
  foreach(m ${modules})
    get_property(dir GLOBAL PROPERTY QN_MODULE_DIR_${m})
    get_property(deps GLOBAL PROPERTY QN_MODULE_DEPS_${m})
    get_property(kind GLOBAL PROPERTY QN_MODULE_KIND_${m})
    string(APPEND text "list(APPEND QN_MODULES ${m})\nset(QN_MODULE_DIR_${m} \"${dir}\")\n"
                       "set(QN_MODULE_DEPS_${m} \"${deps}\")\nset(QN_MODULE_KIND_${m} ${kind})\n")
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/module_map.cmake "${text}")
  add_test(NAME module_boundaries
           COMMAND ${CMAKE_COMMAND} -DMAP=${CMAKE_BINARY_DIR}/module_map.cmake -DROOT=${CMAKE_SOURCE_DIR}
                   -P ${CMAKE_SOURCE_DIR}/cmake/CheckModuleBoundaries.cmake)
  # The check itself, on a small tree with one undeclared and one upward include.
  set(fixture ${CMAKE_SOURCE_DIR}/tests/cmake/boundary_fixture)
  set(check ${CMAKE_COMMAND} -DMAP=${fixture}/module_map.cmake -DROOT=${fixture}
            -P ${CMAKE_SOURCE_DIR}/cmake/CheckModuleBoundaries.cmake)
  add_test(NAME module_boundaries_catch_undeclared COMMAND ${check})
  set_tests_properties(module_boundaries_catch_undeclared PROPERTIES PASS_REGULAR_EXPRESSION
    "game/flow/menu.cpp includes engine/graphics/camera.h of engine_graphics, which game_flow does not declare: add engine_graphics to DEPS in game/flow/CMakeLists.txt")
  add_test(NAME module_boundaries_catch_upward COMMAND ${check})
  set_tests_properties(module_boundaries_catch_upward PROPERTIES PASS_REGULAR_EXPRESSION
    "engine/core/thing.cpp includes game/flow/menu.h of game_flow, a higher layer than engine_core")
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
  qn_record_module(${name} ${CMAKE_SOURCE_DIR}/tests/${dir} "${A_DEPS}" test)
  # Tests may read the source tree directly; the programs find content as installed.
  target_compile_definitions(${name} PRIVATE QN_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
endfunction()

