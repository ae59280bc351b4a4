/*
 * Builds the panel in setupWidget, binds it to one graph at a time and turns settings into reloads
 * of the tiles. A graph arrives through graphChanged, graphDeleted or setData and ends in
 * bindGraph or unbindGraph, which share releaseBoundGraph. A new source property goes through
 * setHtmlSourceProperty to propertySourceUpdated, which stops the loads, drops the textures and
 * loads the preview's nodes again. Stopping loads can run events that close the view, so after a
 * false result from stopAllLoaders or releaseBoundGraph no member may be touched.
 */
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

#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <tulip/GlMainWidget.h>
#include <tulip/Interactor.h>

#include <iostream>

// The Document View's widgets, settings and binding to a graph; its tiles
// are in DocumentViewTiles.cpp, its detailed document in
// DocumentViewDetail.cpp.

static void initDocumentViewResources() {
  // Registers the compiled-in resources before setupWidget reads the first resource path, the icon
  // of the Go Back button.
  Q_INIT_RESOURCE(documentView);
}

const std::string DocumentView::loadingTextureName = "DocumentView/clock.png";
const std::string DocumentView::errorTextureName = "DocumentView/error.png";

const char *const DocumentView::SELECTION_PROPERTY = "viewSelection";
const char *const DocumentView::LAYOUT_PLUGIN = "Space Filling Curves";
const char *const DocumentView::TILE_GLYPH = "2D - Square";
// The loaders that fetch the tiles' documents side by side.
static const unsigned int LOADER_COUNT = 5;

DocumentView::DocumentView(const tlp::PluginContext *)
    : isUrl(false), configurationWidget(nullptr), containerWidget(nullptr), containerLayout(nullptr),
      containerItem(nullptr), currentGraph(nullptr), linkDelegationPolicy(IgnoreLinks),
      previewWidget(nullptr), placeholderGraph(nullptr), noSourceLabel(nullptr), inDetailMode(false),
      goBackButton(nullptr), previewGraph(nullptr), previewColors(nullptr),
      previewBorderWidths(nullptr), previewBorderColors(nullptr), previewLayout(nullptr),
      previewSizes(nullptr), previewTextures(nullptr), previewShapes(nullptr),
      previewSelection(nullptr), tileWidth(256), tileHeight(256), nodesSpacing(5),
      textureHeight(128), textureWidth(128), requestedTextureSize(128), detailWidget(nullptr),
      lastTicket(0), loaderManager(nullptr), nodeLoader(nullptr), rendererManager(nullptr),
      constructed(false), observedSource(nullptr), openingDocument(false), layoutPending(false),
      layoutCount(0) {
  // linkClicked may be connected across a queued connection.
  qRegisterMetaType<std::string>("std::string");
  addDependency(LAYOUT_PLUGIN, "1.0");
  addDependency(TILE_GLYPH, "1.0");
  textureNames.setAll("");
  loadTickets.setAll(0);
}

DocumentView::~DocumentView() {
  // Without setupWidget there are no widgets, managers or placeholder graph to take down.
  if (!constructed)
    return;
  // The observers come off while the source property and the preview graph still exist, since
  // clearObservers calls into both.
  if (currentGraph != nullptr)
    clearObservers();
  pool.clearWaiting();
  // The view may be closed from an event loop run inside one of its loads
  // (a page being rendered): nothing waits for the loads here, and the
  // wrappers, whose loaders may still be on the stack, go once it unwinds.
  pool.dispose(this);
  // Textures outlive views in Tulip's texture manager: ours go with us.
  resetAllTextures();
  textures.releaseCommon();
  delete loaderManager;
  delete rendererManager;
  // Widgets the host adopted are the host's to delete.
  if (detailWidget && detailWidget->parent() == nullptr)
    delete detailWidget.data();
  // In tile mode the button has no parent, because internalSwitchToPreviewMode detaches it, so it
  // is deleted here. While a document is open, the container owns it.
  if (goBackButton && goBackButton->parent() == nullptr)
    delete goBackButton.data();
  if (configurationWidget && configurationWidget->parent() == nullptr)
    delete configurationWidget.data();
  // The widget outlives this code for a while. Disconnecting keeps its destruction from calling
  // back into the view, and the placeholder replaces the preview graph in the scene before that
  // graph is deleted.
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
  // From here on the destructor, the event filter and the graph binding act on the members; until
  // then they leave them alone.
  constructed = true;
  initDocumentViewResources();

  configurationWidget = new DocumentViewPropertiesWidget();
  connect(configurationWidget, SIGNAL(propertiesUpdated()), this, SLOT(propertiesChanged()));

  inDetailMode = false;
  currentGraph = nullptr;

  previewWidget = new tlp::GlMainWidget(nullptr, this);
  textures.setWidget(previewWidget);
  // An empty graph gives the scene something to draw while no graph is bound; unbindGraph returns
  // to it.
  placeholderGraph = tlp::newGraph();
  MyGlMainWidget::showGraph(previewWidget, placeholderGraph);
  previewWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  setCentralWidget(previewWidget);
  connect(previewWidget, SIGNAL(destroyed(QObject *)), this, SLOT(windowDestroyed(QObject *)));

  // The preview is drawn by Tulip straight into the panel; what covers it
  // (the "no source" text, an open document) is one widget item on top.
  containerWidget = new DocumentViewWidget(nullptr);
  // Without a background of its own, the container would let the tiles beneath show through.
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
  for (LoaderWrapper *wrapper : pool.fill(LOADER_COUNT))
    connect(wrapper, SIGNAL(loadFinnished(bool)), this, SLOT(dataLoaded(bool)), Qt::DirectConnection);
  loaderManager = new LoaderManager();
  GraphDataLoader graphLoader(nullptr);
  // The local loader ends with this function. Later code goes through nodeLoader, the one the
  // manager returned for the node scheme, whose graph unbindGraph clears.
  nodeLoader = loaderManager->addLoader(&graphLoader, {NodeUrl::nodeScheme});
  rendererManager = new RendererManager();
  detailWidget = nullptr;

  goBackButton = new QPushButton(QIcon(":/arrow-up.png"), "Go Back");
  connect(goBackButton, SIGNAL(clicked(bool)), this, SLOT(switchToPreviewMode()));

  textures.shareCommon(loadingTextureName, errorTextureName, textureWidth, textureHeight);
  showContent(false);
}

bool DocumentView::eventFilter(QObject *watched, QEvent *event) {
  if (constructed && graphicsView() != nullptr) {
    // The container is a scene item outside any layout, so it follows the viewport's size by hand.
    if ((watched == graphicsView() || watched == graphicsView()->viewport()) &&
        event->type() == QEvent::Resize && containerItem != nullptr) {
      QSize size = graphicsView()->viewport()->size();
      containerItem->setGeometry(QRectF(0, 0, size.width(), size.height()));
    } else if (watched == graphicsView()->viewport() && event->type() == QEvent::ToolTip &&
               previewWidget != nullptr && !containerItem->isVisible()) {
      // Tooltips of the preview are answered by the interactors installed on
      // the preview widget.
      QHelpEvent *help = static_cast<QHelpEvent *>(event);
      // Forwarded only while the container is hidden; otherwise the tooltip would describe a tile
      // that the user cannot see. An unanswered request falls through to the base class.
      QHelpEvent forwarded(QEvent::ToolTip, help->pos(), help->globalPos());
      if (QApplication::sendEvent(previewWidget, &forwarded))
        return true;
    }
  }
  return tlp::ViewWidget::eventFilter(watched, event);
}

// Hides the container to uncover the tiles, or shows it with whatever its layout holds at the
// time: the label or an open document. Callers therefore rearrange the layout before they pass
// false.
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

// An open document is scaled to the exact size without keeping its proportions: 800 by 600 asked
// for as 256 by 256 comes out squeezed. An invalid size stands for that of the preview widget,
// even in detail mode.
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
    // Cuts out a region where snapshot scales: an 800 by 600 document asked for at 400 by 300
    // gives its top left quarter.
    detailWidget->grab(QRect(0, 0, width, height)).save(QString::fromStdString(pictureName));
  }
}

void DocumentView::draw() {
  if (previewWidget != nullptr)
    previewWidget->draw(true);
}

// The camera stays put while a document covers the tiles; internalSwitchToPreviewMode frames them
// again on the way back.
void DocumentView::init() {
  if (!inDetailMode)
    centerPreview();
}

void DocumentView::centerPreview() {
  if (previewWidget != nullptr) {
    // Only the camera moves here, so the widget is told that the graph did not change, whereas
    // draw reports a change.
    previewWidget->getScene()->centerScene();
    previewWidget->draw(false);
  }
}

void DocumentView::windowDestroyed(QObject *obj) {
  // The widget is already being destroyed, so only its address is compared. The pointers are
  // cleared before the loaders stop, because events run meanwhile test previewWidget, and the view
  // itself may be gone afterwards.
  if (obj == previewWidget) {
    previewWidget = nullptr;
    textures.setWidget(nullptr);
    stopAllLoaders();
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
  // The view lets go of the dying graph before it moves to the parent; without a parent it stays
  // on the placeholder.
  unbindGraph();
  if (parentGraph != nullptr)
    setGraph(parentGraph);
}

void DocumentView::setData(tlp::Graph *graph, tlp::DataSet settings) {
  if (graph == nullptr)
    return;
  // The base class may already hold this graph while the view is not bound to it; bindGraph is
  // then called directly.
  if (graph != tlp::View::graph())
    setGraph(graph); // binds it through graphChanged
  else if (graph != currentGraph)
    bindGraph(graph);
  // Settings follow the binding because the source property is checked against the properties of
  // the bound graph.
  applySettings(settings);
}

void DocumentView::setState(const tlp::DataSet &settings) {
  applySettings(settings);
}

tlp::DataSet DocumentView::state() const {
  tlp::DataSet settings;
  settings.set("sourceProperty", sourceProperty);
  settings.set("isUrl", isUrl);
  // The key is left out in tile mode, so that restoring such a state opens no document.
  if (inDetailMode)
    settings.set("detailledNode", detailledNode.id);
  // Saved as an int: Tulip does not write enumerations.
  settings.set("linkDelegationPolicy", static_cast<int>(linkDelegationPolicy));
  // The size asked for is saved, not the real one, and applySettings derives the real one from it
  // again.
  settings.set("textureSize", requestedTextureSize);
  return settings;
}

// A missing key leaves its setting as it is, except that isUrl counts only beside sourceProperty
// and is then true by default. The texture size comes first so that a reload caused by the source
// already uses it, and the detailed node comes last because it needs the source in place.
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
    // Compared before the call, which overwrites both members. The result spares the tiles a
    // second reload when the texture size changed too.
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
    // Values other than 0 and 1 fall back to IgnoreLinks. A negative int is caught as well: -1
    // becomes 4294967295 as unsigned. A value of another type leaves policy at 0.
    linkDelegationPolicy = policy < 2 ? static_cast<LinkDelegationPolicy>(policy) : IgnoreLinks;
  }
  if (texturesChanged && !sourceChanged && currentGraph != nullptr && !sourceProperty.empty())
    propertySourceUpdated();
  if (settings.exists("detailledNode") && currentGraph != nullptr) {
    unsigned int id = 0;
    settings.get("detailledNode", id);
    // Events run until the tiles' loads are over, and one of them may close the view, so self is
    // tested before busyLoaders is called and again after the loop.
    QPointer<DocumentView> self(this);
    while (self && busyLoaders() != 0)
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    if (self && currentGraph->isElement(tlp::node(id)))
      internalSwitchToDetailledMode(tlp::node(id), false);
  }
}

bool DocumentView::releaseBoundGraph() {
  if (inDetailMode)
    internalSwitchToPreviewMode(false);
  // The observers go before the loads stop, so that changes made by events during the wait start
  // no new work. Textures are reset last, once no load can add another.
  clearObservers();
  if (!stopAllLoaders())
    return false; // closed meanwhile
  resetAllTextures();
  return true;
}

void DocumentView::bindGraph(tlp::Graph *graph) {
  if (!constructed || graph == nullptr)
    return;
  // Binding the graph that is already bound also passes through here and rebuilds everything.
  if (currentGraph != nullptr && !releaseBoundGraph())
    return;
  currentGraph = graph;
  updateProperties(graph);
  if (!sourceProperty.empty()) {
    showContent(true);
  }
  changePreviewGraph(graph);
  // The observers attach to the preview graph, so they wait until changePreviewGraph has dealt
  // with it.
  initObservers();
  updateLayout();
  centerPreview();
}

void DocumentView::unbindGraph() {
  if (!constructed || currentGraph == nullptr || !releaseBoundGraph())
    return;
  // The scene must stop drawing the preview graph before its properties and the graph itself are
  // deleted.
  if (previewWidget != nullptr)
    MyGlMainWidget::showGraph(previewWidget, placeholderGraph);
  deletePreviewProperties();
  delete previewGraph;
  previewGraph = nullptr;
  if (nodeLoader != nullptr)
    static_cast<GraphDataLoader *>(nodeLoader)->graph = nullptr;
  currentGraph = nullptr;
  // The label is back in the container by now, since releaseBoundGraph closed any open document.
  showContent(false);
}

void DocumentView::initObservers() {
  if (currentGraph == nullptr)
    return;
  // A name that the graph lacks leaves observedSource null, and only the preview graph is watched.
  // The pointer is kept so that clearObservers can remove the listener without looking the name up
  // again.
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
  // A property of another type is refused and the former source stays in force.
  if (!propertyName.empty() && currentGraph != nullptr && currentGraph->existProperty(propertyName) &&
      currentGraph->getProperty(propertyName)->getTypename() != "string") {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " "
              << "the source property " << propertyName << " is not a string property" << std::endl;
    return;
  }
  // With the URL mode unchanged, a name that is already current or missing from the graph changes
  // nothing. The current name with the other mode goes on, as its values must be read differently.
  // An empty name always passes, and without a graph a new name is accepted unchecked.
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
    // Closing the document puts the label back into the container before the container is shown.
    if (inDetailMode)
      internalSwitchToPreviewMode(false);
    showContent(false);
  }
}

void DocumentView::setLinkDelegationPolicy(LinkDelegationPolicy policy) {
  linkDelegationPolicy = policy;
}

void DocumentView::propertySourceUpdated() {
  // The open document came from the old source, so it closes before the tiles are loaded again.
  if (inDetailMode)
    internalSwitchToPreviewMode(false);
  if (!stopAllLoaders())
    return; // closed meanwhile
  resetAllTextures();
  if (previewGraph != nullptr) {
    // A copy is walked, so the loop holds even if the preview graph changes during loadData.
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
  // Only the first selected property counts; an empty selection becomes an empty name, which
  // brings up the label.
  setHtmlSourceProperty(selected.empty() ? std::string() : selected.front(),
                        configurationWidget->isUrl->isChecked());
}

void DocumentView::updateProperties(tlp::Graph *graph) {
  tlp::GraphPropertiesSelectionWidget *chooser = configurationWidget->graphProperties;
  // The selection is read before clearLists discards it, and it takes precedence over
  // sourceProperty.
  std::vector<std::string> selected = chooser->getSelectedProperties();
  std::string former = selected.empty() ? sourceProperty : selected.front();
  chooser->clearLists();
  chooser->setWidgetParameters(graph, {"string"}, false);
  std::vector<std::string> listed = chooser->getCompleteStringsList();
  // The former choice survives if the new graph has a string property of that name. With a, b and
  // c listed and b chosen before, the input list becomes a and c and the output list b. Otherwise
  // the lists stay as setWidgetParameters filled them.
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
