# Build helpers shared by every folder.
#
#   vv_module(NAME n [DELIVERABLE main|docview] [LIBS ...] [SOURCES ...] [NO_GLOB])
#     a static library vv_<n> made of the sources of the calling folder
#     (*.cpp, *.h, *.ui, *.qrc, not recursive) plus SOURCES; the folder is a
#     public include directory.  With DELIVERABLE it is linked whole into that
#     deliverable (libVelmoraViz-3.3.1 or docview) and compiled with hidden
#     visibility: the deliverables export nothing of their own.
#   vv_plugin(NAME n SOURCES ... [LIBS ...])
#     a Tulip plug-in library in the plug-in folder (build/plugins).
#   vv_test(NAME n SOURCES ... [LIBS ...] LABEL l [GL] [TIMEOUT s] [NEEDS targets])
#     a GoogleTest executable run by CTest under label l.  Tests without GL run
#     on Qt's offscreen platform; GL tests need an X display (xvfb-run).  Every
#     test is built after the stand-in plug-ins in the full build; NEEDS names
#     targets to build first in every build (stand-in plug-ins the test loads,
#     VelmoraViz, docview, velmoraviz).

function(vv_module)
  cmake_parse_arguments(M "NO_GLOB" "NAME;DELIVERABLE" "LIBS;SOURCES" ${ARGN})
  set(sources ${M_SOURCES})
  if(NOT M_NO_GLOB)
    file(GLOB globbed CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
         ${CMAKE_CURRENT_SOURCE_DIR}/*.ui ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    list(APPEND sources ${globbed})
  endif()
  add_library(vv_${M_NAME} STATIC ${sources})
  target_include_directories(vv_${M_NAME} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(vv_${M_NAME} PUBLIC vv_tulip ${M_LIBS})
  set_target_properties(vv_${M_NAME} PROPERTIES AUTOUIC_SEARCH_PATHS "${CMAKE_SOURCE_DIR}/resources")
  if(M_DELIVERABLE)
    set_property(GLOBAL APPEND PROPERTY VV_${M_DELIVERABLE}_MODULES vv_${M_NAME})
    # A deliverable shows the process none of its own symbols: Tulip finds
    # its plug-ins through their registrations, and a class of ours must
    # never stand in for one of the same name in another library (Tulip's
    # plug-ins have classes named as some of ours).
    set_target_properties(vv_${M_NAME} PROPERTIES CXX_VISIBILITY_PRESET hidden
                          VISIBILITY_INLINES_HIDDEN ON)
  endif()
endfunction()

function(vv_plugin)
  cmake_parse_arguments(P "" "NAME;OUTPUT_NAME" "LIBS;SOURCES" ${ARGN})
  add_library(${P_NAME} MODULE ${P_SOURCES})
  target_link_libraries(${P_NAME} PRIVATE vv_tulip ${P_LIBS})
  # Tulip's folder loader (PluginLibraryLoader::loadPluginsFromDir) takes only
  # libraries carrying its version suffix: the host and the tests load the
  # stand-ins that way, before Tulip lists its glyphs, while the deliverables,
  # named otherwise, are loaded by path.
  if(NOT P_OUTPUT_NAME)
    set(P_OUTPUT_NAME ${P_NAME})
  endif()
  if(NOT P_OUTPUT_NAME MATCHES "-5\\.4\\.0$")
    string(APPEND P_OUTPUT_NAME "-5.4.0")
  endif()
  set_target_properties(${P_NAME} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${VV_PLUGIN_OUTPUT_DIR}
                        OUTPUT_NAME "${P_OUTPUT_NAME}")
  set_property(GLOBAL APPEND PROPERTY VV_PLUGINS ${P_NAME})
  install(TARGETS ${P_NAME} LIBRARY DESTINATION lib/velmoraviz/plugins)
endfunction()

# A deliverable holds every object of its modules (plug-in registrations
# included, which nothing references); the modules are also linked as static
# libraries for what they need of each other and of outside libraries, which
# then adds no object twice.
function(vv_deliverable target modules)
  add_library(${target} MODULE ${CMAKE_SOURCE_DIR}/platform/deliverable_anchor.cpp)
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  foreach(m ${modules})
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${m}>)
  endforeach()
  target_link_libraries(${target} PRIVATE ${modules})
  # A plug-in with a missing symbol would only fail when Tulip loads it.
  target_link_options(${target} PRIVATE -Wl,--no-undefined)
  set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${VV_PLUGIN_OUTPUT_DIR})
  install(TARGETS ${target} LIBRARY DESTINATION lib/velmoraviz/plugins)
endfunction()

function(vv_assemble_deliverables)
  # libVelmoraViz-3.3.1: the main plug-in library.
  get_property(main_modules GLOBAL PROPERTY VV_main_MODULES)
  vv_deliverable(VelmoraViz "${main_modules}")
  target_link_libraries(VelmoraViz PRIVATE vvplatform)
  set_target_properties(VelmoraViz PROPERTIES OUTPUT_NAME "VelmoraViz-3.3.1")
  # docview: the Document View plug-in library.
  get_property(docview_modules GLOBAL PROPERTY VV_docview_MODULES)
  vv_deliverable(docview "${docview_modules}")
endfunction()

function(vv_test)
  cmake_parse_arguments(T "GL" "NAME;LABEL;TIMEOUT" "SOURCES;LIBS;NEEDS" ${ARGN})
  set(sources)
  foreach(src ${T_SOURCES})
    if(NOT IS_ABSOLUTE ${src})
      set(src ${CMAKE_CURRENT_LIST_DIR}/${src})
    endif()
    # While a test is being written its sources may not all exist yet: a
    # developer's build skips it; the full build (VV_STRICT) refuses it.
    if(NOT EXISTS ${src} AND NOT VV_STRICT)
      message(WARNING "${T_NAME} skipped: ${src} does not exist")
      return()
    endif()
    list(APPEND sources ${src})
  endforeach()
  add_executable(${T_NAME} ${sources})
  target_include_directories(${T_NAME} PRIVATE ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(${T_NAME} PRIVATE vv_testmain ${T_LIBS})
  # The full build makes every stand-in plug-in first; a developer's build
  # makes only what NEEDS names, so that others' plug-ins in the making do not
  # stop it (build the stand-ins a test loads with it).
  if(VV_STRICT)
    add_dependencies(${T_NAME} vv_all_plugins)
  endif()
  if(T_NEEDS)
    add_dependencies(${T_NAME} ${T_NEEDS})
  endif()
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 600)
  endif()
  set(env "VV_PLUGIN_DIR=${VV_PLUGIN_OUTPUT_DIR}")
  if(NOT T_GL)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  set_tests_properties(${T_NAME} PROPERTIES LABELS ${T_LABEL} TIMEOUT ${T_TIMEOUT}
                       ENVIRONMENT "${env}")
endfunction()
