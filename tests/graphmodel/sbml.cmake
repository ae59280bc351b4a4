# The stand-in "SBML" import plug-in, loaded by the test main from the
# plug-in folder.
vv_test(NAME test_sbml_import LABEL graphmodel
        SOURCES SbmlImportTest.cpp SbmlImportGroupsTest.cpp SbmlImportRefusalsTest.cpp
                SbmlImportTestSupport.h
        LIBS PkgConfig::SBML
        NEEDS vv_sbml_import)
target_include_directories(test_sbml_import PRIVATE ${CMAKE_SOURCE_DIR}/platform/plugins/sbml)
