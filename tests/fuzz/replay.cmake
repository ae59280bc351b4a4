# The fuzz targets (fuzz/targets) built with the normal compiler, without
# libFuzzer, replaying their seed corpora and former failures (fuzz/corpus,
# fuzz/regressions).  The 60-second fuzz runs are scripts/fuzz.sh's.
file(GLOB vv_fuzz_target_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/targets/*.cpp)
vv_test(NAME test_fuzz_replay LABEL fuzzreplay
        SOURCES FuzzReplayTest.cpp ${CMAKE_SOURCE_DIR}/fuzz/FuzzTarget.cpp ${vv_fuzz_target_sources}
        LIBS vvplatform vv_controller
        NEEDS vv_sbml_import vv_csv_data_loader)
target_include_directories(test_fuzz_replay PRIVATE ${CMAKE_SOURCE_DIR}/fuzz
                           ${CMAKE_SOURCE_DIR}/tests/platform)
target_compile_definitions(test_fuzz_replay PRIVATE
                           VV_FUZZ_DATA_DIR="${CMAKE_SOURCE_DIR}/fuzz/data")
