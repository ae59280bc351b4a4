# The dock's element properties panel over the typed property table.
vv_test(NAME test_propertytable_panel LABEL propertytable
        SOURCES ElementPropertiesPanelTest.cpp
        LIBS vv_propertytable)
