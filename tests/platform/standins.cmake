# The stand-ins of the outside plug-ins that the system calls by name (the
# metabolic layout with the parameters our layout factory gives it).
vv_test(NAME test_standin_algorithms LABEL platform
        SOURCES StandInAlgorithmsTest.cpp
        LIBS vv_views
        NEEDS vv_sbml_import vv_metabolic_network_layout vv_space_filling_curves)

vv_test(NAME test_standin_views LABEL platform GL
        SOURCES StandInViewsTest.cpp SceneXmlCheckTest.cpp
        LIBS vvplatform
        NEEDS vv_metabolic_network_view vv_molecular_view)
