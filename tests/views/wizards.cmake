# The view-creation wizard framework and the data-set view wizard.
vv_test(NAME test_views_wizards LABEL views
        SOURCES WizardFrameworkTest.cpp DatasetViewWizardTest.cpp
        LIBS vv_views)
