vv_test(NAME test_datasets_player LABEL datasets
        SOURCES DataPlayerTest.cpp DataSetsTestSupport.cpp
        LIBS vv_datasets)
