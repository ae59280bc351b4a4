/*
 * Manages the pages of a view wizard and keeps its one configuration page matched to the selected
 * view. A change of view makes the concrete wizard build a page, which setConfigurationPage()
 * installs in place of the old one; the results are then read through that page. While navigation
 * is locked, attempts to close the wizard become requests to cancel the run.
 */
#include "TulipPluginWizard.h"

#include <QAbstractButton>

#include "PluginWizardPage.h"
#include "ViewSelectionWizardPage.h"
#include "WorkerThread.h"

TulipPluginWizard::TulipPluginWizard(QWidget *parent)
    : QWizard(parent), viewSelectionPage(nullptr), configurationPage(nullptr),
      navigationLocked(false) {}

TulipPluginWizard::~TulipPluginWizard() {}

ViewSelectionWizardPage *
TulipPluginWizard::addViewSelectionPage(const std::vector<std::string> &viewNames) {
  viewSelectionPage = new ViewSelectionWizardPage(viewNames, this);
  connect(viewSelectionPage, SIGNAL(viewSelectionChange(std::string)), this,
          SLOT(selectedViewChanged(std::string)));
  addPage(viewSelectionPage);
  // The first page is built by a direct call, as no change has been signalled yet for the initial
  // selection.
  selectedViewChanged(viewSelectionPage->selectedViewName());
  return viewSelectionPage;
}

void TulipPluginWizard::setConfigurationPage(PluginWizardPage *page) {
  // With a view choice the start page is kept, so the selection survives the exchange; without one
  // everything is cleared.
  if (viewSelectionPage)
    clearOtherPages(startId());
  else
    clearAllPages();
  configurationPage = page;
  if (page)
    addPage(page);
  restart();
}

tlp::Graph *TulipPluginWizard::getGraph() const {
  return configurationPage ? configurationPage->getResultGraph() : nullptr;
}

tlp::DataSet TulipPluginWizard::getDataSet() const {
  return configurationPage ? configurationPage->getResultDataSet() : tlp::DataSet();
}

std::string TulipPluginWizard::getViewName() const {
  return viewSelectionPage ? viewSelectionPage->selectedViewName() : std::string();
}

void TulipPluginWizard::selectedViewChanged(std::string) {
  // The name is read from the page itself and the signal's argument is ignored.
  std::string name = viewSelectionPage ? viewSelectionPage->selectedViewName() : std::string();
  setConfigurationPage(generateConfigurationPagesForView(name));
}

void TulipPluginWizard::setNavigationButtonsEnabled(bool enabled) {
  // Buttons the wizard does not have come back as null and are skipped.
  for (WizardButton which : {BackButton, NextButton, CancelButton, FinishButton})
    if (QAbstractButton *b = button(which))
      b->setEnabled(enabled);
}

void TulipPluginWizard::lockNavigationButton() {
  navigationLocked = true;
  setNavigationButtonsEnabled(false);
}

void TulipPluginWizard::unlockNavigationButton() {
  navigationLocked = false;
  setNavigationButtonsEnabled(true);
}

void TulipPluginWizard::done(int result) {
  // Closing the wizard under a running page would delete what the run
  // works with: the run is cancelled instead and the wizard stays.
  if (navigationLocked) {
    vvplatform::ActiveRun::cancelAll();
    return;
  }
  QWizard::done(result);
}

void TulipPluginWizard::reject() {
  // Escape and the window's close button come here.
  if (navigationLocked) {
    vvplatform::ActiveRun::cancelAll();
    return;
  }
  QWizard::reject();
}

void TulipPluginWizard::clearAllPages() {
  // No page has the id -1: QWizard gives it to none.
  clearOtherPages(-1);
}

void TulipPluginWizard::clearOtherPages(int keptPageId) {
  for (int id : pageIds()) {
    if (id == keptPageId)
      continue;
    // The page is fetched before its removal, after which the id no longer leads to it.
    // removePage() does not delete it, and the deletion is deferred because this can run inside a
    // signal sent by one of the wizard's pages.
    QWizardPage *p = page(id);
    removePage(id);
    if (p == configurationPage)
      configurationPage = nullptr;
    if (p)
      p->deleteLater();
  }
}
