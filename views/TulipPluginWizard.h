#ifndef TULIPPLUGINWIZARD_H
#define TULIPPLUGINWIZARD_H

#include <string>
#include <vector>

#include <QWizard>

#include <tulip/DataSet.h>

namespace tlp {
class Graph;
}

class PluginWizardPage;
class ViewSelectionWizardPage;

// A view-creation wizard: an optional start page choosing a view plug-in by
// name, followed by exactly one configuration page that the concrete wizard
// builds for the chosen view.  Once accepted, the caller reads the graph to
// show, the view settings and the view plug-in name.
class TulipPluginWizard : public QWizard {
  Q_OBJECT

public:
  explicit TulipPluginWizard(QWidget *parent = nullptr);
  ~TulipPluginWizard() override;

  // Adds the view choice as the start page and builds the configuration page
  // for the view selected at first.
  ViewSelectionWizardPage *addViewSelectionPage(const std::vector<std::string> &viewNames);
  // Replaces the configuration page (the previous one is deleted later) and
  // goes back to the start page.
  void setConfigurationPage(PluginWizardPage *page);
  PluginWizardPage *getConfigurationPage() const {
    return configurationPage;
  }
  ViewSelectionWizardPage *getViewSelectionPage() const {
    return viewSelectionPage;
  }

  // Results of an accepted run.  Without a configuration page the graph is
  // null and the DataSet empty.
  virtual tlp::Graph *getGraph() const;
  virtual tlp::DataSet getDataSet() const;
  // The selected view name; "" without a view selection page.
  virtual std::string getViewName() const;
  // A new configuration page for the view of that name.
  virtual PluginWizardPage *generateConfigurationPagesForView(const std::string &viewName) = 0;

  // Back, Next, Cancel and Finish off (on) while a configuration page works.
  // Meanwhile the wizard cannot be dismissed: Escape, the window's close
  // button and done() cancel the run in progress instead
  // (vvplatform::ActiveRun), which then ends as its page says.
  void lockNavigationButton();
  void unlockNavigationButton();
  bool isNavigationLocked() const {
    return navigationLocked;
  }

  void done(int result) override;
  void reject() override;

public slots:
  void selectedViewChanged(std::string viewName);

protected:
  void clearAllPages();
  void clearOtherPages(int keptPageId);

private:
  void setNavigationButtonsEnabled(bool enabled);

  ViewSelectionWizardPage *viewSelectionPage;
  PluginWizardPage *configurationPage;
  bool navigationLocked;
};

#endif
