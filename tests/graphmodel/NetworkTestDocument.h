#ifndef NETWORKTESTDOCUMENT_H
#define NETWORKTESTDOCUMENT_H

// A document as the controller sets it up ("elements" with the root's
// "elementType", "name" and "id"), a model imported into it through the
// "SBML" plug-in (by default the shipped central metabolism: 38 compounds,
// 24 reactions, 5 pathways), and small helpers shared by the network model
// tests.
#include "DialogAnswerer.h"
#include "TestSupport.h"

#include "MetabolicNetworkGraphRoot.h"
#include "VelmoraVizConstants.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <tulip/Graph.h>
#include <tulip/IntegerProperty.h>
#include <tulip/PropertyInterface.h>
#include <tulip/Observable.h>
#include <tulip/StringProperty.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

namespace nettest {

struct Document {
  std::unique_ptr<tlp::Graph> root{tlp::newGraph()};
  tlp::Graph *elements = nullptr;
  tlp::Graph *networkRoot = nullptr;
  tlp::Graph *imported = nullptr;

  Document() {
    root->getLocalProperty<tlp::IntegerProperty>(ELEMENT_TYPE_PROPERTY)->setAllNodeValue(0);
    root->getLocalProperty<tlp::StringProperty>(NAMEPROPERTY);
    root->getLocalProperty<tlp::StringProperty>(IDPROPERTY);
    elements = root->addSubGraph(ELEMENTSGRAPH);
  }

  // Imports a model as the controller does: a new sub-graph of "elements"
  // and, under it, the imported graph.  Null when the import failed.  The
  // model is named by its file name (vvtest::modelFile).
  tlp::Graph *import(const char *model) {
    networkRoot = elements->addSubGraph();
    imported = networkRoot->addSubGraph();
    tlp::DataSet parameters;
    parameters.set("file::filename", QFile::encodeName(vvtest::modelFile(model)).toStdString());
    return tlp::importGraph(SBMLFILEIMPORTPLUGIN, parameters, nullptr, imported);
  }

  std::unique_ptr<MetabolicNetworkGraphRoot> network(const char *model = "central_metabolism.xml") {
    tlp::Graph *g = import(model);
    return std::unique_ptr<MetabolicNetworkGraphRoot>(
        MetabolicNetworkGraphRoot::createNewMetabolicGraphRoot(networkRoot, g));
  }

  tlp::node byId(const std::string &id) const {
    tlp::StringProperty *ids = root->getProperty<tlp::StringProperty>(IDPROPERTY);
    for (tlp::node n : imported->nodes())
      if (ids->getNodeValue(n) == id)
        return n;
    return tlp::node();
  }
};

inline std::vector<std::string> names(tlp::Iterator<std::string> *it) {
  std::vector<std::string> result;
  while (it->hasNext())
    result.push_back(it->next());
  delete it;
  return result;
}

inline std::set<unsigned int> nodeIds(const tlp::Graph *g) {
  std::set<unsigned int> ids;
  for (tlp::node n : g->nodes())
    ids.insert(n.id);
  return ids;
}

inline std::set<unsigned int> edgeIds(const tlp::Graph *g) {
  std::set<unsigned int> ids;
  for (tlp::edge e : g->edges())
    ids.insert(e.id);
  return ids;
}

// Counts what observers of one object hear: finished changes and its end.
class EventCounter : public tlp::Observable {
public:
  explicit EventCounter(tlp::Observable *watched) {
    watched->addObserver(this);
  }
  int modifications = 0;
  int deletions = 0;

protected:
  void treatEvents(const std::vector<tlp::Event> &events) override {
    for (const tlp::Event &event : events)
      count(event);
  }
  void treatEvent(const tlp::Event &event) override {
    count(event);
  }

private:
  // Graph events (nodes, attributes, ...) are modifications too: only the
  // plain notices of a finished change are counted.
  void count(const tlp::Event &event) {
    if (dynamic_cast<const tlp::GraphEvent *>(&event) != nullptr ||
        dynamic_cast<const tlp::PropertyEvent *>(&event) != nullptr)
      return;
    if (event.type() == tlp::Event::TLP_MODIFICATION)
      ++modifications;
    else if (event.type() == tlp::Event::TLP_DELETE)
      ++deletions;
  }
};

// Answers the dialogs the code under test opens, one answer each, in order;
// message boxes are acknowledged and recorded by title.  Any other dialog
// fails the test.
class ModalAnswers {
public:
  using Answer = std::function<void(QWidget *)>;

  ModalAnswers() {
    dialogs.always<QMessageBox>([this](QMessageBox *box) {
      messageTitles.push_back(box->windowTitle());
      if (box->button(QMessageBox::Ok) != nullptr)
        box->button(QMessageBox::Ok)->click();
      else
        box->reject();
    });
  }

  void add(Answer answer) {
    dialogs.expect<QDialog>([answer](QDialog *dialog) { answer(dialog); });
  }
  // Types the text into the dialog's line edit and presses Ok, or Cancel.
  static Answer type(const QString &text) {
    return [text](QWidget *dialog) {
      QLineEdit *edit = dialog->findChild<QLineEdit *>();
      if (edit != nullptr)
        edit->setText(text);
      press(dialog, QDialogButtonBox::Ok);
    };
  }
  static Answer cancel() {
    return [](QWidget *dialog) { press(dialog, QDialogButtonBox::Cancel); };
  }

  std::vector<QString> messageTitles;

private:
  static void press(QWidget *dialog, QDialogButtonBox::StandardButton which) {
    QDialogButtonBox *box = dialog->findChild<QDialogButtonBox *>();
    if (box != nullptr && box->button(which) != nullptr)
      box->button(which)->click();
    else
      static_cast<QDialog *>(dialog)->reject();
  }

  vvtest::DialogAnswerer dialogs;
};

} // namespace nettest

#endif
