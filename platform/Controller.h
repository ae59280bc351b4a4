#ifndef VV_CONTROLLER_H
#define VV_CONTROLLER_H

#include "ControllerDependency.h"
#include "ControllerFactory.h"
#include "ControllerRegistry.h"
#include "MainWindowFacade.h"

#include <QObject>

#include <tulip/DataSet.h>
#include <tulip/TlpTools.h>

#include <list>
#include <string>
#include <typeinfo>

namespace tlp {

class Graph;

// A controller drives one document inside the host's main window.  The host
// creates it by name through ControllerRegistry, then, in this order:
//   attachMainWindow(facade)          once, before anything else;
//   setData(rootGraph, savedDataSet)  an empty DataSet for a new document;
//   getData(&graph, &dataSet)         each time the project is saved;
//   delete                            when the document is closed (the host
//                                     deletes the root graph afterwards).
class Controller : public QObject {
  Q_OBJECT

public:
  Controller();
  ~Controller() override;

  // Keeps the facade (the base class only stores it).
  virtual void attachMainWindow(MainWindowFacade facade);
  // The document: its root graph and the DataSet saved with it.
  virtual void setData(Graph *graph = nullptr, DataSet dataSet = DataSet());
  virtual void getData(Graph **graph, DataSet *dataSet);
  virtual Graph *getGraph();

  const MainWindowFacade &getMainWindowFacade() const {
    return mainWindowFacade;
  }

  // Declares that the controller needs the plug-in `name`; Kind is the Tulip
  // class of that plug-in (tlp::View, tlp::ImportModule, tlp::Glyph, ...).
  // Creating the controller through the registry refuses it when one of its
  // dependencies is not loaded.
  template <typename Kind>
  void addDependency(const std::string &name, const std::string &release) {
    addDependency(tlp::demangleClassName(typeid(Kind).name()), name, release);
  }
  void addDependency(const std::string &kind, const std::string &name,
                     const std::string &release);
  const std::list<ControllerDependency> &getDependencies() const {
    return dependencies;
  }

protected:
  MainWindowFacade mainWindowFacade;

private:
  std::list<ControllerDependency> dependencies;
};

} // namespace tlp

// Declares and registers the factory of controller class C under the name N
// when the library holding this line is loaded, and unregisters it when the
// library is unloaded.  The factory class is named C##ControllerFactory.
// Use once, at namespace scope, in one source file of the plug-in library.
#define CONTROLLERPLUGINOFGROUP(C, N, A, D, I, R, G)                                               \
  class C##ControllerFactory : public tlp::ControllerFactory {                                     \
  public:                                                                                          \
    C##ControllerFactory() {                                                                       \
      tlp::ControllerRegistry::registerFactory(this);                                              \
    }                                                                                              \
    ~C##ControllerFactory() override {                                                             \
      tlp::ControllerRegistry::unregisterFactory(this);                                            \
    }                                                                                              \
    std::string getName() const override {                                                         \
      return N;                                                                                    \
    }                                                                                              \
    std::string getGroup() const override {                                                        \
      return G;                                                                                    \
    }                                                                                              \
    std::string getAuthor() const override {                                                       \
      return A;                                                                                    \
    }                                                                                              \
    std::string getDate() const override {                                                         \
      return D;                                                                                    \
    }                                                                                              \
    std::string getInfo() const override {                                                         \
      return I;                                                                                    \
    }                                                                                              \
    std::string getRelease() const override {                                                      \
      return R;                                                                                    \
    }                                                                                              \
    tlp::Controller *createPluginObject(tlp::ControllerContext *) override {                       \
      return new C();                                                                              \
    }                                                                                              \
  };                                                                                               \
  static C##ControllerFactory C##ControllerFactoryInstance;

#define CONTROLLERPLUGIN(C, N, A, D, I, R) CONTROLLERPLUGINOFGROUP(C, N, A, D, I, R, "")

#endif
