vv_test(NAME test_platform_host LABEL platform GL
        SOURCES HostTest.cpp
        LIBS vv_host)
