/*
 * Keeps the visual preferences directly in the widgets of the form: the getters read a widget and
 * the setters write one, with no second copy. initMetabolicPreferences first offers the graph's
 * properties in the lists and then sets defaults through the same setters; restoreState later
 * overrides those for which a saved state has a value. That order matters, because the setters for
 * labels and property lists work from what the widgets already offer. Glyphs are picked by name in
 * the combo boxes but travel as Tulip ids, with glyphId and glyphName converting between the two.
 */
#include "VelmoraVizPropertyDialog.h"

#include <tulip/Coord.h>
#include <tulip/Glyph.h>
#include <tulip/Graph.h>
#include <tulip/PluginLister.h>
#include <tulip/PropertyInterface.h>

#include "GraphTools.h"
#include "MetabolicNetworkGraph.h"
#include "QtHelpers.h"

namespace {

// getState writes under these keys and restoreState reads them back, so changing one makes the
// matching value in already saved states go unread and the preference keep its current setting.
const char *const COMPOUND_COLOR_KEY = "compoundColorNode";
const char *const REACTION_COLOR_KEY = "reactionColorNode";
const char *const REVERSIBLE_REACTION_COLOR_KEY = "reversibleReactionColorNode";
const char *const COMPOUND_LABEL_KEY = "compoundLabelPropertyName";
const char *const REACTION_LABEL_KEY = "reactionLabelPropertyName";
// Saved projects carry this spelling.
const char *const COMPOUND_PROPERTIES_KEY = "coumpoundProperties";
const char *const REACTION_PROPERTIES_KEY = "reactionProperties";
const char *const QUERY_INFORMATION_KEY = "queryInformation";
const char *const REACTIONS_GLYPH_KEY = "reactionsGlyph";
const char *const COMPOUNDS_GLYPH_KEY = "compoundsGlyph";
const char *const ELEMENTS_SIZE_KEY = "elementsSize";
const char *const EDGE_SIZE_INTERPOLATION_KEY = "useEdgeSizeInterpolation";
const char *const EDGE_SIZE_KEY = "edgeSize";
const char *const EDGE_EXTREMITY_SIZE_KEY = "edgeExtremitySize";

// Also follows the last name, so the names a and b are saved as "a;b;". A property name must not
// contain it, or restoring would split that name in two.
const char *const LIST_SEPARATOR = ";";

// The names that Tulip's glyph registry lists as node glyphs, in its order.
std::vector<std::string> nodeGlyphNames() {
  std::vector<std::string> names;
  for (const std::string &name : tlp::PluginLister::availablePlugins<tlp::Glyph>())
    if (tlp::PluginLister::pluginInformation(name).category() == tlp::GLYPH_CATEGORY)
      names.push_back(name);
  return names;
}

std::string joinList(const std::vector<std::string> &names) {
  std::string text;
  for (const std::string &name : names)
    text += name + LIST_SEPARATOR;
  return text;
}

// Tests the index first so that a box without a current item yields an empty string, which glyphId
// in turn maps to 0.
std::string currentText(const QComboBox *comboBox) {
  return comboBox->currentIndex() < 0 ? std::string() : comboBox->currentText().toStdString();
}

// A text the box does not list leaves the current choice alone, so a saved label property absent
// from this network keeps the one already selected. The match is exact and case-sensitive: "Name"
// does not select "name".
void selectText(QComboBox *comboBox, const std::string &text) {
  const int index = comboBox->findText(QString::fromStdString(text), Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index >= 0)
    comboBox->setCurrentIndex(index);
}

void fillLabelComboBox(QComboBox *comboBox, const std::vector<std::string> &names) {
  comboBox->clear();
  comboBox->addItems(vectorStringtoQStringList(names));
  // findText returns -1 when no property is called "name", and that index leaves the box without a
  // current item, so the label getters then return an empty string.
  comboBox->setCurrentIndex(
      comboBox->findText(QStringLiteral("name"), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

// Refills the selector with its own offered names, the given ones selected.
void selectProperties(tlp::StringsListSelectionWidget *selector, const std::vector<std::string> &names) {
  const std::vector<std::string> offered = selector->getCompleteStringsList();
  fillStringListWidget(offered, names, selector);
}

} // namespace

int VelmoraVizPropertyDialog::glyphId(const std::string &glyphName) {
  // The name is checked for existence before its information is requested. A plug-in outside the
  // node glyph category gives 0 as well, so a result of 0 does not prove that the name was found.
  if (!glyphName.empty() && tlp::PluginLister::pluginExists<tlp::Glyph>(glyphName)) {
    const tlp::Plugin &plugin = tlp::PluginLister::pluginInformation(glyphName);
    if (plugin.category() == tlp::GLYPH_CATEGORY)
      return plugin.id();
  }
  return 0;
}

std::string VelmoraVizPropertyDialog::glyphName(int id) {
  // Compares the ids of the node glyphs one by one, so the id of a plug-in in another category
  // finds nothing and gives an empty name.
  for (const std::string &name : nodeGlyphNames())
    if (tlp::PluginLister::pluginInformation(name).id() == id)
      return name;
  return std::string();
}

VelmoraVizPropertyDialog::VelmoraVizPropertyDialog(QWidget *parent) : QDialog(parent) {
  setupUi(this);
  describeListSelectionButtons(this);
  // The size editors show (0, 0, 0) until a network sets them.
  nodesSize->setSize(tlp::Size(0, 0, 0));
  edgesSizeWidget->setSize(tlp::Size(0, 0, 0));
  edgeExtremitiesSize->setSize(tlp::Size(0, 0, 0));
  fillGlyphComboBox(*reactionsGlyphComboBox);
  fillGlyphComboBox(*compoundsGlyphComboBox);
  // The configuration tab works on this dialog's own algorithmList through the pointer, so the
  // choices it writes are what getAlgorithmList() returns.
  pluginsConfigurationWidget->setAlgorithmList(&algorithmList);
}

VelmoraVizPropertyDialog::~VelmoraVizPropertyDialog() {}

void VelmoraVizPropertyDialog::setMetabolicGraph(tlp::Graph *graph) {
  initMetabolicPreferences(graph);
}

// A null graph leaves the preferences as they are. Otherwise earlier choices are overwritten, so a
// saved state has to be restored after this call, not before it.
void VelmoraVizPropertyDialog::initMetabolicPreferences(tlp::Graph *graph) {
  if (graph == nullptr)
    return;
  const std::vector<std::string> properties = getGraphProperties(graph);
  fillStringListWidget(properties, MetabolicNetworkGraph::ReactionsPropertiesNames,
                       reactionGraphPropertiesSelector);
  fillStringListWidget(properties, MetabolicNetworkGraph::CompoundsPropertiesNames,
                       compoundGraphPropertiesSelector);
  const std::vector<std::string> stringProperties = getFilteredGraphProperties(graph, "string");
  fillLabelComboBox(reactionLabelComboBox, stringProperties);
  fillLabelComboBox(compoundLabelComboBox, stringProperties);

  setCompoundColorNode(tlp::Color(255, 125, 249, 255));
  setReactionColorNode(tlp::Color(29, 150, 149, 255));
  setReversibleReactionColorNode(tlp::Color(29, 150, 149, 255));

  // Glyphs are looked up by plug-in name because the setters take ids. If a name is not
  // registered, glyphId gives 0 and the box shows the node glyph with id 0, or nothing if there is
  // none.
  setReactionsGlyph(glyphId("3D - Cube OutLined"));
  setCompoundsGlyph(glyphId("3D - Sphere"));

  setDefaultElementSize(tlp::Size(1, 1, 1));
  setEdgeSizeInterpolation(true);
  setEdgeSize(tlp::Size(0.125f, 0.125f, 0.5f));
  setEdgeExtremitySize(tlp::Size(1, 1, 1));
}

std::vector<std::string> VelmoraVizPropertyDialog::getGraphProperties(tlp::Graph *graph) const {
  std::vector<std::string> names;
  if (graph == nullptr)
    return names;
  for (const std::string &name : graph->getProperties())
    names.push_back(name);
  return names;
}

std::vector<std::string>
VelmoraVizPropertyDialog::getFilteredGraphProperties(tlp::Graph *graph, const std::string &typeName) const {
  std::vector<std::string> names;
  // For a null graph the name list is empty, so the loop body, which dereferences graph, does not
  // run.
  for (const std::string &name : getGraphProperties(graph)) {
    tlp::PropertyInterface *property = graph->getProperty(name);
    if (property != nullptr && property->getTypename() == typeName)
      names.push_back(name);
  }
  return names;
}

tlp::Color VelmoraVizPropertyDialog::getCompoundColorNode() const {
  return compoundColorButton->getTlpColor();
}
void VelmoraVizPropertyDialog::setCompoundColorNode(tlp::Color color) {
  compoundColorButton->setColor(color);
}
tlp::Color VelmoraVizPropertyDialog::getReactionColorNode() const {
  return reactionColorButton->getTlpColor();
}
void VelmoraVizPropertyDialog::setReactionColorNode(tlp::Color color) {
  reactionColorButton->setColor(color);
}
tlp::Color VelmoraVizPropertyDialog::getReversibleReactionColorNode() const {
  return reversibleReactionsColorButton->getTlpColor();
}
void VelmoraVizPropertyDialog::setReversibleReactionColorNode(const tlp::Color &color) {
  reversibleReactionsColorButton->setColor(color);
}

std::string VelmoraVizPropertyDialog::getCompoundLabelPropertyName() const {
  return currentText(compoundLabelComboBox);
}
void VelmoraVizPropertyDialog::setCompoundLabelPropertyName(const std::string &name) {
  selectText(compoundLabelComboBox, name);
}
std::string VelmoraVizPropertyDialog::getReactionLabelPropertyName() const {
  return currentText(reactionLabelComboBox);
}
void VelmoraVizPropertyDialog::setReactionLabelPropertyName(const std::string &name) {
  selectText(reactionLabelComboBox, name);
}

std::vector<std::string> VelmoraVizPropertyDialog::getCompoundProperties() const {
  return compoundGraphPropertiesSelector->getSelectedStringsList();
}
void VelmoraVizPropertyDialog::setCompoundProperties(const std::vector<std::string> &names) {
  selectProperties(compoundGraphPropertiesSelector, names);
}
std::vector<std::string> VelmoraVizPropertyDialog::getReactionProperties() const {
  return reactionGraphPropertiesSelector->getSelectedStringsList();
}
void VelmoraVizPropertyDialog::setReactionProperties(const std::vector<std::string> &names) {
  selectProperties(reactionGraphPropertiesSelector, names);
}

bool VelmoraVizPropertyDialog::queryInformation() const {
  // A partially checked box counts as off, because only Qt::Checked gives true.
  return queryInformationCheckBox->checkState() == Qt::Checked;
}
void VelmoraVizPropertyDialog::setQueryInformation(bool query) {
  queryInformationCheckBox->setChecked(query);
}

int VelmoraVizPropertyDialog::getCompoundsGlyph() const {
  return glyphId(currentText(compoundsGlyphComboBox));
}
void VelmoraVizPropertyDialog::setCompoundsGlyph(int id) {
  setGlyphToComboboxList(id, *compoundsGlyphComboBox);
}
int VelmoraVizPropertyDialog::getReactionsGlyph() const {
  return glyphId(currentText(reactionsGlyphComboBox));
}
void VelmoraVizPropertyDialog::setReactionsGlyph(int id) {
  setGlyphToComboboxList(id, *reactionsGlyphComboBox);
}

tlp::Size VelmoraVizPropertyDialog::getDefaultElementSize() const {
  return nodesSize->getSize();
}
void VelmoraVizPropertyDialog::setDefaultElementSize(const tlp::Size &size) {
  nodesSize->setSize(size);
}
bool VelmoraVizPropertyDialog::edgeSizeInterpolation() const {
  return edgeSizeInterpolationCheckBox->checkState() == Qt::Checked;
}
void VelmoraVizPropertyDialog::setEdgeSizeInterpolation(bool interpolate) {
  edgeSizeInterpolationCheckBox->setChecked(interpolate);
}
tlp::Size VelmoraVizPropertyDialog::getEdgeSize() const {
  return edgesSizeWidget->getSize();
}
void VelmoraVizPropertyDialog::setEdgeSize(const tlp::Size &size) {
  edgesSizeWidget->setSize(size);
}
tlp::Size VelmoraVizPropertyDialog::getEdgeExtremitySize() const {
  return edgeExtremitiesSize->getSize();
}
void VelmoraVizPropertyDialog::setEdgeExtremitySize(const tlp::Size &size) {
  edgeExtremitiesSize->setSize(size);
}

void VelmoraVizPropertyDialog::fillGlyphComboBox(QComboBox &comboBox) {
  comboBox.clear();
  for (const std::string &name : nodeGlyphNames())
    comboBox.addItem(QString::fromStdString(name));
  comboBox.setCurrentIndex(comboBox.count() > 0 ? 0 : -1);
}

void VelmoraVizPropertyDialog::setGlyphToComboboxList(int id, QComboBox &comboBox) {
  // Unlike selectText, this does not keep the earlier choice: an id without a node glyph gives an
  // empty name, findText returns -1 and the box loses its current item.
  comboBox.setCurrentIndex(comboBox.findText(QString::fromStdString(glyphName(id)),
                                             Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void VelmoraVizPropertyDialog::storeSizeObjectInDataset(tlp::DataSet &dataSet, const std::string &key,
                                                        const tlp::Size &size) const {
  dataSet.set(key, tlp::Coord(size[0], size[1], size[2]));
}

// Overwrites size in every case, with zeros when neither type is stored under the key. A caller
// that wants to keep its current size must test for the key first, as restoreState does.
void VelmoraVizPropertyDialog::getSizeObjectInDataset(const tlp::DataSet &dataSet, const std::string &key,
                                                      tlp::Size &size) const {
  tlp::Coord coord;
  tlp::Size stored;
  if (GraphMemento::read(dataSet, key, coord))
    size = tlp::Size(coord[0], coord[1], coord[2]);
  else if (GraphMemento::read(dataSet, key, stored))
    size = stored;
  else
    size = tlp::Size(0, 0, 0);
}

// Only the plug-in choices need this step; the other preferences change together with their
// widgets, because the getters read those directly.
void VelmoraVizPropertyDialog::applyModification() {
  pluginsConfigurationWidget->applyModifications();
}

// Colours, sizes, glyphs and the other widget values edited before a rejection stay as edited,
// because only the plug-in tab is reset here.
void VelmoraVizPropertyDialog::revertModification() {
  pluginsConfigurationWidget->revertModifications();
}

// Reads through the public getters, so it saves what the widgets show at this moment. The plug-in
// choices are not part of this state.
tlp::DataSet VelmoraVizPropertyDialog::getState() const {
  tlp::DataSet state;
  state.set(COMPOUND_COLOR_KEY, getCompoundColorNode());
  state.set(REACTION_COLOR_KEY, getReactionColorNode());
  state.set(REVERSIBLE_REACTION_COLOR_KEY, getReversibleReactionColorNode());
  state.set(COMPOUND_LABEL_KEY, getCompoundLabelPropertyName());
  state.set(REACTION_LABEL_KEY, getReactionLabelPropertyName());
  state.set(COMPOUND_PROPERTIES_KEY, joinList(getCompoundProperties()));
  state.set(REACTION_PROPERTIES_KEY, joinList(getReactionProperties()));
  state.set(QUERY_INFORMATION_KEY, queryInformation());
  // Saved as an id, not a name: on restoring, an id that no registered node glyph has leaves the
  // box without a current item, and the getter then gives 0.
  state.set(REACTIONS_GLYPH_KEY, getReactionsGlyph());
  state.set(COMPOUNDS_GLYPH_KEY, getCompoundsGlyph());
  storeSizeObjectInDataset(state, ELEMENTS_SIZE_KEY, getDefaultElementSize());
  state.set(EDGE_SIZE_INTERPOLATION_KEY, edgeSizeInterpolation());
  storeSizeObjectInDataset(state, EDGE_SIZE_KEY, getEdgeSize());
  storeSizeObjectInDataset(state, EDGE_EXTREMITY_SIZE_KEY, getEdgeExtremitySize());
  return state;
}

// A key that is missing or cannot be read keeps the present value, so a state with fewer keys
// restores partially. The graph is not used here; setMetabolicGraph must have run first for the
// label boxes and property selectors to have names to choose from.
void VelmoraVizPropertyDialog::restoreState(tlp::Graph *, const tlp::DataSet &state) {
  tlp::Color color;
  if (GraphMemento::read(state, COMPOUND_COLOR_KEY, color))
    setCompoundColorNode(color);
  if (GraphMemento::read(state, REACTION_COLOR_KEY, color))
    setReactionColorNode(color);
  if (GraphMemento::read(state, REVERSIBLE_REACTION_COLOR_KEY, color))
    setReversibleReactionColorNode(color);

  std::string text;
  if (GraphMemento::readString(state, COMPOUND_LABEL_KEY, text))
    setCompoundLabelPropertyName(text);
  if (GraphMemento::readString(state, REACTION_LABEL_KEY, text))
    setReactionLabelPropertyName(text);
  if (GraphMemento::readString(state, COMPOUND_PROPERTIES_KEY, text)) {
    std::vector<std::string> names;
    tokenize(text, names, LIST_SEPARATOR);
    setCompoundProperties(names);
  }
  if (GraphMemento::readString(state, REACTION_PROPERTIES_KEY, text)) {
    std::vector<std::string> names;
    tokenize(text, names, LIST_SEPARATOR);
    setReactionProperties(names);
  }

  bool flag = false;
  if (GraphMemento::readBool(state, QUERY_INFORMATION_KEY, flag))
    setQueryInformation(flag);

  int id = 0;
  if (GraphMemento::readInt(state, REACTIONS_GLYPH_KEY, id))
    setReactionsGlyph(id);
  if (GraphMemento::readInt(state, COMPOUNDS_GLYPH_KEY, id))
    setCompoundsGlyph(id);

  // Sizes are kept as coordinates; a size of Tulip's size type reads the same.
  const auto holdsSize = [&state](const char *key) {
    // Tests for the same two types that getSizeObjectInDataset accepts, so the two have to change
    // together.
    return GraphMemento::holds<tlp::Coord>(state, key) || GraphMemento::holds<tlp::Size>(state, key);
  };
  tlp::Size size;
  // Without this test a missing key would set the size to (0, 0, 0) instead of keeping the present
  // one.
  if (holdsSize(ELEMENTS_SIZE_KEY)) {
    getSizeObjectInDataset(state, ELEMENTS_SIZE_KEY, size);
    setDefaultElementSize(size);
  }
  if (GraphMemento::readBool(state, EDGE_SIZE_INTERPOLATION_KEY, flag))
    setEdgeSizeInterpolation(flag);
  if (holdsSize(EDGE_SIZE_KEY)) {
    getSizeObjectInDataset(state, EDGE_SIZE_KEY, size);
    setEdgeSize(size);
  }
  if (holdsSize(EDGE_EXTREMITY_SIZE_KEY)) {
    getSizeObjectInDataset(state, EDGE_EXTREMITY_SIZE_KEY, size);
    setEdgeExtremitySize(size);
  }
}
