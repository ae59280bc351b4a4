#ifndef DOCVIEW_MYGLMAINWIDGET_H
#define DOCVIEW_MYGLMAINWIDGET_H

#include <tulip/GlMainWidget.h>

namespace tlp {
class GlGraphComposite;
class Graph;
} // namespace tlp

// The widget of a Tulip graph document: it owns the graph it draws.
class MyGlMainWidget : public tlp::GlMainWidget {
public:
  explicit MyGlMainWidget(tlp::Graph *graph);
  ~MyGlMainWidget() override;

  // Puts the graph in the scene's "Main" layer in place of the graph shown
  // so far (whose composite is deleted) and returns its composite.
  static tlp::GlGraphComposite *showGraph(tlp::GlMainWidget *widget, tlp::Graph *graph);

private:
  tlp::Graph *ownedGraph;
};

#endif
