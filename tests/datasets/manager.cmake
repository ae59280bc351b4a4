vv_test(NAME test_datasets_manager LABEL datasets
        SOURCES DataSetsManagerTest.cpp DataSetTreeTest.cpp DataSetsTestSupport.cpp
        LIBS vv_datasets
        NEEDS vv_csv_data_loader DataSetGlyphs)
