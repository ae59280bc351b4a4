#ifndef LAYOUTFACTORY_H
#define LAYOUTFACTORY_H

namespace tlp {
class Graph;
class DataSet;
class LayoutProperty;
class PluginProgress;
} // namespace tlp

// A named recipe that lays out the graph a "Metabolic Network View" is about
// to show: it runs one or more Tulip plug-ins by name on that graph, may
// post-process their result and fill the view's settings, and says which
// graph the view must show.
//
// draw() is given the graph to lay out (the network's drawing graph), the
// settings of the view that will show the result (keys a factory adds are
// kept; the view manager completes the missing ones with its defaults), the
// layout property to write (the drawing graph's local "viewLayout"; a factory
// whose plug-in writes the positions itself may leave it untouched) and the
// progress passed on to every plug-in run.  It returns the graph the view
// must show: the given graph, one of its sub-graphs, or null when the layout
// run failed.  The caller never deletes the result.
//
// prepare() asks the user, before the caller changes anything for the run,
// what the next draw() needs (the pathway layouts ask which pathways to
// group); false when the user cancelled: the caller then runs nothing and
// the drawing stays as it is.  The default asks nothing.  Apart from that
// answer, which the next draw() uses up, a factory keeps no state between
// calls; factories are created with new and deleted through a LayoutFactory
// pointer by their owner.
class LayoutFactory {
public:
  virtual ~LayoutFactory() {}
  virtual bool prepare(tlp::Graph *) {
    return true;
  }
  virtual tlp::Graph *draw(tlp::Graph *graph, tlp::DataSet &viewSettings,
                           tlp::LayoutProperty *layout, tlp::PluginProgress *progress) = 0;
};

#endif
