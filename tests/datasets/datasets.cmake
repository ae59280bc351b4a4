vv_test(NAME test_datasets_model LABEL datasets
        SOURCES DataSetModelTest.cpp AnimationTest.cpp
        LIBS vv_datasets
        NEEDS DataSetGlyphs)
vv_test(NAME test_datasets_glyphs LABEL datasets GL
        SOURCES DataSetGlyphRenderTest.cpp
        LIBS vv_datasets
        NEEDS DataSetGlyphs)
# A program linked with the main library itself (not its module libraries),
# beside which Tulip's own plug-ins are loaded.
vv_test(NAME test_datasets_linked_library LABEL datasets
        SOURCES LinkedLibraryTest.cpp
        LIBS vvplatform -Wl,--no-as-needed $<TARGET_FILE:VelmoraViz> ${CMAKE_DL_LIBS}
        NEEDS VelmoraViz docview)
