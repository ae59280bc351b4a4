vv_test(NAME test_datasets_model LABEL datasets
        SOURCES DataSetModelTest.cpp AnimationTest.cpp
        LIBS vv_datasets
        NEEDS DataSetGlyphs)
vv_test(NAME test_datasets_glyphs LABEL datasets GL
        SOURCES DataSetGlyphRenderTest.cpp
        LIBS vv_datasets
        NEEDS DataSetGlyphs)
