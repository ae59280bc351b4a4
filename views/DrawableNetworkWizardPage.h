#ifndef DRAWABLENETWORKWIZARDPAGE_H
#define DRAWABLENETWORKWIZARDPAGE_H

#include <string>
#include <vector>

#include <QWidget>

#include <tulip/DataSet.h>
#include <tulip/SimplePluginProgress.h>

#include "LayoutFactoriesManager.h"
#include "PluginWizardPage.h"

class QLabel;
class QProgressBar;
class QPushButton;

class DrawableNetworkImpl;
class LayoutFactory;
class LayoutFactoriesManagerWidget;
class VelmoraVizViewManager;

// The progress of a layout run inside the wizard page: a comment, a bar and
// "Stop" / "Cancel" buttons; each step processes pending events so that the
// window stays alive and the buttons can be pressed.
class PluginProgressWidget : public QWidget, public tlp::SimplePluginProgress {
  Q_OBJECT

public:
  explicit PluginProgressWidget(QWidget *parent = nullptr);

  void setComment(const std::string &comment) override;

  QProgressBar *getProgressBar() const {
    return progressBar;
  }
  QLabel *getCommentLabel() const {
    return commentLabel;
  }
  QPushButton *getStopButton() const {
    return stopButton;
  }
  QPushButton *getCancelButton() const {
    return cancelButton;
  }

public slots:
  void stopSlot();
  void cancelSlot();

protected:
  void progress_handler(int step, int maxStep) override;

private:
  QProgressBar *progressBar;
  QLabel *commentLabel;
  QPushButton *stopButton;
  QPushButton *cancelButton;
};

// The only page of the network-view wizard: the layout chooser; pressing
// Finish runs the chosen factory on the network's drawing graph and shows
// the result in the network's window.
class DrawableNetworkWizardPage : public PluginWizardPage {
  Q_OBJECT

public:
  DrawableNetworkWizardPage(TulipPluginWizard *wizard, VelmoraVizViewManager *viewManager,
                            DrawableNetworkImpl *network,
                            const std::vector<std::string> &layoutPlugins,
                            const std::vector<std::string> &generalPlugins,
                            QWidget *parent = nullptr);
  ~DrawableNetworkWizardPage() override;

  bool validatePage() override;
  tlp::Graph *getResultGraph() const override;
  tlp::DataSet getResultDataSet() const override;

  // Lays the network out with the selected factory and shows the result;
  // false when no factory is selected, the user went back from a long
  // layout or cancelled what the layout asked (nothing is changed then), or
  // the layout gave no graph.  After "Stop" or "Cancel" the drawing is the
  // one reached, the one of before, or a grid (keepDrawingAfterStop), and
  // the main window's status bar says which.
  bool drawNetwork();

  // Above this many nodes a GEM layout is announced as long first.
  static const unsigned int longLayoutNodeCount = 3000;

  void displayLayoutSelection();
  void hideLayoutSelection();

  LayoutFactoriesManagerWidget *getFactoriesWidget() const {
    return factoriesWidget;
  }
  // The progress panel of the run in progress, null otherwise.
  PluginProgressWidget *getProgressWidget() const {
    return progressWidget;
  }

private:
  // Before a GEM layout of a large network: whether the user still wants it.
  bool confirmLongLayout(LayoutFactory *factory);

  DrawableNetworkImpl *network;
  tlp::DataSet resultDataSet;
  tlp::Graph *resultGraph;
  VelmoraVizViewManager *viewManager;
  LayoutFactoriesManager factoriesManager;
  LayoutFactoriesManagerWidget *factoriesWidget;
  PluginProgressWidget *progressWidget;
};

#endif
