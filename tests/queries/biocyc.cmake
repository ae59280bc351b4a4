# The BioCyc page fetcher and querier against a local HTTP server, and the
# multi-database querier over test queriers and the BioCyc querier.  The
# fetcher's progress dialog is clicked through the window system's queue
# (Qt's QPA interface).  Every queries program links the controller module:
# the information wrapper keeps the controller it is driven by, and the
# undefined-behaviour sanitizer's type checks of those calls need the
# controller's type information.
vv_test(NAME test_queries_biocyc LABEL queries
        SOURCES BiocycQuerrierTest.cpp MultiDBQuerrierTest.cpp
        LIBS vv_queries vv_controller Qt5::GuiPrivate)
