/*
 * Imports an SBML model into a Tulip graph in two phases: a worker thread reads the file into
 * plain data, then the calling thread turns that data into a node per compound and reaction, an
 * edge per participant and a sub-graph per pathway. The building steps run in that order, since
 * the later ones look up earlier nodes and edges by their index in the data. New nodes, sub-graphs
 * and properties are noted in member lists, from which a stopped build is undone. Problems that
 * did not stop the reading end up in a graph attribute.
 */
#include "SbmlImport.h"

#include "SbmlModelReader.h"
#include "WorkerThread.h"
// The names shared with the library that reads the imported graph; the
// plug-in is built apart from the library (by the fuzz targets too), hence
// the relative path.
#include "SbmlImportNames.h"

#include <tulip/BooleanProperty.h>
#include <tulip/ColorProperty.h>
#include <tulip/DoubleProperty.h>
#include <tulip/Graph.h>
#include <tulip/IntegerProperty.h>
#include <tulip/Observable.h>
#include <tulip/PluginProgress.h>
#include <tulip/StringProperty.h>

#include <iostream>
#include <memory>
#include <set>
#include <typeinfo>

PLUGIN(SbmlImport)

const tlp::Color SbmlImport::defaultReactionColor(236, 92, 71, 255);
const tlp::Color SbmlImport::defaultCompoundColor(79, 129, 189, 255);

namespace {
// Tulip's parameter editor offers a file chooser for a name that starts with "file::", so the
// prefix is part of the interface.
const char *FILE_PARAMETER = "file::filename";
const char *REACTION_COLOR_PARAMETER = "reactionColor";
const char *COMPOUND_COLOR_PARAMETER = "compoundColor";
// Progress is reported once for this many elements.
const unsigned int PROGRESS_STRIDE = 32;
// Problems named one by one in the warning; the rest are counted.
const unsigned int PROBLEMS_SHOWN = 3;
// Longer problem texts are cut in the warning (not on the diagnostic output).
const std::string::size_type PROBLEM_TEXT_LIMIT = 200;

// Builds one text with a count, up to PROBLEMS_SHOWN entries and the number left over: 5 problems
// give three entries and "(and 2 more)".
std::string problemsWarning(const std::vector<std::string> &problems) {
  std::string text = std::to_string(problems.size()) +
                     (problems.size() == 1 ? " problem" : " problems") +
                     " found in the SBML model did not stop the import:";
  for (unsigned int i = 0; i < problems.size() && i < PROBLEMS_SHOWN; ++i) {
    std::string problem = problems[i];
    if (problem.size() > PROBLEM_TEXT_LIMIT) {
      // Cut before a character, not inside one (UTF-8).
      std::string::size_type cut = PROBLEM_TEXT_LIMIT;
      // A UTF-8 continuation byte has 10 as its top bits. If a two-byte character fills bytes 199
      // and 200, byte 200 is such a byte, so the cut steps back to 199 and the whole character is
      // dropped. The index is valid because the text is longer than the limit.
      while (cut > 0 && (static_cast<unsigned char>(problem[cut]) & 0xC0) == 0x80)
        --cut;
      problem = problem.substr(0, cut) + "...";
    }
    text += "\n- " + problem;
  }
  if (problems.size() > PROBLEMS_SHOWN)
    text += "\n(and " + std::to_string(problems.size() - PROBLEMS_SHOWN) + " more)";
  return text;
}
} // namespace

SbmlImport::SbmlImport(tlp::PluginContext *context) : tlp::ImportModule(context) {
  addInParameter<std::string>(FILE_PARAMETER, "The SBML file (*.xml, *.sbml) to import.", "");
  // The two colour texts repeat defaultReactionColor and defaultCompoundColor, which importGraph
  // uses when a parameter is absent; a change to one must be made to the other.
  addInParameter<tlp::Color>(REACTION_COLOR_PARAMETER, "Colour of the reaction nodes.",
                             "(236,92,71,255)", false);
  addInParameter<tlp::Color>(COMPOUND_COLOR_PARAMETER, "Colour of the compound nodes.",
                             "(79,129,189,255)", false);
}

std::list<std::string> SbmlImport::fileExtensions() const {
  return {"xml", "sbml"};
}

// A parameter of the expected type; a missing one, or one of another type,
// keeps the caller's default (a DataSet does not check the type it reads).
template <typename T>
bool SbmlImport::parameter(const std::string &name, T &value) const {
  // On both early returns value is untouched, so a caller sets its default first and can ignore
  // the result.
  if (dataSet == nullptr || !dataSet->exists(name))
    return false;
  if (dataSet->getTypeName(name) != std::string(typeid(T).name())) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " parameter \"" << name
              << "\" has an unexpected type, its default is used" << std::endl;
    return false;
  }
  return dataSet->get(name, value);
}

template <typename Property>
Property *SbmlImport::localProperty(const std::string &name) {
  // The check comes before the call below, which creates a missing property; afterwards a new one
  // could not be told from one the graph already had. A property inherited from an ancestor does
  // not count as local.
  if (!graph->existLocalProperty(name))
    addedProperties.push_back(name);
  return graph->getLocalProperty<Property>(name);
}

// Without a progress object nothing can cancel. Any answer but TLP_CONTINUE counts as a cancel, so
// a request to stop also discards the build instead of keeping a partial network.
bool SbmlImport::keepGoing(int step, int total) {
  if (pluginProgress == nullptr)
    return true;
  return pluginProgress->progress(step, total) == tlp::TLP_CONTINUE;
}

// Always returns false, so that a caller can report an error and leave in one statement.
bool SbmlImport::failWith(const std::string &message) {
  std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " " << message << std::endl;
  if (pluginProgress != nullptr)
    pluginProgress->setError(message);
  return false;
}

// The graph is not touched until the file has been read successfully, so a reading that fails or
// is cancelled needs no rollback.
bool SbmlImport::importGraph() {
  if (graph == nullptr)
    return failWith("The SBML import was given no graph.");

  std::string fileName;
  parameter(FILE_PARAMETER, fileName);
  tlp::Color reactionColor = defaultReactionColor;
  tlp::Color compoundColor = defaultCompoundColor;
  parameter(REACTION_COLOR_PARAMETER, reactionColor);
  parameter(COMPOUND_COLOR_PARAMETER, compoundColor);

  // libSBML reads the file into the reader's own data on the worker
  // thread, which touches no graph; the graph is built here, on the calling
  // thread.  A cancelled reading is left to end alone, its data unread.
  struct Reading {
    SbmlModelReader reader;
    SbmlModelData data;
    // Stays false until the reader reports success; on failure the reason is in the reader's
    // errorMessage().
    bool read = false;
  };
  // The worker's function holds its own copy of this pointer, so the data outlives this call when
  // the reading is abandoned.
  auto reading = std::make_shared<Reading>();
  vvplatform::WorkerRunEnd end = vvplatform::runOnWorker(
      "Reading " + fileName,
      [reading, fileName](vvplatform::WorkerProgress &progress) {
        reading->read = reading->reader.read(fileName, reading->data,
                                             [&progress]() { return progress.keepGoing(); });
      },
      pluginProgress);
  // This test must come before any use of the reading: an abandoned worker may still be writing to
  // it, and even its read flag would be a data race.
  if (end == vvplatform::WorkerRunEnd::Abandoned)
    return failWith("The import was cancelled.");
  if (!reading->read)
    return failWith(reading->reader.errorMessage());
  const SbmlModelReader &reader = reading->reader;
  const SbmlModelData &data = reading->data;

  if (pluginProgress != nullptr)
    pluginProgress->setComment("Building the network of " + fileName);

  // Notes left by an earlier import are dropped, otherwise a rollback would delete elements this
  // run did not make.
  addedNodes.clear();
  addedSubGraphs.clear();
  addedProperties.clear();
  // Observers are held over both the build and its rollback, so they are not notified in the
  // middle of either. Each hold needs its unhold, which is why build returns a result and the
  // function leaves only after the release.
  tlp::Observable::holdObservers();
  bool built = build(data, compoundColor, reactionColor);
  if (!built)
    rollBack();
  tlp::Observable::unholdObservers();
  if (!built)
    return failWith("The import was cancelled.");

  // The import still succeeds here, so the problems are not reported as an error: the full list
  // goes to the diagnostic output and the shortened one travels with the graph.
  if (!reader.problems().empty()) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " " << fileName << " imported with "
              << reader.problems().size() << " problem(s):" << std::endl;
    for (const std::string &problem : reader.problems())
      std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " " << fileName << " " << problem
                << std::endl;
    graph->setAttribute(SBMLIMPORTWARNINGSATTRIBUTE, problemsWarning(reader.problems()));
  }
  return true;
}

// The properties the import writes, all local to the graph but "viewColor".
struct SbmlImport::Properties {
  tlp::StringProperty *id = nullptr, *name = nullptr;
  tlp::StringVectorProperty *subSystem = nullptr;
  tlp::BooleanProperty *isReaction = nullptr, *reversible = nullptr;
  // Tulip node ids of the compounds on each side, not indexes into the model's data.
  tlp::IntegerVectorProperty *reactants = nullptr, *products = nullptr;
  tlp::StringProperty *compartment = nullptr;
  tlp::DoubleProperty *initialAmount = nullptr;
  tlp::StringProperty *formula = nullptr, *smiles = nullptr;
  tlp::StringProperty *geneAssociation = nullptr, *proteinAssociation = nullptr;
  tlp::StringProperty *ecNumber = nullptr;
  // Written on edges, one value per participant; the other properties here are written on nodes.
  tlp::DoubleProperty *stoichiometry = nullptr;
  tlp::ColorProperty *color = nullptr;
};

// One step per compound, reaction and pathway, and one to end.
struct SbmlImport::Progress {
  // Runs on through the three building loops without being reset, so the reported progress never
  // goes back.
  int step = 0;
  int total = 0;
};

// The nodes and edges made so far, by their index in the model's data, and
// the pathways of each element, in pathway order.
struct SbmlImport::Elements {
  // Filled in model order, so that position i holds the node of compound or reaction i; skipping
  // an element would shift all the later lookups.
  std::vector<tlp::node> compounds, reactions;
  std::vector<std::vector<tlp::edge>> reactionEdges;
  std::vector<std::vector<std::string>> compoundPathways, reactionPathways;
  // The compounds of each pathway: its own, and those of its reactions.
  std::vector<std::set<unsigned int>> pathwayCompounds;

  explicit Elements(const SbmlModelData &data);
};

// Works out the memberships before any node exists, because a node's "subSystem" value is written
// as the node is made. The indexes in the pathways and participants must lie within the data's
// compounds and reactions, as they are used unchecked.
SbmlImport::Elements::Elements(const SbmlModelData &data)
    : reactionEdges(data.reactions.size()), compoundPathways(data.compounds.size()),
      reactionPathways(data.reactions.size()), pathwayCompounds(data.pathways.size()) {
  compounds.reserve(data.compounds.size());
  reactions.reserve(data.reactions.size());
  for (unsigned int p = 0; p < data.pathways.size(); ++p) {
    const SbmlPathway &pathway = data.pathways[p];
    // A set, so that a compound reached several ways gets the pathway's name once. A pathway
    // listing compound 5 and a reaction from 5 to 7 gives {5, 7}, and its name is added once to
    // each.
    std::set<unsigned int> &members = pathwayCompounds[p];
    members.insert(pathway.compounds.begin(), pathway.compounds.end());
    for (unsigned int r : pathway.reactions) {
      reactionPathways[r].push_back(pathway.name);
      for (const SbmlParticipant &participant : data.reactions[r].reactants)
        members.insert(participant.compound);
      for (const SbmlParticipant &participant : data.reactions[r].products)
        members.insert(participant.compound);
    }
    for (unsigned int c : members)
      compoundPathways[c].push_back(pathway.name);
  }
}

// Returns false both on a cancel and when the properties cannot be used; the caller then rolls
// back whatever was made so far.
bool SbmlImport::build(const SbmlModelData &data, const tlp::Color &compoundColor,
                       const tlp::Color &reactionColor) {
  Properties properties;
  if (!makeProperties(properties))
    return false;
  Progress progress;
  // With 3 compounds, 2 reactions and 1 pathway the total is 7: the loops report from steps 0 to
  // 5, and the closing report is 7 of 7.
  progress.total = data.compounds.size() + data.reactions.size() + data.pathways.size() + 1;
  Elements elements(data);
  if (!addCompounds(data, properties, compoundColor, progress, elements) ||
      !addReactions(data, properties, reactionColor, progress, elements) ||
      !addPathways(data, progress, elements))
    return false;
  // Last chance to cancel. The graph is renamed only after it, because rollBack does not restore a
  // name.
  if (!keepGoing(progress.total, progress.total))
    return false;
  const std::string &graphName = data.modelName.empty() ? data.modelId : data.modelName;
  if (!graphName.empty())
    graph->setName(graphName);
  return true;
}

bool SbmlImport::makeProperties(Properties &properties) {
  // Properties are noted before they are made, so that a rollback removes
  // only what this import created.
  Properties &p = properties;
  p.id = localProperty<tlp::StringProperty>("id");
  p.name = localProperty<tlp::StringProperty>("name");
  p.subSystem = localProperty<tlp::StringVectorProperty>("subSystem");
  p.isReaction = localProperty<tlp::BooleanProperty>("reaction");
  p.reversible = localProperty<tlp::BooleanProperty>("reversible");
  p.reactants = localProperty<tlp::IntegerVectorProperty>("listOfReactants");
  p.products = localProperty<tlp::IntegerVectorProperty>("listOfProducts");
  p.compartment = localProperty<tlp::StringProperty>("compartment");
  p.initialAmount = localProperty<tlp::DoubleProperty>("initialAmount");
  p.formula = localProperty<tlp::StringProperty>("formula");
  p.smiles = localProperty<tlp::StringProperty>("smiles");
  p.geneAssociation = localProperty<tlp::StringProperty>("geneAssociation");
  p.proteinAssociation = localProperty<tlp::StringProperty>("proteinAssociation");
  p.ecNumber = localProperty<tlp::StringProperty>("ecNumber");
  p.stoichiometry = localProperty<tlp::DoubleProperty>("stoichiometry");
  // Unlike the others, this property is looked up in the ancestors too, so colours go into an
  // inherited "viewColor" when there is one. It is noted for removal only when no graph above has
  // it either.
  if (!graph->existProperty("viewColor"))
    addedProperties.push_back("viewColor");
  p.color = graph->getProperty<tlp::ColorProperty>("viewColor");

  // Checked only once all have been requested, so the properties already created are in the notes
  // and the rollback removes them.
  if (!p.id || !p.name || !p.subSystem || !p.isReaction || !p.reversible || !p.reactants ||
      !p.products || !p.compartment || !p.initialAmount || !p.formula || !p.smiles ||
      !p.geneAssociation || !p.proteinAssociation || !p.ecNumber || !p.stoichiometry ||
      !p.color) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__
              << " a property of the graph has the name of an SBML property and another type"
              << std::endl;
    return false;
  }
  return true;
}

bool SbmlImport::addCompounds(const SbmlModelData &data, const Properties &properties,
                              const tlp::Color &color, Progress &progress, Elements &elements) {
  const Properties &p = properties;
  for (unsigned int c = 0; c < data.compounds.size(); ++c, ++progress.step) {
    // Asked at steps 0, 32, 64 and so on, to keep the cost of reporting low in large models.
    if (progress.step % PROGRESS_STRIDE == 0 && !keepGoing(progress.step, progress.total))
      return false;
    const SbmlCompound &compound = data.compounds[c];
    tlp::node n = graph->addNode();
    // Noted right after it is made, so a cancel at the next report finds every node so far.
    addedNodes.push_back(n);
    elements.compounds.push_back(n);
    p.id->setNodeValue(n, compound.id);
    p.name->setNodeValue(n, compound.name);
    p.subSystem->setNodeValue(n, elements.compoundPathways[c]);
    p.isReaction->setNodeValue(n, false);
    p.compartment->setNodeValue(n, compound.compartment);
    p.initialAmount->setNodeValue(n, compound.initialAmount);
    p.formula->setNodeValue(n, compound.formula);
    p.smiles->setNodeValue(n, compound.smiles);
    p.color->setNodeValue(n, color);
  }
  return true;
}

bool SbmlImport::addReactions(const SbmlModelData &data, const Properties &properties,
                              const tlp::Color &color, Progress &progress, Elements &elements) {
  const Properties &p = properties;
  for (unsigned int r = 0; r < data.reactions.size(); ++r, ++progress.step) {
    // The step carries on from the compounds: after 40 of them, the first report here comes at
    // step 64, for reaction 24.
    if (progress.step % PROGRESS_STRIDE == 0 && !keepGoing(progress.step, progress.total))
      return false;
    const SbmlReaction &reaction = data.reactions[r];
    tlp::node n = graph->addNode();
    addedNodes.push_back(n);
    elements.reactions.push_back(n);
    p.id->setNodeValue(n, reaction.id);
    p.name->setNodeValue(n, reaction.name);
    p.subSystem->setNodeValue(n, elements.reactionPathways[r]);
    p.isReaction->setNodeValue(n, true);
    p.reversible->setNodeValue(n, reaction.reversible);
    p.geneAssociation->setNodeValue(n, reaction.geneAssociation);
    p.proteinAssociation->setNodeValue(n, reaction.proteinAssociation);
    p.ecNumber->setNodeValue(n, reaction.ecNumber);
    p.color->setNodeValue(n, color);

    // An edge from each reactant to the reaction and from the reaction to
    // each product; the ids of the compounds of each side.
    auto addSide = [&](const std::vector<SbmlParticipant> &side, bool intoReaction) {
      std::vector<int> ids;
      for (const SbmlParticipant &participant : side) {
        // The compound nodes must all exist by now; participants refer to them by index.
        tlp::node compound = elements.compounds[participant.compound];
        tlp::edge e = intoReaction ? graph->addEdge(compound, n) : graph->addEdge(n, compound);
        p.stoichiometry->setEdgeValue(e, participant.stoichiometry);
        // Kept for addPathways, which puts these same edges into the sub-graphs.
        elements.reactionEdges[r].push_back(e);
        // A compound listed twice on a side gives two edges and appears twice in the ids, so ids
        // and edges stay in step.
        ids.push_back(compound.id);
      }
      return ids;
    };
    p.reactants->setNodeValue(n, addSide(reaction.reactants, true));
    p.products->setNodeValue(n, addSide(reaction.products, false));
  }
  return true;
}

bool SbmlImport::addPathways(const SbmlModelData &data, Progress &progress,
                             const Elements &elements) {
  for (unsigned int p = 0; p < data.pathways.size(); ++p, ++progress.step) {
    // Asked for each pathway, without the stride, since a single one may bring in a great many
    // elements.
    if (!keepGoing(progress.step, progress.total))
      return false;
    const SbmlPathway &pathway = data.pathways[p];
    std::vector<tlp::node> nodes;
    // These include the compounds of the pathway's reactions, so both ends of each edge added
    // below are in the sub-graph, as Tulip requires.
    for (unsigned int c : elements.pathwayCompounds[p])
      nodes.push_back(elements.compounds[c]);
    for (unsigned int r : pathway.reactions)
      nodes.push_back(elements.reactions[r]);
    std::vector<tlp::edge> edges;
    for (unsigned int r : pathway.reactions)
      edges.insert(edges.end(), elements.reactionEdges[r].begin(),
                   elements.reactionEdges[r].end());
    // Created under the imported graph, so it shares that graph's nodes and edges instead of
    // copying them. A pathway without members still gets an empty sub-graph.
    tlp::Graph *sub = graph->addSubGraph(pathway.name);
    addedSubGraphs.push_back(sub);
    sub->addNodes(nodes);
    sub->addEdges(edges);
  }
  return true;
}

// Undoes a build from the notes. Edges are not noted: each one ends at a new reaction node and
// goes when that node is deleted.
void SbmlImport::rollBack() {
  // Sub-graphs go first, latest first, while the nodes they hold still exist.
  for (auto it = addedSubGraphs.rbegin(); it != addedSubGraphs.rend(); ++it)
    graph->delAllSubGraphs(*it);
  // New nodes went into every ancestor: they leave the whole hierarchy.
  graph->getRoot()->delNodes(addedNodes, true);
  // Properties go last, after the nodes that had values in them. Only names noted as new are here,
  // so a property the graph had before stays.
  for (const std::string &property : addedProperties)
    if (graph->existLocalProperty(property))
      graph->delLocalProperty(property);
  addedNodes.clear();
  addedSubGraphs.clear();
  addedProperties.clear();
}
