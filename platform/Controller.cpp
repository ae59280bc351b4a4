/*
 * Stores the facade and the declared dependencies; the document methods are defaults for
 * subclasses to override.
 */
#include "Controller.h"

namespace tlp {

Controller::Controller() {}

Controller::~Controller() {}

void Controller::attachMainWindow(MainWindowFacade facade) {
  mainWindowFacade = facade;
}

void Controller::setData(Graph *, DataSet) {}

// Asks the virtual getGraph, and leaves the DataSet as it was passed.
void Controller::getData(Graph **graph, DataSet *) {
  if (graph)
    *graph = getGraph();
}

Graph *Controller::getGraph() {
  return nullptr;
}

void Controller::addDependency(const std::string &kind, const std::string &name,
                               const std::string &release) {
  dependencies.push_back(ControllerDependency{kind, name, release});
}

} // namespace tlp
