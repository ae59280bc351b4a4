# Information queries: querier interface, result records, HTML page writer,
# result choice dialog, molecule builder.
vv_test(NAME test_queries LABEL queries
        SOURCES DataBaseQuerrierTest.cpp QueryResultTest.cpp HtmlPageGeneratorTest.cpp
                SingleListSelectionDialogTest.cpp MolecularCreatorTest.cpp
        LIBS vv_queries vv_controller)
# The large cofactors take their full minimisation: a binary of their own.
vv_test(NAME test_queries_cofactors LABEL queries TIMEOUT 900
        SOURCES CofactorMoleculeTest.cpp
        LIBS vv_queries vv_controller)
