#ifndef VELMORAVIZPROPERTYDIALOG_H
#define VELMORAVIZPROPERTYDIALOG_H

#include <string>
#include <vector>

#include <QDialog>

#include <tulip/Color.h>
#include <tulip/DataSet.h>
#include <tulip/Size.h>

#include "AlgorithmList.h"
#include "GraphMemento.h"
#include "ui_QuentrixPropertyDialog.h"

class QComboBox;
namespace tlp {
class Graph;
}

/**
 * The controller's preferences dialog, and the only place where its visual
 * preferences live: each preference is the state of one widget of the form
 * (node colours of compounds, reactions and reversible reactions, label
 * property and glyph of compounds and reactions, node size, edge size, edge
 * extremity size, edge size interpolation, distant information queries and
 * the properties the element table lists for a compound and a reaction).
 * It also owns the controller's AlgorithmList, edited on its "Plugins
 * parameters" tab.
 *
 * The controller resets the preferences for a network (setMetabolicGraph)
 * after an import and before restoring a saved state, runs the dialog
 * modally, then calls applyModification() when it is accepted and
 * revertModification() when it is rejected (only the plug-in lists go back).
 * The state is saved under the controller's key "preferencesDialog".
 */
class VelmoraVizPropertyDialog : public QDialog, public Ui::QuentrixPropertyDialog, public GraphMemento {
  Q_OBJECT

public:
  explicit VelmoraVizPropertyDialog(QWidget *parent = nullptr);
  ~VelmoraVizPropertyDialog() override;

  /** Resets every preference but the query switch for the network graph. */
  void setMetabolicGraph(tlp::Graph *graph);
  void initMetabolicPreferences(tlp::Graph *graph);

  /** Names of all the graph's properties, local and inherited, in the graph's order. */
  std::vector<std::string> getGraphProperties(tlp::Graph *graph) const;
  /** The same names, keeping those whose property has the Tulip type name typeName. */
  std::vector<std::string> getFilteredGraphProperties(tlp::Graph *graph,
                                                      const std::string &typeName) const;

  tlp::Color getCompoundColorNode() const;
  void setCompoundColorNode(tlp::Color color);
  tlp::Color getReactionColorNode() const;
  void setReactionColorNode(tlp::Color color);
  tlp::Color getReversibleReactionColorNode() const;
  void setReversibleReactionColorNode(const tlp::Color &color);

  /** The chosen label property names; empty when the combo box has no current item. */
  std::string getCompoundLabelPropertyName() const;
  void setCompoundLabelPropertyName(const std::string &name);
  std::string getReactionLabelPropertyName() const;
  void setReactionLabelPropertyName(const std::string &name);

  /** The properties the element table lists for a compound / a reaction, in order. */
  std::vector<std::string> getCompoundProperties() const;
  void setCompoundProperties(const std::vector<std::string> &names);
  std::vector<std::string> getReactionProperties() const;
  void setReactionProperties(const std::vector<std::string> &names);

  /** True when information on a selected element is asked of the distant databases. */
  bool queryInformation() const;
  void setQueryInformation(bool query);

  /** Tulip glyph ids of the glyphs chosen for compounds and reactions. */
  int getCompoundsGlyph() const;
  void setCompoundsGlyph(int glyphId);
  int getReactionsGlyph() const;
  void setReactionsGlyph(int glyphId);

  tlp::Size getDefaultElementSize() const;
  void setDefaultElementSize(const tlp::Size &size);
  bool edgeSizeInterpolation() const;
  void setEdgeSizeInterpolation(bool interpolate);
  tlp::Size getEdgeSize() const;
  void setEdgeSize(const tlp::Size &size);
  tlp::Size getEdgeExtremitySize() const;
  void setEdgeExtremitySize(const tlp::Size &size);

  /** The per-kind algorithm plug-in lists; callers take copies. */
  const AlgorithmList &getAlgorithmList() const {
    return algorithmList;
  }

  /** Fills the combo box with the names of Tulip's node glyphs, the first one current. */
  void fillGlyphComboBox(QComboBox &comboBox);
  /** Makes the glyph's name current in the combo box (no current item when it is not there). */
  void setGlyphToComboboxList(int glyphId, QComboBox &comboBox);

  void storeSizeObjectInDataset(tlp::DataSet &dataSet, const std::string &key,
                                const tlp::Size &size) const;
  /** The size stored under key (a tlp::Coord or a tlp::Size), (0, 0, 0) when there is none. */
  void getSizeObjectInDataset(const tlp::DataSet &dataSet, const std::string &key,
                              tlp::Size &size) const;

  /** Writes the "Plugins parameters" tab's choices into the algorithm list. */
  void applyModification();
  /** Shows the algorithm list again on the "Plugins parameters" tab. */
  void revertModification();

  void restoreState(tlp::Graph *rootGraph, const tlp::DataSet &dataSet) override;
  tlp::DataSet getState() const override;

  /** Tulip's glyph id of a node glyph name (0, Tulip's default, for an unknown name). */
  static int glyphId(const std::string &glyphName);
  /** The node glyph name of a Tulip glyph id (empty for an unknown id). */
  static std::string glyphName(int glyphId);

private:
  AlgorithmList algorithmList;
};

#endif // VELMORAVIZPROPERTYDIALOG_H
