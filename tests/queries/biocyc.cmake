# The BioCyc page fetcher and querier against a local HTTP server, and the
# multi-database querier over test queriers and the BioCyc querier.
vv_test(NAME test_queries_biocyc LABEL queries
        SOURCES BiocycQuerrierTest.cpp MultiDBQuerrierTest.cpp
        LIBS vv_queries)
