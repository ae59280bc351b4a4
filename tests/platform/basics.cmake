vv_test(NAME test_platform_basics LABEL platform
        SOURCES PluginNamesTest.cpp
        LIBS vvplatform)
