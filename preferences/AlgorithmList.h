#ifndef ALGORITHMLIST_H
#define ALGORITHMLIST_H

#include <string>
#include <vector>

#include <QStringList>

class QSettings;

/**
 * The algorithm plug-ins offered to the user, one list of plug-in names per
 * kind (selection, colour, measure, integer, layout, size, string and general
 * algorithms).
 *
 * Every list that enters, from the user's settings, from the built-in
 * defaults, from another list or from the editor, is filtered: only the names
 * of plug-ins of that kind registered in Tulip at that moment are kept, in
 * ascending byte order, each once.  A name the system knows under its Tulip
 * 3 spelling is kept under the name Tulip registers today.
 *
 * The lists live in the user's settings (organisation "Tulip", application
 * "VelmoraViz", keys "booleanPlugins", "doublePlugins", "colorPlugins",
 * "integerPlugins", "layoutPlugins", "sizePlugins", "stringPlugins",
 * "generalPlugins"); they are read when a list is built and written only by
 * save().
 */
class AlgorithmList {
public:
  /** Empty lists, then load(). */
  AlgorithmList();
  /** The other list's names, filtered again against the plug-ins registered now. */
  AlgorithmList(const AlgorithmList &other);
  AlgorithmList &operator=(const AlgorithmList &other);
  virtual ~AlgorithmList();

  std::vector<std::string> booleanPlugins() const;
  std::vector<std::string> colorPlugins() const;
  std::vector<std::string> doublePlugins() const;
  std::vector<std::string> integerPlugins() const;
  std::vector<std::string> layoutPlugins() const;
  std::vector<std::string> sizePlugins() const;
  std::vector<std::string> stringPlugins() const;
  std::vector<std::string> generalPlugins() const;

  void setBooleanPlugins(const std::vector<std::string> &names);
  void setColorPlugins(const std::vector<std::string> &names);
  void setDoublePlugins(const std::vector<std::string> &names);
  void setIntegerPlugins(const std::vector<std::string> &names);
  void setLayoutPlugins(const std::vector<std::string> &names);
  void setSizePlugins(const std::vector<std::string> &names);
  void setStringPlugins(const std::vector<std::string> &names);
  void setGeneralPlugins(const std::vector<std::string> &names);

  /** The names of registered general algorithms (not property algorithms), sorted, once each. */
  std::vector<std::string> checkGeneralAlgorithmPluginList(const std::vector<std::string> &names) const;

  /** Every list from its built-in default. */
  void init();
  /** The lists of the user's settings when all eight are there, else the built-in defaults. */
  void load();
  /** Writes the eight lists into the user's settings. */
  void save();
  /** Removes the eight lists from the user's settings. */
  void clearSavedData();

  void serialize(QSettings &settings);
  /** Reads the eight lists when the settings hold all of them; false (nothing changed) otherwise. */
  bool unserialize(const QSettings &settings);

  QStringList vectorToStringList(const std::vector<std::string> &names) const;
  std::vector<std::string> stringListToVector(const QStringList &names) const;

  bool operator==(const AlgorithmList &other) const;

  // The built-in defaults, before filtering.
  static const std::vector<std::string> defaultBooleanPlugins;
  static const std::vector<std::string> defaultColorPlugins;
  static const std::vector<std::string> defaultDoublePlugins;
  static const std::vector<std::string> defaultIntegerPlugins;
  static const std::vector<std::string> defaultLayoutPlugins;
  static const std::vector<std::string> defaultSizePlugins;
  static const std::vector<std::string> defaultStringPlugins;
  static const std::vector<std::string> defaultGeneralPlugins;

private:
  std::vector<std::string> booleanList;
  std::vector<std::string> colorList;
  std::vector<std::string> doubleList;
  std::vector<std::string> integerList;
  std::vector<std::string> layoutList;
  std::vector<std::string> sizeList;
  std::vector<std::string> stringList;
  std::vector<std::string> generalList;
};

std::vector<std::string> booleanPluginsDefaultList();
std::vector<std::string> colorPluginsDefaultList();
std::vector<std::string> doublePluginsDefaultList();
std::vector<std::string> integerPluginsDefaultList();
std::vector<std::string> layoutPluginsDefaultList();
std::vector<std::string> sizePluginsDefaultList();
std::vector<std::string> stringPluginsDefaultList();
std::vector<std::string> generalPluginsDefaultList();

#endif // ALGORITHMLIST_H
