#ifndef DOCVIEW_DOCUMENTVIEW_H
#define DOCVIEW_DOCUMENTVIEW_H

#include "DocumentViewPropertiesWidget.h"
#include "LoaderPool.h"
#include "TileTextures.h"

#include <QPushButton>
#include <QWidget>
#include <QPointer>

#include <tulip/DataSet.h>
#include <tulip/BoundingBox.h>
#include <tulip/Graph.h>
#include <tulip/PropertyTypes.h>
#include <tulip/MutableContainer.h>
#include <tulip/Node.h>
#include <tulip/ViewWidget.h>

#include <string>
#include <vector>

class DataLoader;
class DocumentViewPropertiesWidget;
class DocumentViewWidget;
class GraphBooleanPropertyFilter;
class LoaderManager;
class LoaderWrapper;
class RendererManager;
class QGraphicsProxyWidget;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tlp {
class BooleanProperty;
class ColorProperty;
class DoubleProperty;
class GlMainWidget;
class IntegerProperty;
class LayoutProperty;
class SizeProperty;
class StringProperty;
} // namespace tlp

// The "Document View": for every node of its graph whose "viewSelection" is
// true, the document named by the node's source property (a URL to fetch,
// or the document's HTML text) textured on a tile; a double click opens one
// document live at full size under "Go Back".  Links clicked there leave the
// view through linkClicked when the delegation policy asks for it.
//
// Its widgets, settings and graph binding are in DocumentView.cpp, the tiles
// (preview graph, layout, loads) in DocumentViewTiles.cpp, the detailed
// document in DocumentViewDetail.cpp; the loaders are a LoaderPool, the
// tiles' pictures TileTextures.
class DocumentView : public tlp::ViewWidget {
  Q_OBJECT
public:
  enum LinkDelegationPolicy : int { IgnoreLinks = 0, DelegateLinks = 1 };

  explicit DocumentView(const tlp::PluginContext *context = nullptr);
  ~DocumentView() override;

  std::string name() const override {
    return "Document View";
  }
  std::string group() const override {
    return "";
  }
  std::string author() const override {
    return "Brevant Team";
  }
  std::string date() const override {
    return "01/04/2009";
  }
  std::string info() const override {
    return "Multi Document view";
  }
  std::string release() const override {
    return "1.0";
  }
  std::string tulipRelease() const override {
    return "3.3.1";
  }

  // Binds the view to the graph (a null graph does nothing) and applies the
  // settings ("sourceProperty", "isUrl", "linkDelegationPolicy",
  // "detailledNode", "textureSize").
  void setData(tlp::Graph *graph, tlp::DataSet settings);
  tlp::Graph *getGraph() const {
    return currentGraph;
  }
  tlp::DataSet state() const override;
  void setState(const tlp::DataSet &settings) override;
  QList<QWidget *> configurationWidgets() const override;
  QPixmap snapshot(const QSize &outputSize = QSize()) const override;
  void createPicture(const std::string &pictureName, int width, int height);

  const std::string &getSourceProperty() const {
    return sourceProperty;
  }
  bool sourcesAreUrls() const {
    return isUrl;
  }
  LinkDelegationPolicy getLinkDelegationPolicy() const {
    return linkDelegationPolicy;
  }
  bool isInDetailMode() const {
    return inDetailMode;
  }
  tlp::node getDetailledNode() const {
    return detailledNode;
  }
  QWidget *getDetailWidget() const {
    return detailWidget;
  }
  tlp::GlMainWidget *getPreviewWidget() const {
    return previewWidget;
  }
  GraphBooleanPropertyFilter *getPreviewGraph() const {
    return previewGraph;
  }
  DocumentViewPropertiesWidget *getConfigurationWidget() const {
    return configurationWidget;
  }
  QPushButton *getGoBackButton() const {
    return goBackButton;
  }
  QLabel *getNoSourceLabel() const {
    return noSourceLabel;
  }
  // The name of the texture a node's tile shows ("" for none).
  std::string tileTexture(tlp::node n) const;
  // The name under which this view registers the texture of a node's own
  // document (names are the view's own: Tulip's texture names are global).
  std::string nodeTextureName(tlp::node n) const;
  int getTextureWidth() const {
    return textureWidth;
  }
  unsigned int busyLoaders() const;
  // How many times the tiles were laid out.
  unsigned int layoutRuns() const {
    return layoutCount;
  }

  static const std::string loadingTextureName;
  static const std::string errorTextureName;

  // Public read access for the interactors.
  std::string sourceProperty;
  bool isUrl;

signals:
  void linkClicked(std::string url);

public slots:
  void draw() override;
  void refresh() override {}
  void init();
  // The host's "center view": the same as init().
  void centerView(bool graphChanged = false) override {
    (void)graphChanged;
    init();
  }
  void setLinkDelegationPolicy(LinkDelegationPolicy policy);
  void setHtmlSourceProperty(std::string propertyName, bool isUrl);
  void switchToDetailledMode(tlp::node n);
  void switchToPreviewMode();

private slots:
  void dataLoaded(bool ok);
  void propertiesChanged();
  void treatUrl(QString url);
  void windowDestroyed(QObject *obj);

protected:
  void setupWidget() override;
  void graphChanged(tlp::Graph *graph) override;
  void graphDeleted(tlp::Graph *parentGraph) override;
  void currentInteractorChanged(tlp::Interactor *interactor) override;
  void treatEvent(const tlp::Event &event) override;
  void treatEvents(const std::vector<tlp::Event> &events) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  static const char *const SELECTION_PROPERTY;
  static const char *const LAYOUT_PLUGIN;
  static const char *const TILE_GLYPH;

  void bindGraph(tlp::Graph *graph);
  void unbindGraph();
  // What binding another graph and unbinding share: back to the tiles, no
  // more observers, loads and textures; false when the view was closed
  // meanwhile (this is then gone).
  bool releaseBoundGraph();
  void applySettings(const tlp::DataSet &settings);
  void initObservers();
  void clearObservers();
  void updateProperties(tlp::Graph *graph);
  void propertySourceUpdated();
  void afterSetNodeValue(tlp::node n);
  void addNode(tlp::node n);
  void delNode(tlp::node n);
  void internalSwitchToDetailledMode(tlp::node n, bool animate);
  // The steps of the detailed document: n's document loaded and rendered
  // under a progress dialog (null when it failed, told in a message box,
  // when the user cancelled, or when the view was closed meanwhile), then
  // shown under "Go Back".
  QWidget *loadDetailDocument(tlp::node n);
  void showDetailWidget(tlp::node n, QWidget *widget);
  void internalSwitchToPreviewMode(bool animate);
  void showContent(bool previewShown);
  void zoomOnScreenRegion(const tlp::BoundingBox &box, double velocity);
  void centerPreview();
  void disableInteractors(bool disabled);
  bool animationWanted(double &velocity) const;

  // The tile pipeline.
  void changePreviewGraph(tlp::Graph *graph);
  void deletePreviewProperties();
  void updateLayout();
  void loadData(tlp::node n);
  bool internalLoad(tlp::node n, LoaderWrapper *wrapper);
  // Stops every load and waits for the pool to be free; false when the view
  // was closed meanwhile (this is then gone).
  bool stopAllLoaders();
  void resetAllTextures();
  void forgetTexture(tlp::node n);
  // Shows the rendered widget (deleted here; null for a failure) on n's
  // tile, unless n asked for another document since the load `ticket`
  // started; `remember` records the texture in textureNames.
  void textureTile(tlp::node n, unsigned int ticket, QWidget *widget, bool remember);
  // Gives the wrapper the oldest waiting node, or back to the pool.
  void serveNextWaitingNode(LoaderWrapper *wrapper);
  std::string readSource(tlp::node n) const;
  bool hasSourceProperty() const;

  QPointer<DocumentViewPropertiesWidget> configurationWidget;
  DocumentViewWidget *containerWidget;
  QVBoxLayout *containerLayout;
  QGraphicsProxyWidget *containerItem;
  tlp::Graph *currentGraph;
  LinkDelegationPolicy linkDelegationPolicy;
  tlp::GlMainWidget *previewWidget;
  tlp::Graph *placeholderGraph;
  QLabel *noSourceLabel;
  bool inDetailMode;
  tlp::node detailledNode;
  QPointer<QPushButton> goBackButton;

  GraphBooleanPropertyFilter *previewGraph;
  tlp::ColorProperty *previewColors;
  tlp::DoubleProperty *previewBorderWidths;
  tlp::ColorProperty *previewBorderColors;
  tlp::LayoutProperty *previewLayout;
  tlp::SizeProperty *previewSizes;
  tlp::StringProperty *previewTextures;
  tlp::IntegerProperty *previewShapes;
  tlp::BooleanProperty *previewSelection;
  int tileWidth, tileHeight;
  int nodesSpacing;
  int textureHeight, textureWidth;
  // The size asked for in the settings (textures get Tulip's real size for it).
  int requestedTextureSize;
  QPointer<QWidget> detailWidget;
  tlp::MutableContainer<std::string> textureNames;
  TileTextures textures;
  // Per node, the number of the document load its tile waits for (0: none);
  // a render that ends after its node asked for another one is dropped.
  tlp::MutableContainer<unsigned int> loadTickets;
  unsigned int lastTicket;
  LoaderPool pool;
  LoaderManager *loaderManager;
  DataLoader *nodeLoader;
  RendererManager *rendererManager;
  bool constructed;

  // The property whose values this view follows, while it observes one.
  tlp::PropertyInterface *observedSource;
  bool openingDocument;
  bool layoutPending;
  unsigned int layoutCount;
};

#endif
