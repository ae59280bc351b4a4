# Preferences and algorithm lists: the lists in the user's settings, their
# editor, algorithm menus and runs, the preferences dialog and its saved
# state, and the metabolic network algorithms the default lists name.
vv_test(NAME test_preferences LABEL preferences
        SOURCES PreferencesTestSupport.h PreferencesTestSupport.cpp AlgorithmListTest.cpp
                AlgorithmToolsTest.cpp AlgorithmListWidgetTest.cpp PropertyDialogTest.cpp
                ChokePointsTest.cpp NetworkPreferencesTest.cpp
        LIBS vv_preferences
        NEEDS ChokePoints vv_sbml_import)
