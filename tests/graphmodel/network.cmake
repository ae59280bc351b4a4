# Networks with scopes, the metabolic network root and its scopes, over
# models imported through the "SBML" plug-in.
vv_test(NAME test_network_model LABEL graphmodel
        SOURCES NetworkGraphTest.cpp MetabolicNetworkGraphRootTest.cpp NetworkTestDocument.h
        LIBS vv_graphmodel vvplatform
        NEEDS vv_sbml_import)
