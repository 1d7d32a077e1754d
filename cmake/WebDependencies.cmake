# The browser build (emscripten): no system libraries reach it. Header-only libraries
# come through folders that hold only them; SQLite is compiled from its amalgamation
# (scripts/web-setup.sh fetches it); the desktop's SDL, fonts, ICU and Vorbis libraries
# stand as empty targets, since the files that use them are not built for the browser.
# This emscripten's clang crashes optimising the routines' coroutine frames at -O2 and
# -O3; -Os compiles them, and keeps the download small. The linker still optimises the
# whole module.
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE "-Os -DNDEBUG")

set(QN_WEB_THIRD_PARTY ${CMAKE_BINARY_DIR}/third_party)
file(MAKE_DIRECTORY ${QN_WEB_THIRD_PARTY}/include)
foreach(lib nlohmann fmt stb)
  if(NOT EXISTS ${QN_WEB_THIRD_PARTY}/include/${lib})
    file(CREATE_LINK /usr/include/${lib} ${QN_WEB_THIRD_PARTY}/include/${lib} SYMBOLIC)
  endif()
endforeach()

add_library(qn_web_headers INTERFACE)
target_include_directories(qn_web_headers SYSTEM INTERFACE ${QN_WEB_THIRD_PARTY}/include
                           ${QN_WEB_THIRD_PARTY}/include/stb)
target_compile_definitions(qn_web_headers INTERFACE FMT_HEADER_ONLY)
add_library(nlohmann_json::nlohmann_json ALIAS qn_web_headers)
add_library(fmt::fmt ALIAS qn_web_headers)
add_library(fmt::fmt-header-only ALIAS qn_web_headers)
add_library(qn_stb ALIAS qn_web_headers)

set(QN_SQLITE_SOURCE "" CACHE PATH "folder holding sqlite3.c and sqlite3.h for the browser build")
if(NOT EXISTS ${QN_SQLITE_SOURCE}/sqlite3.c)
  message(FATAL_ERROR "The browser build needs SQLite's amalgamation: run scripts/web-setup.sh (QN_SQLITE_SOURCE='${QN_SQLITE_SOURCE}')")
endif()
add_library(qn_sqlite STATIC ${QN_SQLITE_SOURCE}/sqlite3.c)
target_include_directories(qn_sqlite SYSTEM PUBLIC ${QN_SQLITE_SOURCE})
# One thread, no shared memory (so no WAL: the store falls back to a rollback journal),
# no extension loading.
target_compile_definitions(qn_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_WAL SQLITE_OMIT_LOAD_EXTENSION
                           SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_OMIT_DEPRECATED)
target_compile_options(qn_sqlite PRIVATE -w -O2)
add_library(SQLite::SQLite3 ALIAS qn_sqlite)

foreach(name SDL2 SDL2_TTF SDL2_MIXER HARFBUZZ ICU_UC VORBISFILE)
  add_library(qn_web_none_${name} INTERFACE)
  add_library(PkgConfig::${name} ALIAS qn_web_none_${name})
endforeach()
add_library(Threads::Threads INTERFACE IMPORTED)
