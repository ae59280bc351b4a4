# Building blocks of the controller: property synchronizer, mode tree, tree
# widget and its drag format, element counts, node URLs, small widgets.
vv_test(NAME test_controller_blocks LABEL controller
        SOURCES NodeUrlTest.cpp NodeUrlDecodingTest.cpp PropertySynchronizerTest.cpp
                SimpleAdvancedModeTest.cpp TulipTreeWidgetTest.cpp WidgetsTest.cpp NetworkElementsNumberLabelTest.cpp
        LIBS vv_controller)

# The animated zoom needs an OpenGL view (run under Xvfb).
vv_test(NAME test_controller_zoom LABEL controller GL
        SOURCES ZoomTest.cpp
        LIBS vv_controller)
