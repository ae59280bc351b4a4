/*
 * Keeps eight independent lists of plug-in names and moves them between memory, the built-in
 * defaults and the user's settings. Names from each of these sources pass through the setters,
 * which drop what is not registered and leave the rest sorted and unique; the other methods rely
 * on that form. Building a list loads it at once, so the plug-ins have to be registered before the
 * first one is built. Changes stay in memory until save() is called.
 */
#include "AlgorithmList.h"

#include <set>

#include <QSettings>
#include <QVariant>

#include <tulip/PropertyAlgorithm.h>

#include "VelmoraVizAlgorithmTools.h"

namespace {

// These strings are the names of the stored entries. Renaming one, or adding a ninth to KEYS,
// makes unserialize() refuse settings saved before, and load() then falls back to the defaults for
// all the lists.
const char *const BOOLEAN_KEY = "booleanPlugins";
const char *const DOUBLE_KEY = "doublePlugins";
const char *const COLOR_KEY = "colorPlugins";
const char *const INTEGER_KEY = "integerPlugins";
const char *const LAYOUT_KEY = "layoutPlugins";
const char *const SIZE_KEY = "sizePlugins";
const char *const STRING_KEY = "stringPlugins";
const char *const GENERAL_KEY = "generalPlugins";

// The keys in the order they are written, read and removed.
const char *const KEYS[] = {BOOLEAN_KEY, DOUBLE_KEY, COLOR_KEY,  INTEGER_KEY,
                            LAYOUT_KEY,  SIZE_KEY,   STRING_KEY, GENERAL_KEY};

// The user's settings store of the lists.
QSettings *openSettings() {
  // The caller owns the returned object and has to delete it.
  return new QSettings(QStringLiteral("Tulip"), QStringLiteral("VelmoraViz"));
}

// The names that are registered plug-ins of the kind (under the name Tulip
// registers them by), ascending, once each.
template <typename ALGO>
std::vector<std::string> filtered(const std::vector<std::string> &names) {
  // The set both sorts and removes duplicates, also when two different spellings lead to one
  // registered name. The registered name is inserted rather than the one passed in, so an old
  // spelling does not survive the filter.
  std::set<std::string> kept;
  for (const std::string &name : names) {
    const std::string registered = VelmoraVizAlgorithmTools::registeredName<ALGO>(name);
    if (!registered.empty())
      kept.insert(registered);
  }
  return std::vector<std::string>(kept.begin(), kept.end());
}

} // namespace

// Default names are only candidates: init() passes them through the setters, so one whose plug-in
// is not registered is left out without an error.
std::vector<std::string> booleanPluginsDefaultList() {
  return {"Reachable Sub-Graph", "Choke points selection", "Scope selection"};
}
std::vector<std::string> colorPluginsDefaultList() {
  return {};
}
std::vector<std::string> doublePluginsDefaultList() {
  return {"Betweenness Centrality", "Cluster",
          "Degree",                 "Eccentricity",
          "Strahler",               "Strength",
          "Biconnected Component",  "Connected Component",
          "Strongly Connected Component"};
}
std::vector<std::string> integerPluginsDefaultList() {
  return {};
}
std::vector<std::string> layoutPluginsDefaultList() {
  return {"GEM (Frick)", "FM^3 (OGDF)", "Circular", "Hierarchical Tree (R-T Extended)"};
}
std::vector<std::string> sizePluginsDefaultList() {
  return {};
}
std::vector<std::string> stringPluginsDefaultList() {
  return {};
}
std::vector<std::string> generalPluginsDefaultList() {
  return {"Metabolic Network Layout"};
}

// These are filled by function calls during static initialisation. A global object in another
// source file that builds an AlgorithmList may run before them and find them still empty.
const std::vector<std::string> AlgorithmList::defaultBooleanPlugins = booleanPluginsDefaultList();
const std::vector<std::string> AlgorithmList::defaultColorPlugins = colorPluginsDefaultList();
const std::vector<std::string> AlgorithmList::defaultDoublePlugins = doublePluginsDefaultList();
const std::vector<std::string> AlgorithmList::defaultIntegerPlugins = integerPluginsDefaultList();
const std::vector<std::string> AlgorithmList::defaultLayoutPlugins = layoutPluginsDefaultList();
const std::vector<std::string> AlgorithmList::defaultSizePlugins = sizePluginsDefaultList();
const std::vector<std::string> AlgorithmList::defaultStringPlugins = stringPluginsDefaultList();
const std::vector<std::string> AlgorithmList::defaultGeneralPlugins = generalPluginsDefaultList();

// The eight lists start empty and load() fills them, so even a temporary object reads the user's
// settings.
AlgorithmList::AlgorithmList() {
  load();
}

// The settings are not read here: the members start empty and the assignment fills them from the
// other list.
AlgorithmList::AlgorithmList(const AlgorithmList &other) {
  *this = other;
}

// Copying goes through the setters, not straight from member to member. If a plug-in was
// unregistered after the other list was filled, the copy lacks its name and the two compare
// unequal.
AlgorithmList &AlgorithmList::operator=(const AlgorithmList &other) {
  if (this == &other)
    return *this;
  setBooleanPlugins(other.booleanList);
  setColorPlugins(other.colorList);
  setDoublePlugins(other.doubleList);
  setIntegerPlugins(other.integerList);
  setLayoutPlugins(other.layoutList);
  setSizePlugins(other.sizeList);
  setStringPlugins(other.stringList);
  setGeneralPlugins(other.generalList);
  return *this;
}

// Nothing is saved here: changes not written by save() are lost with the object.
AlgorithmList::~AlgorithmList() {}

std::vector<std::string> AlgorithmList::booleanPlugins() const {
  return booleanList;
}
std::vector<std::string> AlgorithmList::colorPlugins() const {
  return colorList;
}
std::vector<std::string> AlgorithmList::doublePlugins() const {
  return doubleList;
}
std::vector<std::string> AlgorithmList::integerPlugins() const {
  return integerList;
}
std::vector<std::string> AlgorithmList::layoutPlugins() const {
  return layoutList;
}
std::vector<std::string> AlgorithmList::sizePlugins() const {
  return sizeList;
}
std::vector<std::string> AlgorithmList::stringPlugins() const {
  return stringList;
}
std::vector<std::string> AlgorithmList::generalPlugins() const {
  return generalList;
}

void AlgorithmList::setBooleanPlugins(const std::vector<std::string> &names) {
  booleanList = filtered<tlp::BooleanAlgorithm>(names);
}
void AlgorithmList::setColorPlugins(const std::vector<std::string> &names) {
  colorList = filtered<tlp::ColorAlgorithm>(names);
}
void AlgorithmList::setDoublePlugins(const std::vector<std::string> &names) {
  doubleList = filtered<tlp::DoubleAlgorithm>(names);
}
void AlgorithmList::setIntegerPlugins(const std::vector<std::string> &names) {
  integerList = filtered<tlp::IntegerAlgorithm>(names);
}
void AlgorithmList::setLayoutPlugins(const std::vector<std::string> &names) {
  layoutList = filtered<tlp::LayoutAlgorithm>(names);
}
void AlgorithmList::setSizePlugins(const std::vector<std::string> &names) {
  sizeList = filtered<tlp::SizeAlgorithm>(names);
}
void AlgorithmList::setStringPlugins(const std::vector<std::string> &names) {
  stringList = filtered<tlp::StringAlgorithm>(names);
}
void AlgorithmList::setGeneralPlugins(const std::vector<std::string> &names) {
  generalList = checkGeneralAlgorithmPluginList(names);
}

// Does the work of filtered() with another lookup, because general algorithms are found by their
// own function and not through an algorithm type. The lists of this object are neither read nor
// changed.
std::vector<std::string>
AlgorithmList::checkGeneralAlgorithmPluginList(const std::vector<std::string> &names) const {
  std::set<std::string> kept;
  for (const std::string &name : names) {
    const std::string registered = VelmoraVizAlgorithmTools::registeredGeneralAlgorithmName(name);
    if (!registered.empty())
      kept.insert(registered);
  }
  return std::vector<std::string>(kept.begin(), kept.end());
}

void AlgorithmList::init() {
  setBooleanPlugins(defaultBooleanPlugins);
  setDoublePlugins(defaultDoublePlugins);
  setColorPlugins(defaultColorPlugins);
  setIntegerPlugins(defaultIntegerPlugins);
  setLayoutPlugins(defaultLayoutPlugins);
  setSizePlugins(defaultSizePlugins);
  setStringPlugins(defaultStringPlugins);
  setGeneralPlugins(defaultGeneralPlugins);
}

// The settings are used as a whole or not at all: with seven of the eight keys present,
// unserialize() returns false and init() replaces all eight lists, including those that were
// stored.
void AlgorithmList::load() {
  QSettings *settings = openSettings();
  if (!unserialize(*settings))
    init();
  delete settings;
}

void AlgorithmList::save() {
  QSettings *settings = openSettings();
  serialize(*settings);
  settings->sync();
  delete settings;
}

// Only the stored entries go; the lists in memory stay as they are. The next load() finds no keys
// and takes the built-in defaults.
void AlgorithmList::clearSavedData() {
  QSettings *settings = openSettings();
  for (const char *key : KEYS)
    settings->remove(QString::fromLatin1(key));
  settings->sync();
  delete settings;
}

void AlgorithmList::serialize(QSettings &settings) {
  // Empty lists are written too, since unserialize() demands every key. The keys are plain ASCII,
  // so the implicit conversion to QString here names the same entries as fromLatin1 elsewhere.
  settings.setValue(BOOLEAN_KEY, QVariant(vectorToStringList(booleanList)));
  settings.setValue(DOUBLE_KEY, QVariant(vectorToStringList(doubleList)));
  settings.setValue(COLOR_KEY, QVariant(vectorToStringList(colorList)));
  settings.setValue(INTEGER_KEY, QVariant(vectorToStringList(integerList)));
  settings.setValue(LAYOUT_KEY, QVariant(vectorToStringList(layoutList)));
  settings.setValue(SIZE_KEY, QVariant(vectorToStringList(sizeList)));
  settings.setValue(STRING_KEY, QVariant(vectorToStringList(stringList)));
  settings.setValue(GENERAL_KEY, QVariant(vectorToStringList(generalList)));
}

// All keys are checked before the first setter runs, which is what leaves the lists untouched on
// failure. The test is for the key and not its content, so a list the user emptied counts as
// stored and stays empty.
bool AlgorithmList::unserialize(const QSettings &settings) {
  for (const char *key : KEYS)
    if (!settings.contains(QString::fromLatin1(key)))
      return false;
  // QSettings may hand back a list of one name as a plain string; toStringList() turns that into a
  // list of one again.
  const auto read = [&](const char *key) {
    return stringListToVector(settings.value(QString::fromLatin1(key), QVariant()).toStringList());
  };
  setBooleanPlugins(read(BOOLEAN_KEY));
  setDoublePlugins(read(DOUBLE_KEY));
  setColorPlugins(read(COLOR_KEY));
  setIntegerPlugins(read(INTEGER_KEY));
  setLayoutPlugins(read(LAYOUT_KEY));
  setSizePlugins(read(SIZE_KEY));
  setStringPlugins(read(STRING_KEY));
  setGeneralPlugins(read(GENERAL_KEY));
  return true;
}

// Plug-in names are UTF-8 in Tulip: they cross to Qt strings and back as UTF-8.
QStringList AlgorithmList::vectorToStringList(const std::vector<std::string> &names) const {
  QStringList list;
  for (const std::string &name : names)
    list << QString::fromStdString(name);
  return list;
}

std::vector<std::string> AlgorithmList::stringListToVector(const QStringList &names) const {
  std::vector<std::string> list;
  list.reserve(names.size());
  for (const QString &name : names)
    list.push_back(name.toStdString());
  return list;
}

// Comparing element by element is enough to compare the sets of names, because the setters leave
// each list sorted and without duplicates.
bool AlgorithmList::operator==(const AlgorithmList &other) const {
  return booleanList == other.booleanList && colorList == other.colorList &&
         doubleList == other.doubleList && integerList == other.integerList &&
         layoutList == other.layoutList && sizeList == other.sizeList &&
         stringList == other.stringList && generalList == other.generalList;
}
