/*
 * Connects the eight selectors of the form to an AlgorithmList held by pointer. updateLists()
 * carries names from the list to the selectors and applyModifications() carries them back; the
 * buttons combine these two with save() and load(). Without a list these operations do nothing, so
 * the widget can be built first and given its list later through setAlgorithmList().
 */
#include "AlgorithmListWidget.h"

#include <tulip/PropertyAlgorithm.h>

#include "AlgorithmList.h"
#include "QtHelpers.h"
#include "VelmoraVizAlgorithmTools.h"

using namespace VelmoraVizAlgorithmTools;

// setupUi() fills the combo box before it connects its signal, so the first choice reaches no
// slot. The explicit call to algorithmTypeChanged() hides all boxes but the one chosen at the
// start.
AlgorithmListWidget::AlgorithmListWidget(QWidget *parent) : QWidget(parent), list(nullptr) {
  setupUi(this);
  describeListSelectionButtons(this);
  algorithmTypeChanged();
}

AlgorithmListWidget::~AlgorithmListWidget() {}

// The pointer is kept, so the list has to outlive its use here. A null pointer leaves the
// selectors with the content they had.
void AlgorithmListWidget::setAlgorithmList(AlgorithmList *algorithmList) {
  list = algorithmList;
  updateLists();
  algorithmTypeChanged();
}

void AlgorithmListWidget::updateLists() {
  if (list == nullptr)
    return;
  updatePluginList(booleanListWidget,
                   algorithmList<tlp::BooleanType, tlp::BooleanType, tlp::BooleanAlgorithm>(),
                   list->booleanPlugins());
  updatePluginList(colorListWidget, algorithmList<tlp::ColorType, tlp::ColorType, tlp::ColorAlgorithm>(),
                   list->colorPlugins());
  updatePluginList(DoubleListWidget,
                   algorithmList<tlp::DoubleType, tlp::DoubleType, tlp::DoubleAlgorithm>(),
                   list->doublePlugins());
  updatePluginList(integerListWidget,
                   algorithmList<tlp::IntegerType, tlp::IntegerType, tlp::IntegerAlgorithm>(),
                   list->integerPlugins());
  // Layouts have different value types for nodes and edges, points and lines, where the other
  // kinds name one type twice.
  updatePluginList(layouListWidget, algorithmList<tlp::PointType, tlp::LineType, tlp::LayoutAlgorithm>(),
                   list->layoutPlugins());
  updatePluginList(sizeListWidget, algorithmList<tlp::SizeType, tlp::SizeType, tlp::SizeAlgorithm>(),
                   list->sizePlugins());
  updatePluginList(stringListWidget,
                   algorithmList<tlp::StringType, tlp::StringType, tlp::StringAlgorithm>(),
                   list->stringPlugins());
  updatePluginList(generalListWidget, generalAlgorithmList(), list->generalPlugins());
}

// The setters filter and sort again, so the list may differ from what the selectors show, in order
// for example, until updateLists() runs.
void AlgorithmListWidget::applyModifications() {
  if (list == nullptr)
    return;
  list->setBooleanPlugins(booleanListWidget->getSelectedStringsList());
  list->setColorPlugins(colorListWidget->getSelectedStringsList());
  list->setDoublePlugins(DoubleListWidget->getSelectedStringsList());
  list->setIntegerPlugins(integerListWidget->getSelectedStringsList());
  list->setLayoutPlugins(layouListWidget->getSelectedStringsList());
  list->setSizePlugins(sizeListWidget->getSelectedStringsList());
  list->setStringPlugins(stringListWidget->getSelectedStringsList());
  list->setGeneralPlugins(generalListWidget->getSelectedStringsList());
}

void AlgorithmListWidget::revertModifications() {
  updateLists();
}

// The array has to follow the order of the combo box entries: index 2, "Measure", shows
// doubleGroupBox. An index of -1, when nothing is chosen, leaves the visible box alone.
void AlgorithmListWidget::algorithmTypeChanged() {
  QGroupBox *const boxes[8] = {booleanGroupBox, colorGroupBox,  doubleGroupBox, integerGroupBox,
                               layoutGroupBox,  sizeGroupBox, stringGroupBox, generalGroupBox};
  const int index = comboBox->currentIndex();
  if (index >= 0 && index < 8)
    displaySelectionWidget(boxes[index]);
}

void AlgorithmListWidget::setCurrentPluginsAsDefault() {
  if (list == nullptr)
    return;
  // Applying comes first, as save() writes the list and not the selectors.
  applyModifications();
  list->save();
}

// The default is what load() finds: the saved lists, or the built-in ones when none are saved. The
// list itself changes at once, so revertModifications() cannot bring back its former content.
void AlgorithmListWidget::restoreDefaultPlugins() {
  if (list == nullptr)
    return;
  list->load();
  updateLists();
}

// A null box leaves all eight hidden.
void AlgorithmListWidget::displaySelectionWidget(QGroupBox *box) {
  for (QGroupBox *each : {booleanGroupBox, colorGroupBox, doubleGroupBox, integerGroupBox,
                          layoutGroupBox, sizeGroupBox, stringGroupBox, generalGroupBox})
    each->setVisible(false);
  if (box != nullptr)
    box->setVisible(true);
}

void AlgorithmListWidget::updatePluginList(tlp::StringsListSelectionWidget *selector,
                                           const std::vector<std::string> &offered,
                                           const std::vector<std::string> &listed) {
  // Both sides are emptied first, so that moves not yet applied and names from an earlier fill do
  // not remain.
  selector->clearSelectedStringsList();
  selector->clearUnselectedStringsList();
  fillStringListWidget(offered, listed, selector);
}
