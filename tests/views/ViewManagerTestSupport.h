#ifndef VIEWS_VIEWMANAGER_TEST_SUPPORT_H
#define VIEWS_VIEWMANAGER_TEST_SUPPORT_H

#include "DialogAnswerer.h"
#include "DrawableNetworkImpl.h"
#include "MainWindowFacade.h"

#include <QApplication>

#include <QMainWindow>
#include <QMdiArea>
#include <QToolBar>

#include <tulip/Graph.h>

#include <memory>

// A host main window with its workspace and tool bars.
struct TestWorkspace {
  QMainWindow window;
  QMdiArea *mdi;
  QToolBar *tools;
  QToolBar *interactors;
  TestWorkspace() : mdi(new QMdiArea()) {
    window.setCentralWidget(mdi);
    tools = window.addToolBar("tools");
    interactors = window.addToolBar("interactors");
    window.resize(1400, 1100);
    window.show();
  }
  tlp::MainWindowFacade facade() {
    return tlp::MainWindowFacade(&window, tools, interactors, mdi);
  }
  // The size the workspace gives a new window no rectangle was asked for.
  QSize newWindowSize() const {
    return QSize(mdi->viewport()->width() * 2 / 3, mdi->viewport()->height() * 2 / 3);
  }
};

// A small network under a document root: a path of four nodes, its network
// graph "network" and its drawing graph "drawing".
struct TestNetwork {
  std::unique_ptr<tlp::Graph> root;
  tlp::Graph *networkGraph;
  tlp::Graph *drawingGraph;
  std::unique_ptr<DrawableNetworkImpl> network;
  explicit TestNetwork(const std::string &name = "network") : root(tlp::newGraph()) {
    std::vector<tlp::node> nodes;
    root->addNodes(4, nodes);
    for (size_t i = 0; i + 1 < nodes.size(); ++i)
      root->addEdge(nodes[i], nodes[i + 1]);
    networkGraph = root->addCloneSubGraph(name);
    drawingGraph = root->addSubGraph("drawing");
    network.reset(new DrawableNetworkImpl(networkGraph, drawingGraph));
  }
};

#endif
