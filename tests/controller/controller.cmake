# The controller "Velmora Viz" driven as the host drives it, on real models.
vv_test(NAME test_controller_lifecycle LABEL controller
        SOURCES ControllerLifecycleTest.cpp ControllerDockTest.cpp ControllerMenusTest.cpp
                ControllerScenario.h ControllerTestSupport.h
        LIBS vv_controller
        NEEDS vv_sbml_import vv_csv_data_loader)

# The same with real views in the workspace (OpenGL: run under Xvfb).
vv_test(NAME test_controller_views LABEL controller GL
        SOURCES ControllerViewsTest.cpp ControllerTestSupport.h
        LIBS vv_controller
        NEEDS vv_sbml_import vv_metabolic_network_view vv_molecular_view docview
              vv_metabolic_network_layout)

# The controller in the host's main window (save, reopen, close).
vv_test(NAME test_controller_host LABEL controller GL
        SOURCES HostDocumentTest.cpp ControllerTestSupport.h HostLongRunTest.cpp
                ../common/BlockingLayout.cpp ../common/BlockingLayout.h ../common/BlockingLayoutFiles.h GenomeScaleModel.h
                ../platform/GraphComparison.h
        LIBS vv_controller vv_host
        NEEDS vv_sbml_import vv_metabolic_network_view vv_molecular_view docview
              vv_metabolic_network_layout)
