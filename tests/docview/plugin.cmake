# The Document View as Tulip plug-ins of the docview library: registration,
# creation by name through the platform's view manager, project round trip.
vv_test(NAME test_docview_plugin LABEL docview GL
        SOURCES DocumentViewPluginTest.cpp ViewTestSupport.h TestHttpServer.h
        LIBS vvplatform
        NEEDS docview)
