# The Document View itself, its tiles and its detail mode (under Xvfb).
vv_test(NAME test_docview_view LABEL docview GL
        SOURCES DocumentViewTest.cpp ViewTestSupport.h TestHttpServer.h
        LIBS vv_docview)
