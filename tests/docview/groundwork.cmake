# Document View groundwork: media types, loaders, selection filter graph,
# settings panel, renderer choice.
vv_test(NAME test_docview_groundwork LABEL docview
        SOURCES MimeTypeTest.cpp LoaderTest.cpp FilterGraphTest.cpp SettingsPanelTest.cpp TestHttpServer.h
                PeakMemory.h
        LIBS vv_docview)
# Renderers drawing real widgets (web pages, OpenGL): under Xvfb.
vv_test(NAME test_docview_renderers LABEL docview GL
        SOURCES RendererTest.cpp
        LIBS vv_docview)
