#ifndef PLUGINWIZARDPAGE_H
#define PLUGINWIZARDPAGE_H

#include <QWizardPage>

#include <tulip/DataSet.h>

namespace tlp {
class Graph;
}

class TulipPluginWizard;

// The configuration page of a view-creation wizard: what it produced is the
// graph the view shows and the view's settings.
class PluginWizardPage : public QWizardPage {
public:
  PluginWizardPage(TulipPluginWizard *wizard, QWidget *parent = nullptr);

  virtual tlp::Graph *getResultGraph() const = 0;
  virtual tlp::DataSet getResultDataSet() const = 0;

  TulipPluginWizard *getWizard() const {
    return pluginWizard;
  }

private:
  TulipPluginWizard *pluginWizard;
};

#endif
