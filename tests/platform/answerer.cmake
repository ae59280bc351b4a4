# The dialog answerer every test folder uses (tests/common), on Qt's dialogs.
vv_test(NAME test_platform_dialog_answerer LABEL platform
        SOURCES DialogAnswererTest.cpp)

# The waits on a condition every test folder uses (tests/common).
vv_test(NAME test_platform_waits LABEL platform
        SOURCES WaitsTest.cpp)
