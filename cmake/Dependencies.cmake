# Outside libraries: Tulip 5.4, Qt 5.15 and the native libraries of Debian 12.
find_package(Qt5 5.15 REQUIRED COMPONENTS Core Gui Widgets OpenGL Sql Network Xml Test
             WebKit WebKitWidgets)
find_package(OpenGL REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(ZLIB REQUIRED)

find_path(TULIP_INCLUDE_DIR tulip/TulipRelease.h REQUIRED)
foreach(part core ogl gui ogdf)
  find_library(TULIP_${part}_LIBRARY tulip-${part}-5.4 REQUIRED)
endforeach()
set(TULIP_PLUGINS_DIR /usr/lib/x86_64-linux-gnu/tulip CACHE PATH "Tulip's own plug-in folder")

add_library(vv_tulip INTERFACE)
target_include_directories(vv_tulip SYSTEM INTERFACE ${TULIP_INCLUDE_DIR})
# Debian's libgzstream (pulled in by tulip-core) lacks its zlib dependency.
target_link_libraries(vv_tulip INTERFACE
  ${TULIP_gui_LIBRARY} ${TULIP_ogl_LIBRARY} ${TULIP_core_LIBRARY}
  Qt5::Widgets Qt5::OpenGL Qt5::Network Qt5::Xml OpenGL::GL
  "-Wl,--no-as-needed" ZLIB::ZLIB "-Wl,--as-needed")
target_compile_definitions(vv_tulip INTERFACE NDEBUG)

pkg_check_modules(SBML IMPORTED_TARGET libsbml)
pkg_check_modules(OPENBABEL IMPORTED_TARGET openbabel-3)
pkg_check_modules(FFMPEG IMPORTED_TARGET libavformat libavcodec libavutil libswscale)
pkg_check_modules(GSOAP IMPORTED_TARGET gsoap++)
find_program(SOAPCPP2 soapcpp2)
