# The layout factories and their chooser over real Tulip layouts and the
# stand-in "Metabolic Network Layout", on an imported model.  The tests build
# the factory sources themselves, so that they do not wait for the rest of
# the views module.
set(vv_layout_sources)
foreach(f LayoutFactory.h LayoutFactoriesManager.cpp LayoutFactoriesManager.h
          LayoutFactoriesManagerWidget.cpp LayoutFactoriesManagerWidget.h
          LayoutFactoriesManagerWidget.ui
          SimpleTulipLayoutPluginGraphFactory.cpp SimpleTulipLayoutPluginGraphFactory.h
          GemFrickGraphFactory.cpp GemFrickGraphFactory.h FM3GraphFactory.cpp FM3GraphFactory.h
          LayoutRun.cpp LayoutRun.h
          LumivarMetabolicNetworkGraphFactory.cpp LumivarMetabolicNetworkGraphFactory.h
          LumivarUngroupMetabolicNetworkGraphFactory.cpp
          LumivarUngroupMetabolicNetworkGraphFactory.h)
  list(APPEND vv_layout_sources ${CMAKE_SOURCE_DIR}/views/${f})
endforeach()
# The preview pictures are compiled-in resources of the main library.
list(APPEND vv_layout_sources ${CMAKE_SOURCE_DIR}/controller/VelmoraVizRessource.qrc)

vv_test(NAME test_layout_factories LABEL views
        SOURCES LayoutFactoriesTest.cpp PathwayLayoutFactoriesTest.cpp LayoutTestNetwork.h
                LayoutResponsivenessTest.cpp LayoutThreadsTest.cpp
                ../common/BlockingLayout.cpp ../common/BlockingLayout.h ../common/BlockingLayoutFiles.h
                ${vv_layout_sources}
        LIBS vv_graphmodel vvplatform
        NEEDS vv_sbml_import vv_metabolic_network_layout)

# Draws the preview pictures of the chooser (a disabled test, run by hand).
vv_test(NAME test_layout_previews LABEL views
        SOURCES PreviewPictureTool.cpp LayoutTestNetwork.h
                ${vv_layout_sources}
        LIBS vv_graphmodel vvplatform
        NEEDS vv_sbml_import vv_metabolic_network_layout)
foreach(t test_layout_factories test_layout_previews)
  if(TARGET ${t})
    target_include_directories(${t} PRIVATE ${CMAKE_SOURCE_DIR}/views)
  endif()
endforeach()
