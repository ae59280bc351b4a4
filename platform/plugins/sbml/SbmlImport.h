#ifndef SBMLIMPORT_H
#define SBMLIMPORT_H

#include <tulip/Color.h>
#include <tulip/ImportModule.h>
#include <tulip/Node.h>

#include <string>
#include <vector>

struct SbmlModelData;

// The Tulip import "SBML": reads a metabolic model from an SBML file into the
// graph it is given.
//
// What it leaves in the graph:
// - one node per compound (species, in model order), then one per reaction;
// - an edge from each reactant to its reaction and from each reaction to
//   each of its products (edge property "stoichiometry");
// - local node properties "id", "name" (strings), "subSystem" (the names of
//   the element's pathways), "reaction", "reversible" (booleans),
//   "listOfReactants", "listOfProducts" (node ids of a reaction's
//   compounds), "compartment", "initialAmount", "formula", "smiles" for
//   compounds and "geneAssociation", "proteinAssociation", "ecNumber" for
//   reactions;
// - "viewColor" of every node from the parameters "compoundColor" and
//   "reactionColor";
// - one direct sub-graph per pathway (a sub-system, or a group of kind
//   partonomy), named by its "name" attribute, holding the pathway's
//   reactions, their compounds and the edges between them;
// - the graph's "name" attribute: the model's name, else its id;
// - when libSBML found errors that did not stop the reading, the graph's
//   string attribute "importWarnings": one text for the user (how many, the
//   first few with their line numbers); every problem also goes to the
//   diagnostic output.
// On failure (a file that cannot be read, no SBML, a broken model, or the
// user cancelling) the graph is left as it was and the reason goes to the
// progress's error.  With a progress, libSBML reads the file on the worker
// thread (vvplatform::runOnWorker), into the reader's own data, while the
// progress moves and "Cancel" answers at once; the graph is built on the
// calling thread.
class SbmlImport : public tlp::ImportModule {
public:
  PLUGININFORMATION("SBML", "Brevant Team", "21/11/2008",
                    "Imports a metabolic network from an SBML file (Level 2 with notes, "
                    "Level 3 with the fbc and groups packages)",
                    "1.0", "File")

  explicit SbmlImport(tlp::PluginContext *context);

  std::list<std::string> fileExtensions() const override;
  bool importGraph() override;

  static const tlp::Color defaultReactionColor;
  static const tlp::Color defaultCompoundColor;

private:
  template <typename T>
  bool parameter(const std::string &name, T &value) const;
  template <typename Property>
  Property *localProperty(const std::string &name);
  bool keepGoing(int step, int total);
  bool build(const SbmlModelData &data, const tlp::Color &compoundColor,
             const tlp::Color &reactionColor);
  // The steps of build, each false when the user stopped it.
  struct Properties;
  struct Progress;
  struct Elements;
  bool makeProperties(Properties &properties);
  bool addCompounds(const SbmlModelData &data, const Properties &properties,
                    const tlp::Color &color, Progress &progress, Elements &elements);
  bool addReactions(const SbmlModelData &data, const Properties &properties,
                    const tlp::Color &color, Progress &progress, Elements &elements);
  bool addPathways(const SbmlModelData &data, Progress &progress, const Elements &elements);
  bool failWith(const std::string &message);
  void rollBack();

  // What the import added, so that a failure can take it out again.
  std::vector<tlp::node> addedNodes;
  std::vector<tlp::Graph *> addedSubGraphs;
  std::vector<std::string> addedProperties;
};

#endif
