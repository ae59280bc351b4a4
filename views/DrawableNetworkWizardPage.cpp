#include "DrawableNetworkWizardPage.h"

#include <iostream>
#include <memory>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <tulip/Graph.h>
#include <tulip/LayoutProperty.h>
#include <tulip/Observable.h>
#include <tulip/View.h>

#include "DrawableNetworkImpl.h"
#include "GemFrickGraphFactory.h"
#include "GraphMemento.h"
#include "LayoutFactoriesManagerWidget.h"
#include "LayoutFactory.h"
#include "LayoutRun.h"
#include "TulipPluginWizard.h"
#include "VelmoraVizConstants.h"
#include "VelmoraVizViewManager.h"
#include "WorkerThread.h"

namespace {
// No rectangle: the workspace places a new window.
const QRect defaultViewRect;
}

// --------------------------------------------------------- PluginProgressWidget

PluginProgressWidget::PluginProgressWidget(QWidget *parent) : QWidget(parent) {
  progressBar = new QProgressBar(this);
  commentLabel = new QLabel(this);
  stopButton = new QPushButton(tr("Stop"), this);
  cancelButton = new QPushButton(tr("Cancel"), this);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(commentLabel);
  layout->addWidget(progressBar);
  auto *buttons = new QHBoxLayout();
  buttons->addWidget(stopButton);
  buttons->addWidget(cancelButton);
  layout->addLayout(buttons);
  connect(stopButton, SIGNAL(clicked()), this, SLOT(stopSlot()));
  connect(cancelButton, SIGNAL(clicked()), this, SLOT(cancelSlot()));
  progressBar->setValue(0);
  commentLabel->setText(QString());
}

void PluginProgressWidget::setComment(const std::string &comment) {
  commentLabel->setText(QString::fromStdString(comment));
}

void PluginProgressWidget::progress_handler(int step, int maxStep) {
  progressBar->setMaximum(maxStep);
  progressBar->setValue(step);
  QCoreApplication::processEvents();
}

void PluginProgressWidget::stopSlot() {
  tlp::SimplePluginProgress::stop();
}

void PluginProgressWidget::cancelSlot() {
  tlp::SimplePluginProgress::cancel();
}

// ---------------------------------------------------- DrawableNetworkWizardPage

DrawableNetworkWizardPage::DrawableNetworkWizardPage(TulipPluginWizard *wizard,
                                                     VelmoraVizViewManager *viewManager,
                                                     DrawableNetworkImpl *network,
                                                     const std::vector<std::string> &layoutPlugins,
                                                     const std::vector<std::string> &generalPlugins,
                                                     QWidget *parent)
    : PluginWizardPage(wizard, parent), network(network), resultGraph(nullptr),
      viewManager(viewManager), factoriesManager(layoutPlugins, generalPlugins),
      factoriesWidget(nullptr), progressWidget(nullptr) {
  factoriesWidget = new LayoutFactoriesManagerWidget(&factoriesManager, ":layoutPreviews/");
  setTitle(tr("Choose the layout to use"));
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(factoriesWidget);
  displayLayoutSelection();
}

DrawableNetworkWizardPage::~DrawableNetworkWizardPage() {
  // The chooser refers to the manager, which goes after this body.
  delete factoriesWidget;
  factoriesWidget = nullptr;
}

bool DrawableNetworkWizardPage::validatePage() {
  return drawNetwork();
}

tlp::Graph *DrawableNetworkWizardPage::getResultGraph() const {
  return resultGraph;
}

tlp::DataSet DrawableNetworkWizardPage::getResultDataSet() const {
  return resultDataSet;
}

void DrawableNetworkWizardPage::displayLayoutSelection() {
  factoriesWidget->setVisible(true);
}

void DrawableNetworkWizardPage::hideLayoutSelection() {
  factoriesWidget->setVisible(false);
}

bool DrawableNetworkWizardPage::confirmLongLayout(LayoutFactory *factory) {
  // GEM's time grows with the square of the node count.
  tlp::Graph *content = network->getDecoratedGraph();
  if (dynamic_cast<GemFrickGraphFactory *>(factory) == nullptr || content == nullptr ||
      content->numberOfNodes() <= longLayoutNodeCount)
    return true;
  QMessageBox question(QMessageBox::Question, tr("Long layout"),
                       tr("\"%1\" on this network of %2 nodes will take minutes, during which "
                          "only the progress panel can be used.")
                           .arg(QString::fromStdString(factoriesWidget->selectedFactoryName()))
                           .arg(content->numberOfNodes()),
                       QMessageBox::NoButton, this);
  QPushButton *run = question.addButton(tr("Run it"), QMessageBox::AcceptRole);
  question.addButton(tr("Go back"), QMessageBox::RejectRole);
  question.exec();
  return question.clickedButton() == run;
}

bool DrawableNetworkWizardPage::drawNetwork() {
  LayoutFactory *factory = factoriesWidget->selectedFactory();
  if (factory == nullptr || network == nullptr || viewManager == nullptr)
    return false;
  tlp::Graph *drawing = network->getDrawingGraph();
  if (drawing == nullptr) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " the network has no drawing graph"
              << std::endl;
    return false;
  }
  if (!confirmLongLayout(factory))
    return false;
  // What the layout asks the user (the pathways to group) is asked before
  // the drawing is cleaned for it: a cancelled question leaves the drawing,
  // and the network's window, as they were.
  if (!factory->prepare(drawing))
    return false;

  tlp::Observable::holdObservers();
  // The positions as they are: given back when the layout gives no graph
  // (a failed or cancelled run leaves the elements where they were, those
  // of the network; what an earlier layout added is gone with the
  // cleaning), and after a run the user stopped or cancelled.
  const DrawingSnapshot before(drawing, drawing->getLocalProperty<tlp::LayoutProperty>(VIEWLAYOUT));
  tlp::Graph *temporary = tlp::newGraph();
  // The network's window shows an empty graph while the layout runs.
  if (tlp::View *view = viewManager->getNetworkView(temporary, tlp::DataSet(), network,
                                                    defaultViewRect))
    view->draw();
  network->cleanDrawingGraph();

  TulipPluginWizard *wizard = getWizard();
  if (wizard != nullptr)
    wizard->lockNavigationButton();
  hideLayoutSelection();
  progressWidget = new PluginProgressWidget(this);
  layout()->addWidget(progressWidget);
  // The host knows of the run: it neither closes nor replaces the document
  // meanwhile, and the wizard's Escape and close cancel it.
  std::unique_ptr<vvplatform::ActiveRun> running(
      new vvplatform::ActiveRun("A layout", progressWidget));

  resultDataSet = tlp::DataSet();
  tlp::LayoutProperty *layoutProperty = drawing->getLocalProperty<tlp::LayoutProperty>(VIEWLAYOUT);
  tlp::Graph *drawn = nullptr;
  if (layoutProperty == nullptr)
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " \"" << VIEWLAYOUT
              << "\" of the drawing graph is not a layout property" << std::endl;
  else
    drawn = factory->draw(drawing, resultDataSet, layoutProperty, progressWidget);
  resultGraph = drawn;
  if (drawn == nullptr && layoutProperty != nullptr)
    before.restore(drawing, layoutProperty);
  const std::string stopped =
      keepDrawingAfterStop(drawing, layoutProperty, before, progressWidget->state());

  // A failed layout leaves the network's window on the drawing graph, its
  // elements where they were, and the user on the page to choose again.
  tlp::View *view = viewManager->getNetworkView(drawn != nullptr ? drawn : drawing, resultDataSet,
                                                network, defaultViewRect);
  if (view != nullptr) {
    if (QWidget *widget = viewManager->getWidgetOfView(view)) {
      std::string name;
      GraphMemento::readString(drawing->getAttributes(), GRAPHNAMEATTRIBUTE, name);
      widget->setWindowTitle(QString::fromStdString(name));
      if (!stopped.empty())
        if (auto *window = qobject_cast<QMainWindow *>(widget->window()))
          window->statusBar()->showMessage(QString::fromStdString(stopped), 10000);
    }
    view->draw();
  }
  tlp::Observable::unholdObservers();

  running.reset();
  if (wizard != nullptr)
    wizard->unlockNavigationButton();
  layout()->removeWidget(progressWidget);
  progressWidget->deleteLater();
  progressWidget = nullptr;
  displayLayoutSelection();
  delete temporary;
  return drawn != nullptr;
}
