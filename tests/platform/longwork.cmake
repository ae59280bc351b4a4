# Long work on the worker thread: the "SBML" import's reading, jobs given up,
# the active runs the host asks about, and what a layout run hands the
# layout program.
vv_test(NAME test_platform_longwork LABEL platform
        SOURCES LongWorkTest.cpp LayoutExchangeTest.cpp ../common/BlockingLayout.cpp ../common/BlockingLayout.h ../common/BlockingLayoutFiles.h
        LIBS vvplatform
        NEEDS vv_sbml_import)

# No property algorithm runs on the GUI thread while the worker runs a job:
# an algorithm menu run, the Document View's layout of its tiles and a
# layout run without a progress, with a stopped layout still on the worker.
vv_test(NAME test_platform_tulip_runner LABEL platform GL
        SOURCES TulipRunnerTest.cpp ../common/BlockingLayout.cpp ../common/BlockingLayout.h ../common/BlockingLayoutFiles.h
        LIBS vvplatform vv_preferences vv_docview
        NEEDS vv_space_filling_curves)
