# The controller "Velmora Viz" driven as the host drives it, on real models.
vv_test(NAME test_controller_lifecycle LABEL controller
        SOURCES ControllerLifecycleTest.cpp ControllerTestSupport.h
        LIBS vv_controller
        NEEDS vv_sbml_import)
