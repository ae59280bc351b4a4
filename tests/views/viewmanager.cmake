# The view manager with real Tulip views in a real workspace (under Xvfb):
# network views, the Information View and molecule view, titles, closing,
# rendering switches, data-set views and the saved window state.
vv_test(NAME test_views_viewmanager LABEL views GL
        SOURCES ViewManagerTest.cpp SavedWindowStateTest.cpp ViewManagerControllerTest.cpp
                RestoredWindowsActivationTest.cpp
                ViewManagerTestSupport.h
        LIBS vv_views
        NEEDS vv_metabolic_network_view vv_molecular_view docview)
