vv_test(NAME test_platform_basics LABEL platform
        SOURCES PluginNamesTest.cpp
        LIBS vvplatform)

vv_test(NAME test_platform_project LABEL platform
        SOURCES ProjectFileTest.cpp ProjectAcceptanceTest.cpp ProjectRefusalTest.cpp ProjectDigestTest.cpp
                ProjectContainer.h GraphComparison.h ProjectDocuments.h
        LIBS vvplatform)

vv_test(NAME test_platform_registry LABEL platform
        SOURCES ControllerRegistryTest.cpp
        LIBS vvplatform)

vv_test(NAME test_platform_dialogs LABEL platform
        SOURCES DialogsTest.cpp
        LIBS vvplatform)

vv_test(NAME test_platform_find LABEL platform
        SOURCES FindSelectionTest.cpp
        LIBS vvplatform)
