# Video capture: the MPEG writer over FFmpeg and the frame grabber of a real
# Tulip view (under Xvfb).
vv_test(NAME test_capture_writer LABEL capture
        SOURCES MpegWriterTest.cpp SnapshotMakerFormatTest.cpp VideoProbe.cpp
        LIBS vv_capture)
vv_test(NAME test_capture_grabber LABEL capture GL
        SOURCES ShownView.h FrameGrabberTest.cpp VideoProbe.cpp
        LIBS vv_capture)
