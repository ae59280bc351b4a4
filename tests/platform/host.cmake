vv_test(NAME test_platform_host LABEL platform GL
        SOURCES HostTest.cpp
        LIBS vv_host)

vv_test(NAME test_platform_workspace LABEL platform GL
        SOURCES WorkspaceViewsTest.cpp
        LIBS vvplatform
        NEEDS vv_metabolic_network_view)
