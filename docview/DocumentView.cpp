#include "DocumentView.h"

#include "DocumentViewPropertiesWidget.h"
#include "DocumentViewWidget.h"
#include "GraphBooleanPropertyFilter.h"
#include "GraphDataLoader.h"
#include "LoaderManager.h"
#include "LoaderWrapper.h"
#include "MyGlMainWidget.h"
#include "NodeUrl.h"
#include "RendererManager.h"

#include <QAction>
#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QHelpEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMetaMethod>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <tulip/BooleanProperty.h>
#include <tulip/ColorProperty.h>
#include <tulip/DoubleProperty.h>
#include <tulip/DrawingTools.h>
#include <tulip/GlGraphComposite.h>
#include <tulip/GlGraphInputData.h>
#include <tulip/GlGraphRenderingParameters.h>
#include <tulip/GlMainWidget.h>
#include <tulip/GlTextureManager.h>
#include <tulip/Interactor.h>
#include <tulip/IntegerProperty.h>
#include <tulip/LayoutProperty.h>
#include <tulip/PluginLister.h>
#include <tulip/QtGlSceneZoomAndPanAnimator.h>
#include <tulip/SimplePluginProgressWidget.h>
#include <tulip/SizeProperty.h>
#include <tulip/StringProperty.h>
#include <tulip/TulipViewSettings.h>

#include <GL/gl.h>

#include <cstring>
#include <iostream>
#include <memory>

static void initDocumentViewResources() {
  Q_INIT_RESOURCE(documentView);
}

const std::string DocumentView::loadingTextureName = "DocumentView/clock.png";
const std::string DocumentView::errorTextureName = "DocumentView/error.png";

namespace {
const char *const SELECTION_PROPERTY = "viewSelection";
const char *const LAYOUT_PLUGIN = "Space Filling Curves";
const char *const TILE_GLYPH = "2D - Square";

// Views made in the process, which numbers their texture names.
unsigned int viewsMade = 0;
// Views using the clock and error textures; the last one deletes them.
unsigned int sharedTextureUsers = 0;

bool declaresUrlRequest(QWidget *widget) {
  return widget != nullptr &&
         widget->metaObject()->indexOfSignal(QMetaObject::normalizedSignature("urlRequest(QString)")) != -1;
}
} // namespace

DocumentView::DocumentView(const tlp::PluginContext *)
    : isUrl(false), configurationWidget(nullptr), containerWidget(nullptr), containerLayout(nullptr),
      containerItem(nullptr), currentGraph(nullptr), linkDelegationPolicy(IgnoreLinks),
      previewWidget(nullptr), placeholderGraph(nullptr), noSourceLabel(nullptr), inDetailMode(false),
      goBackButton(nullptr), previewGraph(nullptr), previewColors(nullptr),
      previewBorderWidths(nullptr), previewBorderColors(nullptr), previewLayout(nullptr),
      previewSizes(nullptr), previewTextures(nullptr), previewShapes(nullptr),
      previewSelection(nullptr), tileWidth(256), tileHeight(256), nodesSpacing(5),
      textureHeight(128), textureWidth(128), requestedTextureSize(128), detailWidget(nullptr), loaderCount(5),
      busyLoaderCount(0), loaderManager(nullptr), nodeLoader(nullptr), rendererManager(nullptr),
      constructed(false), observedSource(nullptr), openingDocument(false), layoutPending(false),
      layoutCount(0), lastTicket(0), viewNumber(++viewsMade), sharesTextures(false) {
  // linkClicked may be connected across a queued connection.
  qRegisterMetaType<std::string>("std::string");
  addDependency(LAYOUT_PLUGIN, "1.0");
  addDependency(TILE_GLYPH, "1.0");
  textureNames.setAll("");
  loadTickets.setAll(0);
}

DocumentView::~DocumentView() {
  if (!constructed)
    return;
  if (currentGraph != nullptr)
    clearObservers();
  {
    QMutexLocker lock(&waitingNodesMutex);
    waitingNodes.clear();
  }
  // The view may be closed from an event loop run inside one of its loads
  // (a page being rendered): nothing waits for the loads here, and the
  // wrappers, whose loaders may still be on the stack, go once it unwinds.
  for (LoaderWrapper *wrapper : loaders) {
    wrapper->disconnect(this);
    wrapper->blockSignals(true);
    wrapper->stop();
    wrapper->deleteLater();
  }
  loaders.clear();
  // Textures outlive views in Tulip's texture manager: ours go with us.
  resetAllTextures();
  releaseSharedTextures();
  delete loaderManager;
  delete rendererManager;
  // Widgets the host adopted are the host's to delete.
  if (detailWidget && detailWidget->parent() == nullptr)
    delete detailWidget.data();
  if (goBackButton && goBackButton->parent() == nullptr)
    delete goBackButton.data();
  if (configurationWidget && configurationWidget->parent() == nullptr)
    delete configurationWidget.data();
  if (previewWidget != nullptr) {
    previewWidget->disconnect(this);
    MyGlMainWidget::showGraph(previewWidget, placeholderGraph);
  }
  deletePreviewProperties();
  delete previewGraph;
  // The placeholder graph stays drawn by the preview widget until Qt
  // destroys it with the view's panel.
}

// ---------------------------------------------------------------- widgets

void DocumentView::setupWidget() {
  constructed = true;
  initDocumentViewResources();

  configurationWidget = new DocumentViewPropertiesWidget();
  connect(configurationWidget, SIGNAL(propertiesUpdated()), this, SLOT(propertiesChanged()));

  inDetailMode = false;
  currentGraph = nullptr;

  previewWidget = new tlp::GlMainWidget(nullptr, this);
  placeholderGraph = tlp::newGraph();
  MyGlMainWidget::showGraph(previewWidget, placeholderGraph);
  previewWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  setCentralWidget(previewWidget);
  connect(previewWidget, SIGNAL(destroyed(QObject *)), this, SLOT(windowDestroyed(QObject *)));

  // The preview is drawn by Tulip straight into the panel; what covers it
  // (the "no source" text, an open document) is one widget item on top.
  containerWidget = new DocumentViewWidget(nullptr);
  containerWidget->setAutoFillBackground(true);
  containerLayout = new QVBoxLayout(containerWidget);
  containerLayout->setContentsMargins(0, 0, 0, 0);
  noSourceLabel = new QLabel("No source property selected");
  noSourceLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  noSourceLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  containerLayout->addWidget(noSourceLabel);
  containerItem = new QGraphicsProxyWidget();
  containerItem->setWidget(containerWidget);
  containerItem->setZValue(10);
  addToScene(containerItem);
  graphicsView()->installEventFilter(this);
  graphicsView()->viewport()->installEventFilter(this);

  textureNames.setAll("");
  loaderCount = 5;
  busyLoaderCount = 0;
  for (unsigned int i = 0; i < loaderCount; ++i) {
    LoaderWrapper *wrapper = new LoaderWrapper();
    connect(wrapper, SIGNAL(loadFinnished(bool)), this, SLOT(dataLoaded(bool)), Qt::DirectConnection);
    loaders.push_back(wrapper);
  }
  loaderManager = new LoaderManager();
  GraphDataLoader graphLoader(nullptr);
  nodeLoader = loaderManager->addLoader(&graphLoader, {NodeUrl::nodeScheme});
  rendererManager = new RendererManager();
  detailWidget = nullptr;

  goBackButton = new QPushButton(QIcon(":/arrow-up.png"), "Go Back");
  connect(goBackButton, SIGNAL(clicked(bool)), this, SLOT(switchToPreviewMode()));

  makeSharedTextures();
  showContent(false);
}

bool DocumentView::eventFilter(QObject *watched, QEvent *event) {
  if (constructed && graphicsView() != nullptr) {
    if ((watched == graphicsView() || watched == graphicsView()->viewport()) &&
        event->type() == QEvent::Resize && containerItem != nullptr) {
      QSize size = graphicsView()->viewport()->size();
      containerItem->setGeometry(QRectF(0, 0, size.width(), size.height()));
    } else if (watched == graphicsView()->viewport() && event->type() == QEvent::ToolTip &&
               previewWidget != nullptr && !containerItem->isVisible()) {
      // Tooltips of the preview are answered by the interactors installed on
      // the preview widget.
      QHelpEvent *help = static_cast<QHelpEvent *>(event);
      QHelpEvent forwarded(QEvent::ToolTip, help->pos(), help->globalPos());
      if (QApplication::sendEvent(previewWidget, &forwarded))
        return true;
    }
  }
  return tlp::ViewWidget::eventFilter(watched, event);
}

void DocumentView::showContent(bool previewShown) {
  if (containerItem == nullptr)
    return;
  containerItem->setVisible(!previewShown);
  if (graphicsView() != nullptr) {
    QSize size = graphicsView()->viewport()->size();
    containerItem->setGeometry(QRectF(0, 0, size.width(), size.height()));
  }
}

void DocumentView::currentInteractorChanged(tlp::Interactor *interactor) {
  // Interactors always work on the preview widget.
  if (interactor != nullptr && previewWidget != nullptr)
    interactor->install(previewWidget);
}

QList<QWidget *> DocumentView::configurationWidgets() const {
  return QList<QWidget *>() << configurationWidget;
}

QPixmap DocumentView::snapshot(const QSize &outputSize) const {
  if (previewWidget == nullptr)
    return QPixmap();
  QSize size = outputSize.isValid() ? outputSize : previewWidget->size();
  if (inDetailMode && detailWidget != nullptr)
    return detailWidget->grab().scaled(size);
  return QPixmap::fromImage(previewWidget->createPicture(size.width(), size.height(), false));
}

void DocumentView::createPicture(const std::string &pictureName, int width, int height) {
  if (previewWidget == nullptr)
    return;
  if (!inDetailMode) {
    previewWidget->createPicture(pictureName, width, height, true);
  } else if (detailWidget != nullptr) {
    detailWidget->grab(QRect(0, 0, width, height)).save(QString::fromStdString(pictureName));
  }
}

void DocumentView::draw() {
  if (previewWidget != nullptr)
    previewWidget->draw(true);
}

void DocumentView::init() {
  if (!inDetailMode)
    centerPreview();
}

void DocumentView::centerPreview() {
  if (previewWidget != nullptr) {
    previewWidget->getScene()->centerScene();
    previewWidget->draw(false);
  }
}

// ---------------------------------------------------------------- settings

void DocumentView::graphChanged(tlp::Graph *graph) {
  if (graph == nullptr) {
    unbindGraph();
    return;
  }
  bindGraph(graph);
}

void DocumentView::graphDeleted(tlp::Graph *parentGraph) {
  unbindGraph();
  if (parentGraph != nullptr)
    setGraph(parentGraph);
}

void DocumentView::setData(tlp::Graph *graph, tlp::DataSet settings) {
  if (graph == nullptr)
    return;
  if (graph != tlp::View::graph())
    setGraph(graph); // binds it through graphChanged
  else if (graph != currentGraph)
    bindGraph(graph);
  applySettings(settings);
}

void DocumentView::setState(const tlp::DataSet &settings) {
  applySettings(settings);
}

tlp::DataSet DocumentView::state() const {
  tlp::DataSet settings;
  settings.set("sourceProperty", sourceProperty);
  settings.set("isUrl", isUrl);
  if (inDetailMode)
    settings.set("detailledNode", detailledNode.id);
  // Saved as an int: Tulip does not write enumerations.
  settings.set("linkDelegationPolicy", static_cast<int>(linkDelegationPolicy));
  settings.set("textureSize", requestedTextureSize);
  return settings;
}

void DocumentView::applySettings(const tlp::DataSet &settings) {
  bool texturesChanged = false;
  if (settings.exists("textureSize")) {
    int size = 0;
    settings.get("textureSize", size);
    requestedTextureSize = size;
    int realWidth = textureWidth, realHeight = textureHeight;
    tlp::GlMainWidget::getTextureRealSize(size, size, realWidth, realHeight);
    texturesChanged = realWidth != textureWidth || realHeight != textureHeight;
    textureWidth = realWidth;
    textureHeight = realHeight;
  }
  bool sourceChanged = false;
  if (settings.exists("sourceProperty")) {
    std::string name;
    settings.get("sourceProperty", name);
    bool url = true;
    if (settings.exists("isUrl"))
      settings.get("isUrl", url);
    sourceChanged = name != sourceProperty || url != isUrl;
    setHtmlSourceProperty(name, url);
  }
  if (settings.exists("linkDelegationPolicy")) {
    // Written as an int; older states hold it as an unsigned 32-bit value.
    tlp::DataType *value = settings.getData("linkDelegationPolicy");
    unsigned int policy = 0;
    if (value != nullptr && value->getTypeName() == std::string(typeid(int).name()))
      policy = static_cast<unsigned int>(*static_cast<int *>(value->value));
    else if (value != nullptr && value->getTypeName() == std::string(typeid(unsigned int).name()))
      policy = *static_cast<unsigned int *>(value->value);
    delete value;
    linkDelegationPolicy = policy < 2 ? static_cast<LinkDelegationPolicy>(policy) : IgnoreLinks;
  }
  if (texturesChanged && !sourceChanged && currentGraph != nullptr && !sourceProperty.empty())
    propertySourceUpdated();
  if (settings.exists("detailledNode") && currentGraph != nullptr) {
    unsigned int id = 0;
    settings.get("detailledNode", id);
    QPointer<DocumentView> self(this);
    while (self && busyLoaders() != 0)
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    if (self && currentGraph->isElement(tlp::node(id)))
      internalSwitchToDetailledMode(tlp::node(id), false);
  }
}

void DocumentView::bindGraph(tlp::Graph *graph) {
  if (!constructed || graph == nullptr)
    return;
  if (currentGraph != nullptr) {
    if (inDetailMode)
      internalSwitchToPreviewMode(false);
    clearObservers();
    if (!stopAllLoaders())
      return; // closed meanwhile
    resetAllTextures();
  }
  currentGraph = graph;
  updateProperties(graph);
  if (!sourceProperty.empty()) {
    showContent(true);
  }
  changePreviewGraph(graph);
  initObservers();
  updateLayout();
  centerPreview();
}

void DocumentView::unbindGraph() {
  if (!constructed || currentGraph == nullptr)
    return;
  if (inDetailMode)
    internalSwitchToPreviewMode(false);
  clearObservers();
  if (!stopAllLoaders())
    return; // closed meanwhile
  resetAllTextures();
  if (previewWidget != nullptr)
    MyGlMainWidget::showGraph(previewWidget, placeholderGraph);
  deletePreviewProperties();
  delete previewGraph;
  previewGraph = nullptr;
  if (nodeLoader != nullptr)
    static_cast<GraphDataLoader *>(nodeLoader)->graph = nullptr;
  currentGraph = nullptr;
  showContent(false);
}

void DocumentView::initObservers() {
  if (currentGraph == nullptr)
    return;
  if (!sourceProperty.empty() && currentGraph->existProperty(sourceProperty)) {
    observedSource = currentGraph->getProperty(sourceProperty);
    observedSource->addListener(this);
  }
  if (previewGraph != nullptr) {
    // Node notices at once; the layout once per batch of changes.
    previewGraph->addListener(this);
    previewGraph->addObserver(this);
  }
}

void DocumentView::clearObservers() {
  if (observedSource != nullptr) {
    observedSource->removeListener(this);
    observedSource = nullptr;
  }
  if (previewGraph != nullptr) {
    previewGraph->removeListener(this);
    previewGraph->removeObserver(this);
  }
}

void DocumentView::setHtmlSourceProperty(std::string propertyName, bool url) {
  if (!propertyName.empty() && currentGraph != nullptr && currentGraph->existProperty(propertyName) &&
      currentGraph->getProperty(propertyName)->getTypename() != "string") {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " "
              << "the source property " << propertyName << " is not a string property" << std::endl;
    return;
  }
  if (!propertyName.empty() &&
      ((currentGraph != nullptr && !currentGraph->existProperty(propertyName)) ||
       propertyName == sourceProperty) &&
      url == isUrl)
    return;
  if (!sourceProperty.empty())
    clearObservers();
  sourceProperty = propertyName;
  isUrl = url;
  if (!propertyName.empty()) {
    initObservers();
    showContent(true);
    propertySourceUpdated();
  } else {
    if (inDetailMode)
      internalSwitchToPreviewMode(false);
    showContent(false);
  }
}

void DocumentView::setLinkDelegationPolicy(LinkDelegationPolicy policy) {
  linkDelegationPolicy = policy;
}

void DocumentView::propertySourceUpdated() {
  if (inDetailMode)
    internalSwitchToPreviewMode(false);
  if (!stopAllLoaders())
    return; // closed meanwhile
  resetAllTextures();
  if (previewGraph != nullptr) {
    std::vector<tlp::node> nodes = previewGraph->nodes();
    for (const tlp::node &n : nodes)
      loadData(n);
    updateLayout();
    centerPreview();
    draw();
  }
}

void DocumentView::propertiesChanged() {
  std::vector<std::string> selected = configurationWidget->graphProperties->getSelectedProperties();
  setHtmlSourceProperty(selected.empty() ? std::string() : selected.front(),
                        configurationWidget->isUrl->isChecked());
}

void DocumentView::updateProperties(tlp::Graph *graph) {
  tlp::GraphPropertiesSelectionWidget *chooser = configurationWidget->graphProperties;
  std::vector<std::string> selected = chooser->getSelectedProperties();
  std::string former = selected.empty() ? sourceProperty : selected.front();
  chooser->clearLists();
  chooser->setWidgetParameters(graph, {"string"}, false);
  std::vector<std::string> listed = chooser->getCompleteStringsList();
  if (!former.empty() && std::find(listed.begin(), listed.end(), former) != listed.end()) {
    std::vector<std::string> input;
    for (const std::string &name : listed)
      if (name != former)
        input.push_back(name);
    std::vector<std::string> output{former};
    chooser->clearLists();
    chooser->setInputPropertiesList(input);
    chooser->setOutputPropertiesList(output);
  }
}

// ---------------------------------------------------------------- graph events

void DocumentView::treatEvent(const tlp::Event &event) {
  if (previewGraph != nullptr && event.sender() == previewGraph) {
    const tlp::GraphEvent *graphEvent = dynamic_cast<const tlp::GraphEvent *>(&event);
    if (graphEvent != nullptr && graphEvent->getType() == tlp::GraphEvent::TLP_ADD_NODE)
      addNode(graphEvent->getNode());
    else if (graphEvent != nullptr && graphEvent->getType() == tlp::GraphEvent::TLP_DEL_NODE)
      delNode(graphEvent->getNode());
    return;
  }
  if (observedSource != nullptr && event.sender() == observedSource) {
    const tlp::PropertyEvent *propertyEvent = dynamic_cast<const tlp::PropertyEvent *>(&event);
    if (propertyEvent != nullptr &&
        propertyEvent->getType() == tlp::PropertyEvent::TLP_AFTER_SET_NODE_VALUE)
      afterSetNodeValue(propertyEvent->getNode());
    else if (propertyEvent != nullptr &&
             propertyEvent->getType() == tlp::PropertyEvent::TLP_AFTER_SET_ALL_NODE_VALUE)
      propertySourceUpdated();
    else if (event.type() == tlp::Event::TLP_DELETE)
      observedSource = nullptr;
    return;
  }
  tlp::ViewWidget::treatEvent(event);
}

void DocumentView::treatEvents(const std::vector<tlp::Event> &events) {
  bool previewChanged = false;
  for (const tlp::Event &event : events)
    if (previewGraph != nullptr && event.sender() == previewGraph &&
        event.type() == tlp::Event::TLP_MODIFICATION)
      previewChanged = true;
  if (previewChanged && layoutPending) {
    layoutPending = false;
    updateLayout();
    if (!inDetailMode)
      centerPreview();
  }
  tlp::ViewWidget::treatEvents(events);
}

bool DocumentView::hasSourceProperty() const {
  return currentGraph != nullptr && !sourceProperty.empty() &&
         currentGraph->existProperty(sourceProperty);
}

bool DocumentView::isBusyOn(tlp::node n) const {
  QMutexLocker lock(&loadersMutex);
  for (LoaderWrapper *wrapper : loaders)
    if (wrapper->locked && wrapper->node == n)
      return true;
  return false;
}

void DocumentView::afterSetNodeValue(tlp::node n) {
  if (!hasSourceProperty() || previewGraph == nullptr || !previewGraph->isElement(n))
    return;
  {
    QMutexLocker lock(&waitingNodesMutex);
    if (std::find(waitingNodes.begin(), waitingNodes.end(), n) != waitingNodes.end())
      return; // it loads the new value in its turn
  }
  QPointer<DocumentView> self(this);
  while (self && isBusyOn(n))
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
  if (!self)
    return;
  if (inDetailMode && detailledNode == n)
    internalSwitchToPreviewMode(false);
  forgetTexture(n);
  loadData(n);
  draw();
}

void DocumentView::addNode(tlp::node n) {
  loadData(n);
  // Laid out once the batch of changes is over.
  layoutPending = true;
  if (inDetailMode)
    internalSwitchToPreviewMode(false);
}

void DocumentView::delNode(tlp::node n) {
  if (!inDetailMode)
    layoutPending = true;
  else if (detailledNode == n)
    internalSwitchToPreviewMode(false);
  bool wasWaiting = false;
  {
    QMutexLocker lock(&waitingNodesMutex);
    auto found = std::find(waitingNodes.begin(), waitingNodes.end(), n);
    if (found != waitingNodes.end()) {
      waitingNodes.erase(found);
      wasWaiting = true;
    }
  }
  if (!wasWaiting) {
    LoaderWrapper *busy = nullptr;
    {
      QMutexLocker lock(&loadersMutex);
      for (LoaderWrapper *wrapper : loaders)
        if (wrapper->locked && wrapper->node == n) {
          busy = wrapper;
          break;
        }
    }
    if (busy != nullptr) {
      busy->stop();
      wasWaiting = true;
    }
  }
  // A node whose load did not get to its end loads again when it is
  // selected again.
  if (wasWaiting && textureNames.get(n.id) == loadingTextureName)
    textureNames.set(n.id, "");
  if (previewGraph != nullptr && previewGraph->isElement(n))
    forgetTexture(n);
}

// ---------------------------------------------------------------- modes

bool DocumentView::animationWanted(double &velocity) const {
  velocity = configurationWidget->animationStepsSpinBox->value();
  return configurationWidget->animationCheckBox->isChecked();
}

void DocumentView::switchToDetailledMode(tlp::node n) {
  double velocity = 0;
  internalSwitchToDetailledMode(n, animationWanted(velocity));
}

void DocumentView::switchToPreviewMode() {
  double velocity = 0;
  internalSwitchToPreviewMode(animationWanted(velocity));
}

void DocumentView::disableInteractors(bool disabled) {
  for (tlp::Interactor *interactor : interactors())
    if (interactor->action() != nullptr)
      interactor->action()->setEnabled(!disabled);
}

namespace {
// Tulip's animator keeps drawing the widget it was given until its time line
// ends; this one leaves the camera alone once that widget is gone (the view
// closed during the move).
class GuardedZoomAndPanAnimator : public tlp::QtGlSceneZoomAndPanAnimator {
public:
  GuardedZoomAndPanAnimator(tlp::GlMainWidget *widget, const tlp::BoundingBox &box, double velocity)
      : tlp::QtGlSceneZoomAndPanAnimator(widget, box, 1000., "Main", true, velocity,
                                         1.2649110640673518),
        widget(widget) {}

protected:
  void zoomAndPanAnimStepSlot(int animationStep) override {
    if (widget)
      tlp::QtGlSceneZoomAndPanAnimator::zoomAndPanAnimStepSlot(animationStep);
  }

private:
  QPointer<tlp::GlMainWidget> widget;
};

// Shows an error box over parent; the box goes away with parent when that
// is deleted while the box is up.
void showCritical(QWidget *parent, const QString &title, const QString &text) {
  QPointer<QMessageBox> box(new QMessageBox(QMessageBox::Critical, title, text, QMessageBox::Ok, parent));
  box->exec();
  delete box.data();
}
} // namespace

void DocumentView::zoomOnScreenRegion(const tlp::BoundingBox &box, double velocity) {
  if (previewWidget == nullptr)
    return;
  GuardedZoomAndPanAnimator animator(previewWidget, box, velocity);
  animator.animateZoomAndPan();
}

void DocumentView::internalSwitchToDetailledMode(tlp::node n, bool animate) {
  // One document opens at a time; a second double click meanwhile is ignored.
  if (inDetailMode || openingDocument || previewWidget == nullptr)
    return;
  openingDocument = true;
  QPointer<DocumentView> self(this);
  // Events are processed while the document opens (the progress dialog does
  // so itself when its comment changes), so the view may be closed at any
  // of those points: the dialog belongs to this call, not to the view's
  // widgets, and every such point is followed by a check of self.
  std::unique_ptr<tlp::SimplePluginProgressDialog> progress(new tlp::SimplePluginProgressDialog(nullptr));
  progress->setWindowTitle("Display Data");
  progress->setComment("Waiting for a loader...");
  if (!self)
    return;
  progress->show();
  LoaderWrapper wrapper;
  progress->setComment("Getting Data...");
  if (!self)
    return;

  auto finish = [&]() {
    progress.reset();
    if (self)
      openingDocument = false;
  };
  auto fail = [&](const QString &title, const QString &text) {
    progress->hide();
    QWidget *parent = previewWidget;
    finish();
    showCritical(parent, title, text);
  };

  if (!internalLoad(n, &wrapper)) {
    fail("Error When loading data!", "An error occured when getting loader.");
    return;
  }
  // All events run meanwhile, so that the user can cancel.
  while (wrapper.loading && self && progress->state() == tlp::TLP_CONTINUE)
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
  if (!self) {
    wrapper.stop();
    return;
  }
  if (progress->state() != tlp::TLP_CONTINUE) {
    wrapper.stop();
    finish();
    return;
  }
  if (!wrapper.ok) {
    fail("Error When loading data!", "An error occured when retrieving data.");
    return;
  }
  progress->setComment("Rendering Data...");
  if (!self)
    return;
  progress->setEnabled(false);
  DataWithMimeType data{QByteArray(), MIMEType()};
  QWidget *widget = wrapper.getData(data) ? rendererManager->getRender(data, wrapper.url) : nullptr;
  if (!self) {
    delete widget;
    return;
  }
  if (widget == nullptr) {
    fail("Error When rendering data!", "");
    return;
  }
  progress->hide();
  if (inDetailMode || currentGraph == nullptr || previewGraph == nullptr || !previewGraph->isElement(n)) {
    // Things changed while the document was read.
    delete widget;
    finish();
    return;
  }
  disableInteractors(true);
  double velocity = 0;
  animationWanted(velocity);
  if (animate && previewLayout != nullptr && previewSizes != nullptr) {
    const tlp::Coord &position = previewLayout->getNodeValue(n);
    const tlp::Size &size = previewSizes->getNodeValue(n);
    tlp::BoundingBox box(position - size / 2.f, position + size / 2.f);
    zoomOnScreenRegion(box, velocity);
    if (!self) {
      delete widget;
      return;
    }
  }
  inDetailMode = true;
  detailledNode = n;
  if (declaresUrlRequest(widget))
    connect(widget, SIGNAL(urlRequest(QString)), this, SLOT(treatUrl(QString)), Qt::QueuedConnection);
  containerLayout->removeWidget(noSourceLabel);
  noSourceLabel->hide();
  containerLayout->addWidget(goBackButton);
  goBackButton->show();
  containerLayout->addWidget(widget, 1);
  widget->show();
  detailWidget = widget;
  showContent(false);
  finish();
}

void DocumentView::internalSwitchToPreviewMode(bool animate) {
  if (!inDetailMode)
    return;
  if (declaresUrlRequest(detailWidget))
    disconnect(detailWidget, SIGNAL(urlRequest(QString)), this, SLOT(treatUrl(QString)));
  containerLayout->removeWidget(detailWidget);
  detailWidget->hide();
  containerLayout->removeWidget(goBackButton);
  goBackButton->hide();
  goBackButton->setParent(nullptr);
  containerLayout->addWidget(noSourceLabel);
  noSourceLabel->show();
  showContent(!sourceProperty.empty());
  // The widget may be the sender of the click that brought us here.
  detailWidget->deleteLater();
  detailWidget = nullptr;
  inDetailMode = false;
  detailledNode = tlp::node();
  double velocity = 0;
  animationWanted(velocity);
  if (animate && previewWidget != nullptr && previewGraph != nullptr && previewGraph->numberOfNodes() > 0) {
    tlp::BoundingBox box = tlp::computeBoundingBox(previewGraph, previewLayout, previewSizes,
                                                   previewWidget->getScene()->getGlGraphComposite()
                                                       ->getInputData()->getElementRotation());
    QPointer<DocumentView> self(this);
    zoomOnScreenRegion(box, velocity);
    if (!self)
      return;
  } else {
    centerPreview();
  }
  disableInteractors(false);
}

void DocumentView::treatUrl(QString url) {
  if (linkDelegationPolicy == DelegateLinks)
    emit linkClicked(url.toStdString());
}

void DocumentView::windowDestroyed(QObject *obj) {
  if (obj == previewWidget) {
    previewWidget = nullptr;
    stopAllLoaders();
  }
}

// ---------------------------------------------------------------- tiles

std::string DocumentView::tileTexture(tlp::node n) const {
  return previewTextures == nullptr ? std::string() : previewTextures->getNodeValue(n);
}

std::string DocumentView::nodeTextureName(tlp::node n) const {
  return "documentView" + std::to_string(n.id) + "@" + std::to_string(viewNumber);
}

unsigned int DocumentView::busyLoaders() const {
  QMutexLocker lock(&loadersMutex);
  return busyLoaderCount;
}

void DocumentView::deletePreviewProperties() {
  delete previewBorderWidths;
  delete previewBorderColors;
  delete previewColors;
  delete previewLayout;
  delete previewSizes;
  delete previewShapes;
  delete previewTextures;
  delete previewSelection;
  previewBorderWidths = nullptr;
  previewBorderColors = previewColors = nullptr;
  previewLayout = nullptr;
  previewSizes = nullptr;
  previewShapes = nullptr;
  previewTextures = nullptr;
  previewSelection = nullptr;
}

void DocumentView::changePreviewGraph(tlp::Graph *graph) {
  GraphBooleanPropertyFilter *former = previewGraph;
  // The selection the preview follows; a graph without one gets it.
  if (!graph->existProperty(SELECTION_PROPERTY))
    graph->getProperty<tlp::BooleanProperty>(SELECTION_PROPERTY);
  previewGraph = new GraphBooleanPropertyFilter(graph, SELECTION_PROPERTY);
  tlp::GlGraphComposite *composite = MyGlMainWidget::showGraph(previewWidget, previewGraph);
  composite->getRenderingParametersPointer()->setViewNodeLabel(false);
  tlp::GlGraphInputData *input = composite->getInputData();
  deletePreviewProperties();
  previewBorderWidths = new tlp::DoubleProperty(previewGraph);
  previewBorderWidths->setAllNodeValue(1.0);
  input->setElementBorderWidth(previewBorderWidths);
  previewBorderColors = new tlp::ColorProperty(previewGraph);
  previewBorderColors->setAllNodeValue(tlp::Color(255, 255, 255, 255));
  input->setElementBorderColor(previewBorderColors);
  previewColors = new tlp::ColorProperty(previewGraph);
  previewColors->setAllNodeValue(tlp::Color(255, 255, 255, 255));
  input->setElementColor(previewColors);
  previewLayout = new tlp::LayoutProperty(previewGraph);
  input->setElementLayout(previewLayout);
  previewSizes = new tlp::SizeProperty(previewGraph);
  previewSizes->setAllNodeValue(tlp::Size(tileWidth, tileHeight, 0));
  input->setElementSize(previewSizes);
  previewShapes = new tlp::IntegerProperty(previewGraph);
  int square = tlp::NodeShape::Square;
  if (tlp::PluginLister::pluginExists(TILE_GLYPH))
    square = tlp::PluginLister::pluginInformation(TILE_GLYPH).id();
  previewShapes->setAllNodeValue(square);
  input->setElementShape(previewShapes);
  previewTextures = new tlp::StringProperty(previewGraph);
  input->setElementTexture(previewTextures);
  previewSelection = new tlp::BooleanProperty(previewGraph);
  input->setElementSelected(previewSelection);
  delete former;
  static_cast<GraphDataLoader *>(nodeLoader)->graph = graph;
  std::vector<tlp::node> nodes = previewGraph->nodes();
  for (const tlp::node &n : nodes)
    loadData(n);
}

void DocumentView::updateLayout() {
  if (previewGraph == nullptr || previewLayout == nullptr)
    return;
  const std::vector<tlp::node> &nodes = previewGraph->nodes();
  if (nodes.empty())
    return;
  ++layoutCount;
  if (tlp::PluginLister::pluginExists(LAYOUT_PLUGIN)) {
    tlp::DataSet parameters;
    parameters.set("Nodes spacing", nodesSpacing);
    parameters.set("Size Property", previewSizes);
    std::string error;
    if (!previewGraph->applyPropertyAlgorithm(LAYOUT_PLUGIN, previewLayout, error, &parameters))
      std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " "
                << "Error when appling space filling curves : " << error << std::endl;
    return;
  }
  // Without the layout plug-in, tiles go on a square grid in selection order.
  unsigned int columns = 1;
  while (columns * columns < nodes.size())
    ++columns;
  float stepX = tileWidth + nodesSpacing, stepY = tileHeight + nodesSpacing;
  for (size_t i = 0; i < nodes.size(); ++i)
    previewLayout->setNodeValue(nodes[i], tlp::Coord((i % columns) * stepX, -float(i / columns) * stepY, 0));
}

std::string DocumentView::readSource(tlp::node n) const {
  // Reading never creates the property on the user's graph.
  if (!hasSourceProperty())
    return std::string();
  tlp::PropertyInterface *property = currentGraph->getProperty(sourceProperty);
  if (property->getTypename() != "string")
    return std::string();
  return static_cast<tlp::StringProperty *>(property)->getNodeValue(n);
}

void DocumentView::loadData(tlp::node n) {
  if (sourceProperty.empty() || !textureNames.get(n.id).empty() || previewTextures == nullptr)
    return;
  const unsigned int ticket = ++lastTicket;
  loadTickets.set(n.id, ticket);
  if (!isUrl) {
    std::string text = readSource(n);
    DataWithMimeType data(QByteArray(text.c_str(), static_cast<int>(strlen(text.c_str()))),
                          MIMEType("text", "html"));
    QPointer<DocumentView> self(this);
    QWidget *widget = rendererManager->getPreviewRender(data, QUrl());
    if (!self) {
      delete widget;
      return;
    }
    // Rendered again at every load: nothing is kept in textureNames.
    textureTile(n, ticket, widget, false);
    return;
  }
  textureNames.set(n.id, loadingTextureName);
  previewTextures->setNodeValue(n, loadingTextureName);
  LoaderWrapper *wrapper = getLoader();
  if (wrapper == nullptr) {
    QMutexLocker lock(&waitingNodesMutex);
    waitingNodes.push_back(n);
    return;
  }
  if (!internalLoad(n, wrapper)) {
    previewTextures->setNodeValue(n, errorTextureName);
    releaseLoader(wrapper);
  }
}

bool DocumentView::internalLoad(tlp::node n, LoaderWrapper *wrapper) {
  if (sourceProperty.empty())
    return false;
  // Set before the load starts: it may end inside LoaderWrapper::load.
  wrapper->ticket = loadTickets.get(n.id);
  std::string value = readSource(n);
  if (isUrl) {
    QUrl url(QString::fromStdString(value));
    DataLoader *loader = loaderManager->getLoader(url.scheme().toStdString());
    if (loader == nullptr)
      return false;
    wrapper->load(loader, n, url);
    return true;
  }
  if (!hasSourceProperty())
    return false;
  wrapper->load(nodeLoader->clone(), n, NodeUrl(n, sourceProperty).toQUrl());
  return true;
}

LoaderWrapper *DocumentView::getLoader() {
  QMutexLocker lock(&loadersMutex);
  for (LoaderWrapper *wrapper : loaders)
    if (!wrapper->locked) {
      wrapper->lock();
      ++busyLoaderCount;
      return wrapper;
    }
  return nullptr;
}

void DocumentView::releaseLoader(LoaderWrapper *wrapper) {
  QMutexLocker lock(&loadersMutex);
  if (!wrapper->locked)
    return;
  wrapper->unlock();
  --busyLoaderCount;
}

void DocumentView::dataLoaded(bool ok) {
  LoaderWrapper *wrapper = qobject_cast<LoaderWrapper *>(sender());
  if (wrapper == nullptr || std::find(loaders.begin(), loaders.end(), wrapper) == loaders.end())
    return;
  if (previewWidget == nullptr || previewTextures == nullptr) {
    releaseLoader(wrapper);
    return;
  }
  const tlp::node n = wrapper->node;
  const QUrl url = wrapper->url;
  const unsigned int ticket = wrapper->ticket;
  DataWithMimeType data{QByteArray(), MIMEType()};
  if (!ok || !wrapper->getData(data)) {
    textureTile(n, ticket, nullptr, true);
    draw();
    serveNextWaitingNode(wrapper);
    return;
  }
  // The slot is given on (or back to the pool) before the document is
  // rendered: rendering a page runs an event loop, and whatever runs in it
  // may wait for the pool to be free (a change of the settings, of a source
  // value, a document to reopen).  What the render then gives is dropped
  // when its node has asked for another document meanwhile.
  QPointer<DocumentView> self(this);
  serveNextWaitingNode(wrapper);
  if (!self)
    return;
  QWidget *widget = rendererManager->getPreviewRender(data, url);
  if (!self) {
    delete widget;
    return;
  }
  textureTile(n, ticket, widget, true);
  draw();
}

void DocumentView::textureTile(tlp::node n, unsigned int ticket, QWidget *widget, bool remember) {
  std::unique_ptr<QWidget> rendered(widget);
  if (previewTextures == nullptr || ticket == 0 || loadTickets.get(n.id) != ticket)
    return;
  loadTickets.set(n.id, 0);
  const unsigned int id =
      rendered ? generateTexture(rendered.get(), textureWidth, textureHeight) : UINT_MAX;
  if (id == UINT_MAX) {
    previewTextures->setNodeValue(n, errorTextureName);
    return;
  }
  const std::string name = nodeTextureName(n);
  // A texture registered again under its name would be lost to the manager.
  if (texturedNodes.count(n.id) != 0)
    deleteTextures({name});
  tlp::GlTextureManager::registerExternalTexture(name, id);
  texturedNodes.insert(n.id);
  previewTextures->setNodeValue(n, name);
  if (remember)
    textureNames.set(n.id, name);
}

void DocumentView::serveNextWaitingNode(LoaderWrapper *wrapper) {
  tlp::node next;
  bool hasNext = false;
  {
    QMutexLocker lock(&waitingNodesMutex);
    if (!waitingNodes.empty()) {
      next = waitingNodes.front();
      waitingNodes.pop_front();
      hasNext = true;
    }
  }
  if (hasNext) {
    if (!internalLoad(next, wrapper)) {
      if (previewTextures != nullptr)
        previewTextures->setNodeValue(next, errorTextureName);
      releaseLoader(wrapper);
    }
  } else {
    releaseLoader(wrapper);
  }
}

bool DocumentView::stopAllLoaders() {
  {
    QMutexLocker lock(&waitingNodesMutex);
    waitingNodes.clear();
  }
  for (LoaderWrapper *wrapper : loaders)
    wrapper->stop();
  QPointer<DocumentView> self(this);
  while (self && busyLoaders() != 0)
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
  return !self.isNull();
}

void DocumentView::forgetTexture(tlp::node n) {
  if (texturedNodes.erase(n.id) != 0)
    deleteTextures({nodeTextureName(n)});
  textureNames.set(n.id, "");
  loadTickets.set(n.id, 0);
}

void DocumentView::resetAllTextures() {
  // The bound graph may be going away: only our own records are read.
  std::vector<std::string> names;
  for (unsigned int id : texturedNodes)
    names.push_back(nodeTextureName(tlp::node(id)));
  deleteTextures(names);
  texturedNodes.clear();
  textureNames.setAll("");
  loadTickets.setAll(0);
}

bool DocumentView::makeTextureContextCurrent() {
  if (previewWidget == nullptr)
    return false;
  previewWidget->makeCurrent();
  return QOpenGLContext::currentContext() != nullptr;
}

void DocumentView::deleteTextures(const std::vector<std::string> &names) {
  if (names.empty())
    return;
  bool current = makeTextureContextCurrent();
  // Without the preview (its widget went first) a context of the shared
  // group frees them.
  std::unique_ptr<QOpenGLContext> context;
  QOffscreenSurface surface;
  QOpenGLContext *shared = QOpenGLContext::globalShareContext();
  if (!current && shared != nullptr) {
    context.reset(new QOpenGLContext());
    context->setShareContext(shared);
    context->setFormat(shared->format());
    surface.setFormat(shared->format());
    surface.create();
    current = context->create() && context->makeCurrent(&surface);
  }
  if (!current)
    return;
  for (const std::string &name : names)
    tlp::GlTextureManager::deleteTexture(name);
  if (context)
    context->doneCurrent();
}

unsigned int DocumentView::generateTexture(QWidget *widget, int width, int height) {
  if (previewWidget == nullptr)
    return UINT_MAX;
  if (width > widget->width())
    widget->resize(width, widget->height());
  if (height > widget->height())
    widget->resize(widget->width(), height);
  QImage picture;
  tlp::GlMainWidget *glWidget = dynamic_cast<tlp::GlMainWidget *>(widget);
  if (glWidget != nullptr)
    picture = glWidget->createPicture(widget->width(), widget->height(), true, QImage::Format_ARGB32);
  else
    picture = widget->grab().toImage();
  if (picture.width() > width || picture.height() > height)
    picture = picture.scaled(width, height, Qt::KeepAspectRatio, Qt::FastTransformation);
  // OpenGL rows go bottom-up.
  QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888).mirrored();
  previewWidget->makeCurrent();
  QOpenGLContext *context = QOpenGLContext::currentContext();
  if (context == nullptr)
    return UINT_MAX;
  QOpenGLFunctions *gl = context->functions();
  GLuint id = 0;
  gl->glGenTextures(1, &id);
  gl->glBindTexture(GL_TEXTURE_2D, id);
  gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rgba.width(), rgba.height(), 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, rgba.constBits());
  gl->glBindTexture(GL_TEXTURE_2D, 0);
  return id;
}

void DocumentView::makeSharedTextures() {
  // One clock and one error texture for every view of the process.
  sharesTextures = true;
  if (sharedTextureUsers++ != 0 && tlp::GlTextureManager::existsTexture(loadingTextureName))
    return;
  QLabel label;
  label.setAutoFillBackground(true);
  QPalette palette = label.palette();
  palette.setColor(QPalette::All, QPalette::Window, QColor(255, 255, 255, 255));
  label.setPalette(palette);
  label.resize(512, 512);
  label.setAlignment(Qt::AlignCenter);
  const std::pair<const char *, std::string> pictures[] = {{":/clock.png", loadingTextureName},
                                                           {":/error.png", errorTextureName}};
  for (const auto &picture : pictures) {
    label.setPixmap(QPixmap(picture.first).scaled(512, 512, Qt::KeepAspectRatio));
    unsigned int id = generateTexture(&label, textureWidth, textureHeight);
    if (id != UINT_MAX)
      tlp::GlTextureManager::registerExternalTexture(picture.second, id);
  }
}

void DocumentView::releaseSharedTextures() {
  if (!sharesTextures)
    return;
  sharesTextures = false;
  if (--sharedTextureUsers == 0)
    deleteTextures({loadingTextureName, errorTextureName});
}
