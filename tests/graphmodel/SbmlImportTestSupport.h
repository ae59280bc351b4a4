#ifndef SBMLIMPORTTESTSUPPORT_H
#define SBMLIMPORTTESTSUPPORT_H

// What the tests of the "SBML" import share: the models of the repository,
// what libSBML itself reads of a file, small models written on the spot, a
// document-like hierarchy the import fills and a progress that cancels.

#include "TestSupport.h"

#include <sbml/SBMLTypes.h>
#include <sbml/packages/groups/common/GroupsExtensionTypes.h>

#include <tulip/BooleanProperty.h>
#include <tulip/ColorProperty.h>
#include <tulip/DoubleProperty.h>
#include <tulip/IntegerProperty.h>
#include <tulip/Graph.h>
#include <tulip/ImportModule.h>
#include <tulip/PluginLister.h>
#include <tulip/SimplePluginProgress.h>
#include <tulip/StringProperty.h>

#include "SbmlModelReader.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <typeinfo>

namespace sbmltest {

inline std::string path(const QString &file) {
  return QFile::encodeName(file).toStdString();
}

inline std::string modelFile(const char *name) {
  return path(vvtest::modelFile(name));
}

// What libSBML itself reads from a file: the species, each reaction's
// reactant and product species, the partonomy groups and the errors.
struct LibSbmlReading {
  std::set<std::string> species;
  std::map<std::string, std::pair<std::multiset<std::string>, std::multiset<std::string>>> reactions;
  std::set<std::string> groups;
  unsigned int errors = 0;

  explicit LibSbmlReading(const std::string &file) {
    std::unique_ptr<::SBMLDocument> document(::readSBMLFromFile(file.c_str()));
    errors = document->getNumErrors(::LIBSBML_SEV_ERROR);
    ::Model *model = document->getModel();
    if (model == nullptr)
      return;
    for (unsigned int i = 0; i < model->getNumSpecies(); ++i)
      species.insert(model->getSpecies(i)->getId());
    for (unsigned int i = 0; i < model->getNumReactions(); ++i) {
      ::Reaction *r = model->getReaction(i);
      auto &sides = reactions[r->getId()];
      for (unsigned int k = 0; k < r->getNumReactants(); ++k)
        sides.first.insert(r->getReactant(k)->getSpecies());
      for (unsigned int k = 0; k < r->getNumProducts(); ++k)
        sides.second.insert(r->getProduct(k)->getSpecies());
    }
    auto *plugin = dynamic_cast<::GroupsModelPlugin *>(model->getPlugin("groups"));
    for (unsigned int g = 0; plugin != nullptr && g < plugin->getNumGroups(); ++g)
      if (plugin->getGroup(g)->getKind() == ::GROUP_KIND_PARTONOMY)
        groups.insert(plugin->getGroup(g)->getName());
  }
};

inline std::string writeFile(const std::string &name, const std::string &content) {
  QString file = QDir(vvtest::tempDir()).filePath(QString::fromStdString(name));
  QFile out(file);
  out.open(QIODevice::WriteOnly);
  out.write(content.data(), content.size());
  return path(file);
}

// A progress that cancels at the n-th report of one part of the import
// (never when n is 0): while the file is read (its progress shows a busy
// bar) or while the graph is built (steps of a total).
class CancellingProgress : public tlp::SimplePluginProgress {
public:
  enum Part { Reading, Building };
  explicit CancellingProgress(int n = 0, Part part = Building) : cancelAt(n), part(part) {}
  int calls = 0;
  int callsAfterCancel = 0;
  // Reports of each part so far.
  int partCalls[2] = {0, 0};

protected:
  void progress_handler(int, int maxStep) override {
    ++calls;
    if (state() != tlp::TLP_CONTINUE) {
      ++callsAfterCancel;
      return;
    }
    const Part now = maxStep <= 0 ? Reading : Building;
    if (++partCalls[now] == cancelAt && now == part)
      cancel();
  }

private:
  int cancelAt;
  Part part;
};

// A document-like hierarchy: the root holds a node of its own and the
// viewColor property; the import fills a sub-graph of a sub-graph.
struct Document {
  std::unique_ptr<tlp::Graph> root{tlp::newGraph()};
  tlp::Graph *networkRoot = nullptr;
  tlp::Graph *imported = nullptr;
  tlp::node own;

  Document() {
    own = root->addNode();
    root->getLocalProperty<tlp::ColorProperty>("viewColor")->setAllNodeValue(tlp::Color(1, 2, 3));
    networkRoot = root->addSubGraph("elements")->addSubGraph();
    imported = networkRoot->addSubGraph();
  }

  tlp::Graph *import(const std::string &file, tlp::PluginProgress *progress,
                     tlp::DataSet extra = tlp::DataSet()) {
    extra.set("file::filename", file);
    return tlp::importGraph("SBML", extra, progress, imported);
  }

  tlp::node byId(const std::string &id) const {
    tlp::StringProperty *ids = imported->getProperty<tlp::StringProperty>("id");
    for (tlp::node n : imported->nodes())
      if (ids->getNodeValue(n) == id)
        return n;
    return tlp::node();
  }

  std::set<std::string> localPropertyNames(tlp::Graph *g) const {
    std::set<std::string> names;
    for (const std::string &name : g->getLocalProperties())
      names.insert(name);
    return names;
  }
};

inline std::set<std::string> asSet(const std::vector<std::string> &v) {
  return std::set<std::string>(v.begin(), v.end());
}

// A Level 3 model with fbc and groups: the compartment "c", the species A
// and B, the gene products G_a, G_b, G_c (labels a, b, c), the reactions R1 (A -> B, with metaid meta_R1) and R2 (B -> A), then the
// given reactions' and groups' markup.
inline std::string levelThreeModel(const std::string &moreReactions = std::string(),
                            const std::string &groups = std::string(),
                            const std::string &modelNotes = std::string()) {
  std::string model = R"(<?xml version="1.0" encoding="UTF-8"?>
<sbml xmlns="http://www.sbml.org/sbml/level3/version1/core" level="3" version="1"
      xmlns:fbc="http://www.sbml.org/sbml/level3/version1/fbc/version2" fbc:required="false"
      xmlns:groups="http://www.sbml.org/sbml/level3/version1/groups/version1" groups:required="false">
  <model id="m" fbc:strict="false">
)" + modelNotes + R"(
    <listOfCompartments><compartment id="c" constant="true"/></listOfCompartments>
    <listOfSpecies>
      <species id="A" compartment="c" hasOnlySubstanceUnits="false" boundaryCondition="false" constant="false"/>
      <species id="B" compartment="c" hasOnlySubstanceUnits="false" boundaryCondition="false" constant="false"/>
    </listOfSpecies>
    <fbc:listOfGeneProducts>
      <fbc:geneProduct fbc:id="G_a" fbc:label="a"/><fbc:geneProduct fbc:id="G_b" fbc:label="b"/>
      <fbc:geneProduct fbc:id="G_c" fbc:label="c"/>
    </fbc:listOfGeneProducts>
    <listOfReactions>
      <reaction id="R1" metaid="meta_R1" reversible="false" fast="false">
        <listOfReactants><speciesReference species="A" stoichiometry="1" constant="true"/></listOfReactants>
        <listOfProducts><speciesReference species="B" stoichiometry="1" constant="true"/></listOfProducts>
      </reaction>
      <reaction id="R2" reversible="false" fast="false">
        <listOfReactants><speciesReference species="B" stoichiometry="1" constant="true"/></listOfReactants>
        <listOfProducts><speciesReference species="A" stoichiometry="1" constant="true"/></listOfProducts>
      </reaction>
)" + moreReactions + R"(
    </listOfReactions>
)";
  if (!groups.empty())
    model += "    <groups:listOfGroups>\n" + groups + "    </groups:listOfGroups>\n";
  return model + "  </model>\n</sbml>\n";
}

// A group of the given kind holding the given elements by idRef.
inline std::string group(const std::string &id, const char *kind, const std::vector<std::string> &refs) {
  std::string text = "<groups:group groups:id=\"" + id + "\" groups:name=\"" + id +
                     "\" groups:kind=\"" + kind + "\"><groups:listOfMembers>";
  for (const std::string &ref : refs)
    text += "<groups:member groups:idRef=\"" + ref + "\"/>";
  return text + "</groups:listOfMembers></groups:group>\n";
}

// The same text in UTF-16 (little-endian, with its byte order mark) and its
// declaration saying so.
inline std::string utf16(std::string text) {
  const std::string utf8 = "encoding=\"UTF-8\"";
  text.replace(text.find(utf8), utf8.size(), "encoding=\"UTF-16\"");
  std::string wide = "\xFF\xFE";
  for (char c : text) {
    wide += c;
    wide += '\0';
  }
  return wide;
}

// The same text with a document type before its root element.
inline std::string withDocumentType(std::string text) {
  text.insert(text.find("<sbml"), "<!DOCTYPE sbml [ <!ENTITY greeting \"hello\"> ]>\n");
  return text;
}

// The ids of a pathway's reactions.
inline std::set<std::string> reactionIds(const Document &doc, const std::string &pathway) {
  std::set<std::string> ids;
  tlp::Graph *sub = doc.imported->getSubGraph(pathway);
  if (sub == nullptr)
    return ids;
  tlp::BooleanProperty *isReaction = doc.imported->getProperty<tlp::BooleanProperty>("reaction");
  for (tlp::node n : sub->nodes())
    if (isReaction->getNodeValue(n))
      ids.insert(doc.imported->getProperty<tlp::StringProperty>("id")->getNodeValue(n));
  return ids;
}

// An import that must fail: no graph back, the reason in the progress, and
// the document as it was.
inline std::string refusal(const std::string &file) {
  Document doc;
  std::set<std::string> rootProperties = doc.localPropertyNames(doc.root.get());
  tlp::SimplePluginProgress progress;
  EXPECT_EQ(doc.import(file, &progress), nullptr);
  EXPECT_FALSE(progress.getError().empty());
  EXPECT_EQ(doc.imported->numberOfNodes(), 0u);
  EXPECT_EQ(doc.imported->numberOfSubGraphs(), 0u);
  EXPECT_TRUE(doc.localPropertyNames(doc.imported).empty());
  EXPECT_EQ(doc.root->numberOfNodes(), 1u);
  EXPECT_EQ(doc.localPropertyNames(doc.root.get()), rootProperties);
  return progress.getError();
}

} // namespace sbmltest

#endif
