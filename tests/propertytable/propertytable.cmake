# The typed property table: cells, vector access, editors, delegates, the
# vector editor and the property widget.
vv_test(NAME test_propertytable_items LABEL propertytable
        SOURCES TableItemsTest.cpp DynamicTypeHandlerTest.cpp TulipTableWidgetTest.cpp
        LIBS vv_propertytable)
vv_test(NAME test_propertytable_editors LABEL propertytable
        SOURCES CellEditorsTest.cpp VectorEditorTest.cpp CellDelegatesTest.cpp
        LIBS vv_propertytable)
vv_test(NAME test_propertytable_widget LABEL propertytable
        SOURCES PropertyWidgetTest.cpp
        LIBS vv_propertytable)
