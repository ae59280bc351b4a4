# The benchmark's own instruments: the layout check, the styling handed to
# the bare child process, the wait for the end of a view's drawing and the
# driver of dialogs, on real Tulip views and Qt dialogs.
vv_test(NAME test_bench_support LABEL bench GL
        SOURCES BenchSupportTest.cpp ../../bench/BenchSupport.cpp ../../bench/BenchSupport.h
                ../../bench/BareTulip.cpp ../../bench/BareTulip.h
        LIBS PkgConfig::SBML)
target_include_directories(test_bench_support PRIVATE ${CMAKE_SOURCE_DIR}/bench)
