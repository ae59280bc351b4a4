# The view-creation wizard framework and the data-set view wizard.
vv_test(NAME test_views_wizards LABEL views
        SOURCES WizardFrameworkTest.cpp DatasetViewWizardTest.cpp
        LIBS vv_views)
# The network-view wizard laying a small network out into a real "Metabolic
# Network View" (under Xvfb).
vv_test(NAME test_views_network_wizard LABEL views GL
        SOURCES NetworkWizardTest.cpp ViewManagerTestSupport.h NetworkWizardRunTest.cpp
                ../common/BlockingLayout.cpp ../common/BlockingLayout.h ../common/BlockingLayoutFiles.h
        LIBS vv_views
        NEEDS vv_metabolic_network_view)
