#ifndef VIEWS_LAYOUTTESTNETWORK_H
#define VIEWS_LAYOUTTESTNETWORK_H

#include "TestSupport.h"

#include <QFile>
#include <QFileInfo>

#include <tulip/DataSet.h>
#include <tulip/Graph.h>
#include <tulip/LayoutProperty.h>
#include <tulip/TlpTools.h>

#include <memory>
#include <string>
#include <vector>

// A real network to lay out: e_coli_core (or the model at an absolute path)
// imported by the "SBML" stand-in into a sub-graph whose direct sub-graphs
// are its pathways, as a network's drawing graph is, with a local
// "viewLayout" of its own.
struct LayoutTestNetwork {
  std::unique_ptr<tlp::Graph> root{tlp::newGraph()};
  tlp::Graph *graph = nullptr;

  explicit LayoutTestNetwork(const QString &model = "e_coli_core.xml") {
    tlp::Graph *holder = root->addSubGraph("elements");
    tlp::Graph *target = holder->addSubGraph("drawing");
    tlp::DataSet parameters;
    const QString file = QFileInfo(model).isAbsolute() ? model : vvtest::sbmlFile(model);
    parameters.set("file::filename", QFile::encodeName(file).toStdString());
    graph = tlp::importGraph("SBML", parameters, nullptr, target);
    if (graph != nullptr)
      graph->getLocalProperty<tlp::LayoutProperty>("viewLayout");
  }

  tlp::LayoutProperty *layout() const {
    return graph->getLocalProperty<tlp::LayoutProperty>("viewLayout");
  }

  std::vector<std::string> pathwayNames() const {
    std::vector<std::string> names;
    for (tlp::Graph *sub : graph->subGraphs()) {
      std::string name;
      sub->getAttribute("name", name);
      names.push_back(name);
    }
    return names;
  }

  tlp::Graph *pathway(const std::string &name) const {
    for (tlp::Graph *sub : graph->subGraphs()) {
      std::string n;
      if (sub->getAttribute("name", n) && n == name)
        return sub;
    }
    return nullptr;
  }
};

#endif
