# The pathway tree and the scopes tree, over hand-made networks and models
# imported through the "SBML" plug-in.
vv_test(NAME test_controller_trees LABEL controller
        SOURCES PathwayTreeTest.cpp ScopesTreeTest.cpp TreeTestNetwork.h
        LIBS vv_controller
        NEEDS vv_sbml_import)
