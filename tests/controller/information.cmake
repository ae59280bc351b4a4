# The controller's information requests end to end against the PublicHouse
# test server and the KEGG SOAP stand-in, with real views (run under Xvfb):
# pages, molecules, links, failures reported once per request, the project's
# saved addresses, the recording action and the restored window mapping.
vv_test(NAME test_controller_information LABEL controller GL TIMEOUT 300
        SOURCES ControllerInformationTest.cpp ControllerTestSupport.h
                ../queries/QueriesTestSupport.cpp
        LIBS vv_controller vv_kegg_service
        NEEDS vv_sbml_import vv_metabolic_network_view vv_molecular_view docview)
