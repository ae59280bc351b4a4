#ifndef ALGORITHMLISTWIDGET_H
#define ALGORITHMLISTWIDGET_H

#include <string>
#include <vector>

#include <QWidget>

#include "ui_AlgorithmListWidget.h"

class AlgorithmList;
class QGroupBox;
namespace tlp {
class StringsListSelectionWidget;
}

/**
 * The "Plugins parameters" page of the preferences dialog: for each of the
 * eight algorithm kinds, a two-list selector with the registered plug-ins of
 * that kind that are not listed on one side and the list itself on the other.
 * Only the chosen kind's box is shown.
 *
 * Edits reach the AlgorithmList only through applyModifications() (the
 * dialog accepted) or "Set as default", which also saves the lists in the
 * user's settings; revertModifications() shows the list again.  The list is
 * not owned.
 */
class AlgorithmListWidget : public QWidget, public Ui::AlgorithmListWidget {
  Q_OBJECT

public:
  explicit AlgorithmListWidget(QWidget *parent = nullptr);
  ~AlgorithmListWidget() override;

  void setAlgorithmList(AlgorithmList *list);
  AlgorithmList *algorithmListEdited() const {
    return list;
  }

  /** Fills the eight selectors from the list (nothing without a list). */
  void updateLists();
  /** Writes the eight selections into the list. */
  void applyModifications();
  /** Shows the list again, forgetting unapplied edits. */
  void revertModifications();

  /** Hides the eight group boxes, then shows the given one. */
  void displaySelectionWidget(QGroupBox *box);
  void updatePluginList(tlp::StringsListSelectionWidget *selector,
                        const std::vector<std::string> &offered,
                        const std::vector<std::string> &listed);

public slots:
  void algorithmTypeChanged();
  void setCurrentPluginsAsDefault();
  void restoreDefaultPlugins();

private:
  AlgorithmList *list;
};

#endif // ALGORITHMLISTWIDGET_H
