# Long work on the worker thread: the "SBML" import's reading, jobs given up,
# the active runs the host asks about.
vv_test(NAME test_platform_longwork LABEL platform
        SOURCES LongWorkTest.cpp ../common/BlockingLayout.cpp ../common/BlockingLayout.h
        LIBS vvplatform
        NEEDS vv_sbml_import)
