# Information sources and the whole information request: the PublicHouse
# querier on a real MariaDB server, the KEGG querier over a real SOAP
# exchange, the information pages and the wrapper's request.
vv_test(NAME test_queries_sources LABEL queries TIMEOUT 300
        SOURCES QueriesTestSupport.cpp PublicHouseQuerrierTest.cpp KeggDataBaseQuerrierTest.cpp
                InformationPagesTest.cpp
        LIBS vv_queries vv_controller vv_kegg_service)
vv_test(NAME test_queries_request LABEL queries TIMEOUT 300
        SOURCES QueriesTestSupport.cpp InformationRequestTest.cpp
        LIBS vv_queries vv_controller vv_kegg_service)
