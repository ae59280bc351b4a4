# The "Video recorder" panel on a real Tulip view (under Xvfb): start, redraws,
# stop and the video written to the file chosen in the dialog.
vv_test(NAME test_capture_panel LABEL capture GL
        SOURCES ShownView.h CapturePanelTest.cpp VideoProbe.cpp
        ${CMAKE_SOURCE_DIR}/controller/SimpleAdvancedModeSwicthable.cpp
        LIBS vv_capture)
