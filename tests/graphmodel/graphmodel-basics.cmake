# Shared names, saved-state contract, graph tools, filter, Qt helpers and the
# metabolic mix-in.
vv_test(NAME test_graphmodel_tools LABEL graphmodel
        SOURCES GraphToolsTest.cpp GraphMementoTest.cpp GraphPropertyFilterTest.cpp
                MetabolicNetworkGraphTest.cpp
        LIBS vv_graphmodel vvplatform)
vv_test(NAME test_graphmodel_qthelpers LABEL graphmodel
        SOURCES QtHelpersTest.cpp
        LIBS vv_graphmodel)
