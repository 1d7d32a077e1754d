# The engine layer and the framework as a package other games build on.
#
# `cmake --install build --prefix DIR` writes, beside the game:
#   DIR/include/engine/..., DIR/include/framework/...   the public headers, same paths as here
#   DIR/lib/liblumora_<module>.a                          one static library per module
#   DIR/lib/cmake/Lumora/                                 find_package(Lumora CONFIG)
#   DIR/lib/pkgconfig/lumora.pc                           the same for pkg-config
#   DIR/share/lumora/fonts/                               a Latin font to start with
# Everything here is the install component `Lumora` (the game is the default one).
# Targets: Lumora::engine (every engine module), Lumora::framework (every framework module
# but the editor tools), Lumora::framework_editor (where they are built), and each module
# by its own name (Lumora::engine_core, Lumora::framework_services, ...).
#
# The modules come from the module map (cmake/Modules.cmake), so a module added under
# engine/ or framework/ is packaged without an edit here; headers are installed by
# globbing each module's folder when the install runs. Nothing of services/, game/ or
# app/ is installed as a library or header.
set(LUMORA_VERSION 0.1.0)

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# How each outside library a packaged module links is found again by a game that uses
# the package: its find_package call and its pkg-config name. A module that links
# another one stops the configuration until it is added here.
set(qn_outside_fmt::fmt "fmt" "fmt")
set(qn_outside_nlohmann_json::nlohmann_json "nlohmann_json 3" "nlohmann_json")
set(qn_outside_SQLite::SQLite3 "SQLite3" "sqlite3")
set(qn_outside_RTTR::Core "rttr CONFIG" "")

# Modules below engine/ and framework/, in the order they were declared.
function(qn_packaged_modules out)
  get_property(modules GLOBAL PROPERTY QN_MODULES)
  set(found)
  foreach(m ${modules})
    get_property(kind GLOBAL PROPERTY QN_MODULE_KIND_${m})
    get_property(dir GLOBAL PROPERTY QN_MODULE_DIR_${m})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
    if(kind STREQUAL "library" AND rel MATCHES "^(engine|framework)/")
      list(APPEND found ${m})
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# `modules` ordered so that every module comes before the modules it uses (the order a
# static link line needs): a depth-first walk, each module put in front once its
# dependencies are placed.
function(qn_link_order_visit m modules)
  get_property(done GLOBAL PROPERTY QN_LINK_ORDER_DONE)
  if(m IN_LIST done)
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY QN_LINK_ORDER_DONE ${m})
  get_property(deps GLOBAL PROPERTY QN_MODULE_DEPS_${m})
  foreach(d ${deps})
    if(d IN_LIST modules)
      qn_link_order_visit(${d} "${modules}")
    endif()
  endforeach()
  get_property(order GLOBAL PROPERTY QN_LINK_ORDER)
  list(PREPEND order ${m})
  set_property(GLOBAL PROPERTY QN_LINK_ORDER ${order})
endfunction()

function(qn_link_order out modules)
  set_property(GLOBAL PROPERTY QN_LINK_ORDER_DONE "")
  set_property(GLOBAL PROPERTY QN_LINK_ORDER "")
  foreach(m ${modules})
    qn_link_order_visit(${m} "${modules}")
  endforeach()
  get_property(order GLOBAL PROPERTY QN_LINK_ORDER)
  set(${out} ${order} PARENT_SCOPE)
endfunction()

function(qn_install_package)
  qn_packaged_modules(modules)
  set(engine_modules)
  set(framework_modules)
  set(find_calls)
  set(pkg_modules)
  set(pc_requires)
  set(pc_plain_libs)
  set(has_editor FALSE)
  foreach(m ${modules})
    get_property(dir GLOBAL PROPERTY QN_MODULE_DIR_${m})
    get_property(deps GLOBAL PROPERTY QN_MODULE_DEPS_${m})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
    if(rel MATCHES "^engine/")
      list(APPEND engine_modules ${m})
    elseif(m STREQUAL "framework_editor")
      set(has_editor TRUE)
    else()
      list(APPEND framework_modules ${m})
    endif()

    set_target_properties(${m} PROPERTIES OUTPUT_NAME lumora_${m})
    set_property(TARGET ${m} APPEND PROPERTY INTERFACE_COMPILE_FEATURES cxx_std_20)
    install(TARGETS ${m} EXPORT LumoraTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Lumora)
    # Headers of the backends this build leaves out would not compile against it.
    set(skip)
    foreach(backend ${QN_ALL_BACKENDS})
      if(NOT backend IN_LIST QN_BACKENDS)
        list(APPEND skip PATTERN "${backend}_*" EXCLUDE)
      endif()
    endforeach()
    install(DIRECTORY ${dir}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${rel}
            COMPONENT Lumora FILES_MATCHING PATTERN "*.h" ${skip})

    foreach(d ${deps})
      if(d IN_LIST modules OR d STREQUAL "qn_stb")
        continue()
      elseif(d MATCHES "^PkgConfig::(.+)$")
        set(prefix ${CMAKE_MATCH_1})
        list(APPEND pkg_modules "${prefix}=${${prefix}_MODULE_NAME}")
        if(NOT m STREQUAL "framework_editor")
          list(APPEND pc_requires ${${prefix}_MODULE_NAME})
        endif()
      elseif(d STREQUAL "Threads::Threads")
        # The store's checkpoint thread: found again by CMake, -pthread for pkg-config.
        list(APPEND find_calls "Threads")
        list(APPEND pc_plain_libs "-pthread")
      elseif(DEFINED qn_outside_${d})
        list(GET qn_outside_${d} 0 call)
        list(GET qn_outside_${d} 1 pc)
        list(APPEND find_calls "${call}")
        if(pc AND NOT m STREQUAL "framework_editor")
          list(APPEND pc_requires ${pc})
        endif()
      elseif(NOT d MATCHES "::")
        list(APPEND pc_plain_libs "-l${d}")
      else()
        message(FATAL_ERROR "${m} links ${d}: say in cmake/Package.cmake how a game finds it")
      endif()
    endforeach()
  endforeach()
  foreach(v find_calls pkg_modules pc_requires pc_plain_libs)
    list(REMOVE_DUPLICATES ${v})
  endforeach()

  # Engine and framework as one target each.
  add_library(lumora_engine INTERFACE)
  target_link_libraries(lumora_engine INTERFACE ${engine_modules})
  add_library(lumora_framework INTERFACE)
  target_link_libraries(lumora_framework INTERFACE ${framework_modules} lumora_engine)
  set_target_properties(lumora_engine PROPERTIES EXPORT_NAME engine)
  set_target_properties(lumora_framework PROPERTIES EXPORT_NAME framework)
  # The image codecs' headers, as the render module is compiled with them.
  install(TARGETS qn_stb lumora_engine lumora_framework EXPORT LumoraTargets COMPONENT Lumora)
  # Builds what the package holds and nothing of the game:
  #   cmake --build build --target lumora_package && cmake --install build --component Lumora
  add_custom_target(lumora_package)
  add_dependencies(lumora_package ${modules})
  add_library(Lumora::engine ALIAS lumora_engine)
  add_library(Lumora::framework ALIAS lumora_framework)

  set(cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Lumora)
  install(EXPORT LumoraTargets NAMESPACE Lumora:: DESTINATION ${cmake_dir} COMPONENT Lumora)
  set(LUMORA_FIND_CALLS "")
  foreach(call ${find_calls})
    string(APPEND LUMORA_FIND_CALLS "find_dependency(${call})\n")
  endforeach()
  set(LUMORA_PKG_MODULES "")
  foreach(pair ${pkg_modules})
    string(REPLACE "=" ";" pair ${pair})
    list(GET pair 0 prefix)
    list(GET pair 1 name)
    string(APPEND LUMORA_PKG_MODULES
           "if(NOT TARGET PkgConfig::${prefix})\n  pkg_check_modules(${prefix} REQUIRED QUIET IMPORTED_TARGET ${name})\nendif()\n")
  endforeach()
  set(LUMORA_HAS_EDITOR ${has_editor})
  configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/LumoraConfig.cmake.in
                                ${CMAKE_BINARY_DIR}/package/LumoraConfig.cmake INSTALL_DESTINATION ${cmake_dir}
                                PATH_VARS CMAKE_INSTALL_DATADIR)
  write_basic_package_version_file(${CMAKE_BINARY_DIR}/package/LumoraConfigVersion.cmake
                                   VERSION ${LUMORA_VERSION} COMPATIBILITY SameMinorVersion)
  install(FILES ${CMAKE_BINARY_DIR}/package/LumoraConfig.cmake ${CMAKE_BINARY_DIR}/package/LumoraConfigVersion.cmake
          DESTINATION ${cmake_dir} COMPONENT Lumora)

  # pkg-config: the engine and the framework (not the editor tools), libraries in link order.
  qn_link_order(ordered "${engine_modules};${framework_modules}")
  set(libs "")
  foreach(m ${ordered})
    string(APPEND libs " -llumora_${m}")
  endforeach()
  list(JOIN pc_requires " " LUMORA_PC_REQUIRES)
  list(JOIN pc_plain_libs " " plain)
  set(LUMORA_PC_LIBS "-L\${libdir}${libs} ${plain}")
  set(LUMORA_PC_CFLAGS "-I\${includedir} -isystem ${STB_INCLUDE_DIR} -std=c++20")
  set(LUMORA_LIBDIR ${CMAKE_INSTALL_LIBDIR})
  string(REGEX REPLACE "[^/]+" ".." LUMORA_PC_UP "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
  set(LUMORA_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR})
  configure_file(${CMAKE_SOURCE_DIR}/cmake/lumora.pc.in ${CMAKE_BINARY_DIR}/package/lumora.pc @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/package/lumora.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT Lumora)

  # A font for a first start: the Latin face of the game's fonts, with its licence.
  set(fonts ${CMAKE_INSTALL_DATADIR}/lumora/fonts)
  install(FILES ${CMAKE_SOURCE_DIR}/content/fonts/NotoSans-Bold.ttf ${CMAKE_SOURCE_DIR}/content/fonts/LICENSE-OFL.txt
          DESTINATION ${fonts} COMPONENT Lumora)
  install(FILES ${CMAKE_SOURCE_DIR}/cmake/lumora_fonts.json DESTINATION ${fonts} RENAME fonts.json COMPONENT Lumora)
  install(FILES ${CMAKE_SOURCE_DIR}/CHANGELOG.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lumora COMPONENT Lumora)
endfunction()

qn_install_package()
