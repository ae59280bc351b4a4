# Cluster facade, drawable network and graph mirroring.
vv_test(NAME test_graphmodel_network LABEL graphmodel
        SOURCES ClusteredGraphDecoratorTest.cpp GraphSynchronizerTest.cpp
                DrawableNetworkImplTest.cpp
        LIBS vv_graphmodel vvplatform)
