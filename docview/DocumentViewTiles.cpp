/*
 * Keeps a textured tile for each selected node in step with the graph. Events from the preview
 * graph and the source property lead to loadData, which renders a text value at once or sends a
 * URL through a pool of loader wrappers, queueing the node when none is free. dataLoaded then
 * renders the document and passes the wrapper on. Each load takes a ticket, and textureTile
 * accepts a result only while that ticket is the node's current one. Rendering and waiting run
 * event loops in which the view may be destroyed, hence the QPointer checks.
 */
#include "DocumentView.h"

#include "GraphBooleanPropertyFilter.h"
#include "GraphDataLoader.h"
#include "LoaderManager.h"
#include "LoaderWrapper.h"
#include "MyGlMainWidget.h"
#include "NodeUrl.h"
#include "RendererManager.h"
#include "WorkerThread.h"

#include <tulip/BooleanProperty.h>
#include <tulip/ColorProperty.h>
#include <tulip/DoubleProperty.h>
#include <tulip/GlGraphComposite.h>
#include <tulip/GlGraphInputData.h>
#include <tulip/GlGraphRenderingParameters.h>
#include <tulip/GlMainWidget.h>
#include <tulip/IntegerProperty.h>
#include <tulip/LayoutProperty.h>
#include <tulip/PluginLister.h>
#include <tulip/SizeProperty.h>
#include <tulip/StringProperty.h>
#include <tulip/TulipViewSettings.h>

#include <cstring>
#include <iostream>
#include <memory>

// The Document View's tiles: the preview graph of the selected nodes, its
// layout, and each tile's document loaded, rendered and textured, again
// when the graph or the node's source value changes.

// ---------------------------------------------------------------- graph events

void DocumentView::treatEvent(const tlp::Event &event) {
  // Senders are compared with the current graph and property, so an event from a former one falls
  // through to the base class.
  if (previewGraph != nullptr && event.sender() == previewGraph) {
    const tlp::GraphEvent *graphEvent = dynamic_cast<const tlp::GraphEvent *>(&event);
    if (graphEvent != nullptr && graphEvent->getType() == tlp::GraphEvent::TLP_ADD_NODE)
      addNode(graphEvent->getNode());
    else if (graphEvent != nullptr && graphEvent->getType() == tlp::GraphEvent::TLP_DEL_NODE)
      delNode(graphEvent->getNode());
    return;
  }
  // On TLP_DELETE the pointer is dropped, because the property is being destroyed and must not be
  // compared or used afterwards.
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
  // addNode and delNode only mark the layout as pending. However many nodes a batch touches, the
  // tiles are laid out once here, when the preview graph reports TLP_MODIFICATION.
  bool previewChanged = false;
  for (const tlp::Event &event : events)
    if (previewGraph != nullptr && event.sender() == previewGraph &&
        event.type() == tlp::Event::TLP_MODIFICATION)
      previewChanged = true;
  if (previewChanged && layoutPending) {
    // Cleared before the layout runs: if the worker is busy, updateLayout arranges its own retry
    // and does not need this flag.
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

void DocumentView::afterSetNodeValue(tlp::node n) {
  // A node that is not selected has no tile to refresh.
  if (!hasSourceProperty() || previewGraph == nullptr || !previewGraph->isElement(n))
    return;
  if (pool.isWaiting(n))
    return; // it loads the new value in its turn
  // A load already running may have read the former value, so its end is awaited before the node
  // is loaded again. The loop handles events because that end arrives through dataLoaded, and one
  // of those events may destroy the view.
  QPointer<DocumentView> self(this);
  while (self && pool.busyOn(n) != nullptr)
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
  if (!self)
    return;
  if (inDetailMode && detailledNode == n)
    internalSwitchToPreviewMode(false);
  // Without this, loadData would return at once for a URL tile, since textureNames still holds the
  // former name.
  forgetTexture(n);
  loadData(n);
  draw();
}

void DocumentView::addNode(tlp::node n) {
  // Returns early when the node still has a recorded texture from an earlier selection.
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
  // A queued node has only to leave the queue, while one held by a wrapper must have its load
  // stopped. Either way the load is unfinished, which the test on the loading name below relies
  // on.
  bool wasWaiting = pool.stopWaiting(n);
  if (!wasWaiting) {
    if (LoaderWrapper *busy = pool.busyOn(n)) {
      busy->stop();
      wasWaiting = true;
    }
  }
  // A node whose load did not get to its end loads again when it is
  // selected again.
  if (wasWaiting && textureNames.get(n.id) == loadingTextureName)
    textureNames.set(n.id, "");
  // After a mere deselection isElement is already false, so a finished texture stays recorded and
  // serves again if the node is reselected.
  if (previewGraph != nullptr && previewGraph->isElement(n))
    forgetTexture(n);
}


// ---------------------------------------------------------------- tiles

std::string DocumentView::tileTexture(tlp::node n) const {
  return previewTextures == nullptr ? std::string() : previewTextures->getNodeValue(n);
}

std::string DocumentView::nodeTextureName(tlp::node n) const {
  return textures.nodeTextureName(n);
}

unsigned int DocumentView::busyLoaders() const {
  return pool.busy();
}

// The pointers are reset because loadData, textureTile, updateLayout and dataLoaded test some of
// them for null to know whether there is a preview to write to.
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

// Replaces the filter and its visual properties in a fixed order: the widget is given the new
// filter, the properties built on the former one are deleted, and the former filter goes last,
// once nothing here refers to it.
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
  // Tiles are flat, with a depth of 0; the grid and the layout plug-in both start from this width
  // and height.
  previewSizes->setAllNodeValue(tlp::Size(tileWidth, tileHeight, 0));
  input->setElementSize(previewSizes);
  previewShapes = new tlp::IntegerProperty(previewGraph);
  int square = tlp::NodeShape::Square;
  // The tile glyph is optional: without its plug-in, Tulip's own square is used.
  if (tlp::PluginLister::pluginExists(TILE_GLYPH))
    square = tlp::PluginLister::pluginInformation(TILE_GLYPH).id();
  previewShapes->setAllNodeValue(square);
  input->setElementShape(previewShapes);
  previewTextures = new tlp::StringProperty(previewGraph);
  input->setElementTexture(previewTextures);
  // A fresh property, false for every node. With the graph's own selection, each tile would be
  // drawn as selected, since being selected is what puts a node in the preview.
  previewSelection = new tlp::BooleanProperty(previewGraph);
  input->setElementSelected(previewSelection);
  delete former;
  // The node loader reads from the bound graph, so it has to follow the change before any tile is
  // loaded.
  static_cast<GraphDataLoader *>(nodeLoader)->graph = graph;
  // Copied, because nodes() refers to the filter's cache and loadData may run an event loop in
  // which the selection, and so that cache, changes.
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
  const bool withPlugin = tlp::PluginLister::pluginExists(LAYOUT_PLUGIN);
  // Tulip's runner must not be entered while the worker has a job (a
  // stopped layout may still run there): the tiles are laid out once it is
  // free.
  if (withPlugin && !vvplatform::workerFreeOrRetry(this, [this]() {
        // Runs after the caller of updateLayout has returned, so the layout starts afresh from the
        // nodes selected by then.
        updateLayout();
        init();
      }))
    return;
  // Counts the layouts that go ahead, not the calls that stop at an empty preview or a busy
  // worker.
  ++layoutCount;
  if (withPlugin) {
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
  // Finds the smallest square that holds all the tiles: 5 nodes give 3 columns, as 2 * 2 is too
  // few and 3 * 3 is enough.
  while (columns * columns < nodes.size())
    ++columns;
  float stepX = tileWidth + nodesSpacing, stepY = tileHeight + nodesSpacing;
  // Rows go downwards, hence the negative y. With 3 columns, tile 4 falls in column 1 of row 1, at
  // (stepX, -stepY). The row is converted to float before it is negated, because i is unsigned.
  for (size_t i = 0; i < nodes.size(); ++i)
    previewLayout->setNodeValue(nodes[i], tlp::Coord((i % columns) * stepX, -float(i / columns) * stepY, 0));
}

std::string DocumentView::readSource(tlp::node n) const {
  // Reading never creates the property on the user's graph.
  if (!hasSourceProperty())
    return std::string();
  tlp::PropertyInterface *property = currentGraph->getProperty(sourceProperty);
  // The cast below is unchecked, so the type name is tested first; a property of another type
  // reads as empty text.
  if (property->getTypename() != "string")
    return std::string();
  return static_cast<tlp::StringProperty *>(property)->getNodeValue(n);
}

// Starts a load unless the node already has an entry in textureNames, be it a finished texture or
// the loading mark. To load a node again, call forgetTexture first.
void DocumentView::loadData(tlp::node n) {
  if (sourceProperty.empty() || !textureNames.get(n.id).empty() || previewTextures == nullptr)
    return;
  // Incremented before use so that each load differs from the one before it; 0 is kept for "no
  // load expected", which textureTile refuses.
  const unsigned int ticket = ++lastTicket;
  loadTickets.set(n.id, ticket);
  if (!isUrl) {
    std::string text = readSource(n);
    // The length comes from strlen, so the text ends at its first null character.
    DataWithMimeType data(QByteArray(text.c_str(), static_cast<int>(strlen(text.c_str()))),
                          MIMEType("text", "html"));
    // The render may run an event loop that destroys the view. The widget then has no one to take
    // it and is deleted here, without touching any member.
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
  // Marks the node as loading, so that further calls for it return early while it is queued or
  // being loaded.
  textureNames.set(n.id, loadingTextureName);
  previewTextures->setNodeValue(n, loadingTextureName);
  LoaderWrapper *wrapper = pool.take();
  // No wrapper is free: the node waits until serveNextWaitingNode reaches it.
  if (wrapper == nullptr) {
    pool.wait(n);
    return;
  }
  // A load that was not started never reaches dataLoaded, so the wrapper has to be given back here
  // or the pool would lose it.
  if (!internalLoad(n, wrapper)) {
    previewTextures->setNodeValue(n, errorTextureName);
    pool.giveBack(wrapper);
  }
}

// Returns true once the wrapper has been put to work. On false nothing was started, and the caller
// still holds the wrapper and must give it back.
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

void DocumentView::dataLoaded(bool ok) {
  // The wrapper is known only as the signal's sender, so a direct call, or a wrapper outside this
  // pool, is ignored.
  LoaderWrapper *wrapper = qobject_cast<LoaderWrapper *>(sender());
  if (wrapper == nullptr || !pool.owns(wrapper))
    return;
  if (previewWidget == nullptr || previewTextures == nullptr) {
    pool.giveBack(wrapper);
    return;
  }
  // Copied now, because serveNextWaitingNode may start another node on this wrapper and overwrite
  // its ticket, node and address.
  const tlp::node n = wrapper->node;
  const QUrl url = wrapper->url;
  const unsigned int ticket = wrapper->ticket;
  DataWithMimeType data{QByteArray(), MIMEType()};
  // The data is also taken before the wrapper moves on. On failure, the null widget makes
  // textureTile show the error texture.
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

// Takes ownership of the widget, which is deleted on every path. If a node's load had ticket 7 and
// the node was since loaded again with ticket 8, the result for 7 is dropped and the tile keeps
// waiting for 8.
void DocumentView::textureTile(tlp::node n, unsigned int ticket, QWidget *widget, bool remember) {
  std::unique_ptr<QWidget> rendered(widget);
  if (previewTextures == nullptr || ticket == 0 || loadTickets.get(n.id) != ticket)
    return;
  // Uses up the ticket, so the same load cannot texture the tile twice.
  loadTickets.set(n.id, 0);
  if (!rendered || !textures.showOnNode(n, rendered.get(), textureWidth, textureHeight)) {
    previewTextures->setNodeValue(n, errorTextureName);
    return;
  }
  const std::string name = nodeTextureName(n);
  previewTextures->setNodeValue(n, name);
  // Only loads that may be reused are recorded; an entry here makes loadData skip the node.
  if (remember)
    textureNames.set(n.id, name);
}

// Hands the wrapper straight to the next queued node, so it returns to the pool only when the
// queue is empty or that node's load cannot start.
void DocumentView::serveNextWaitingNode(LoaderWrapper *wrapper) {
  tlp::node next;
  if (pool.nextWaiting(next)) {
    if (!internalLoad(next, wrapper)) {
      if (previewTextures != nullptr)
        previewTextures->setNodeValue(next, errorTextureName);
      pool.giveBack(wrapper);
    }
  } else {
    pool.giveBack(wrapper);
  }
}

// Returns false if the view was destroyed during the wait; the caller must then leave its members
// alone.
bool DocumentView::stopAllLoaders() {
  // The queue is emptied first, otherwise each stopped wrapper would pick up the next waiting node
  // and the count of busy loaders might not fall to zero.
  pool.clearWaiting();
  pool.stopAll();
  QPointer<DocumentView> self(this);
  while (self && busyLoaders() != 0)
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
  return !self.isNull();
}

// The empty name lets loadData load the node again, and the zero ticket makes textureTile drop a
// result still on its way.
void DocumentView::forgetTexture(tlp::node n) {
  textures.forget(n);
  textureNames.set(n.id, "");
  loadTickets.set(n.id, 0);
}

void DocumentView::resetAllTextures() {
  // The bound graph may be going away: only our own records are read.
  textures.forgetAll();
  // As in forgetTexture, but for every node: all may load again and no pending result is accepted.
  textureNames.setAll("");
  loadTickets.setAll(0);
}
