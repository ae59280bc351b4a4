/*
 * Builds the whole model in memory first, as species ids and a list of reactions, then turns it
 * into one XML string and writes that in a single call. Reactions refer to species by id and to
 * their pathway by index, so the species lists must be complete before reactions are made. The
 * random draws come from one generator with a fixed seed, so adding, removing or reordering a draw
 * changes the reactions that follow.
 */
#ifndef VV_TEST_GENOME_SCALE_MODEL_H
#define VV_TEST_GENOME_SCALE_MODEL_H

// Writes a synthetic genome-scale SBML model (level 3, fbc version 2,
// groups): pathways of chained reactions between their own compounds with
// shared cofactors, links between pathways and transports between
// compartments, each reaction with a gene product.  The same arguments
// always write the same file.

#include <QFile>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace vvtest {

// Both counts are lower bounds. With 100 species and 10 pathways, 70 compounds remain after the 30
// cofactor species and the chains alone give 60 reactions, even if fewer were asked for.
// pathwayCount must be at least 1, since it is used as a divisor.
inline bool writeGenomeScaleModel(const QString &path, int speciesCount, int reactionCount,
                                  int pathwayCount) {
  const std::vector<std::string> cofactors = {"atp", "adp", "nad", "nadh", "h2o", "h",
                                              "pi",  "co2", "coa", "o2"};
  const std::vector<std::string> compartments = {"c", "e", "m"};
  uint32_t seed = 1;
  // Unsigned arithmetic wraps at 32 bits, so the sequence is the same on every platform. The low 8
  // bits are dropped because they repeat with short periods. bound must not be 0.
  auto next = [&seed](uint32_t bound) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % bound;
  };
  std::vector<std::string> species;
  for (const std::string &c : compartments)
    for (const std::string &f : cofactors)
      species.push_back("M_" + f + "_" + c);
  std::vector<std::vector<std::string>> pathwayCompounds;
  pathwayCompounds.resize(size_t(pathwayCount));
  std::vector<std::string> compounds;
  // At least two compounds per pathway, so that own[0] exists below and each chain has at least
  // one reaction.
  const int own = std::max(speciesCount - int(species.size()), 2 * pathwayCount);
  for (int i = 0; i < own; ++i) {
    const int p = i % pathwayCount;
    // The suffix depends only on the pathway, so a pathway stays within one compartment: with 7
    // pathways, compound 21 falls in pathway 0 and becomes M_cpd21_m. The last character is read
    // back later as the compartment, so compartment ids must stay one character long.
    std::string id = "M_cpd" + std::to_string(i) + (p % 10 == 0 ? "_m" : "_c");
    species.push_back(id);
    compounds.push_back(id);
    pathwayCompounds[size_t(p)].push_back(id);
  }
  struct Reaction {
    std::vector<std::string> reactants, products;
    // Index of the pathway whose group lists the reaction, or -1 for transports, which match no
    // group.
    int pathway;
  };
  std::vector<Reaction> reactions;
  for (int p = 0; p < pathwayCount; ++p) {
    const std::vector<std::string> &own = pathwayCompounds[size_t(p)];
    const std::string c = own[0].substr(own[0].size() - 1);
    for (size_t i = 0; i + 1 < own.size(); ++i) {
      Reaction r{{own[i]}, {own[i + 1]}, p};
      // The first draw gives 5, so the first reaction gets the cofactor pair.
      if (next(10) < 6) {
        r.reactants.push_back("M_atp_" + c);
        r.products.push_back("M_adp_" + c);
      }
      reactions.push_back(r);
    }
  }
  while (int(reactions.size()) < reactionCount) {
    if (next(100) < 15) {
      const std::string f = cofactors[next(uint32_t(cofactors.size()))];
      reactions.push_back(Reaction{{"M_" + f + "_c"}, {"M_" + f + "_e"}, -1});
      continue;
    }
    const int p = int(next(uint32_t(pathwayCount)));
    const std::vector<std::string> &own = pathwayCompounds[size_t(p)];
    const std::string a = own[next(uint32_t(own.size()))];
    const std::string b = compounds[next(uint32_t(compounds.size()))];
    // A compound linked to itself is dropped and the loop draws again, so the count still ends
    // exactly at reactionCount unless the chains already exceeded it.
    if (a != b)
      reactions.push_back(Reaction{{a}, {b}, p});
  }

  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<sbml xmlns=\"http://www.sbml.org/sbml/level3/version1/core\" level=\"3\" version=\"1\" "
      "xmlns:fbc=\"http://www.sbml.org/sbml/level3/version1/fbc/version2\" fbc:required=\"false\" "
      "xmlns:groups=\"http://www.sbml.org/sbml/level3/version1/groups/version1\" "
      "groups:required=\"false\">\n"
      "  <model id=\"genome_scale\" name=\"Synthetic genome-scale model\" fbc:strict=\"false\">\n"
      "    <listOfCompartments>\n";
  for (const std::string &c : compartments)
    out += "      <compartment id=\"" + c + "\" spatialDimensions=\"3\" size=\"1\" constant=\"true\"/>\n";
  out += "    </listOfCompartments>\n    <listOfSpecies>\n";
  for (const std::string &s : species)
    out += "      <species id=\"" + s + "\" name=\"" + s.substr(2) + "\" compartment=\"" +
           s.substr(s.size() - 1) +
           "\" initialAmount=\"0\" hasOnlySubstanceUnits=\"true\" boundaryCondition=\"false\" "
           "constant=\"false\"/>\n";
  out += "    </listOfSpecies>\n    <listOfReactions>\n";
  for (size_t i = 0; i < reactions.size(); ++i) {
    const std::string id = "R_r" + std::to_string(i);
    out += "      <reaction id=\"" + id + "\" metaid=\"" + id + "\" name=\"Reaction " +
           std::to_string(i) + "\" reversible=\"" + (i % 3 == 0 ? "true" : "false") +
           "\" fast=\"false\">\n        <listOfReactants>";
    for (const std::string &s : reactions[i].reactants)
      out += "<speciesReference species=\"" + s + "\" stoichiometry=\"1\" constant=\"true\"/>";
    out += "</listOfReactants>\n        <listOfProducts>";
    for (const std::string &s : reactions[i].products)
      out += "<speciesReference species=\"" + s + "\" stoichiometry=\"1\" constant=\"true\"/>";
    // This id must match the one in the gene product list below, which uses the same index.
    out += "</listOfProducts>\n        <fbc:geneProductAssociation><fbc:geneProductRef "
           "fbc:geneProduct=\"G_g" +
           std::to_string(i) + "\"/></fbc:geneProductAssociation>\n      </reaction>\n";
  }
  out += "    </listOfReactions>\n    <fbc:listOfGeneProducts>\n";
  for (size_t i = 0; i < reactions.size(); ++i)
    out += "      <fbc:geneProduct fbc:id=\"G_g" + std::to_string(i) + "\" fbc:label=\"g" +
           std::to_string(i) + "\"/>\n";
  out += "    </fbc:listOfGeneProducts>\n    <groups:listOfGroups>\n";
  for (int p = 0; p < pathwayCount; ++p) {
    out += "      <groups:group groups:id=\"pw" + std::to_string(p) + "\" groups:name=\"Pathway " +
           std::to_string(p) + "\" groups:kind=\"partonomy\">\n        <groups:listOfMembers>";
    for (size_t i = 0; i < reactions.size(); ++i)
      if (reactions[i].pathway == p)
        out += "<groups:member groups:idRef=\"R_r" + std::to_string(i) + "\"/>";
    out += "</groups:listOfMembers>\n      </groups:group>\n";
  }
  out += "    </groups:listOfGroups>\n  </model>\n</sbml>\n";
  QFile file(path);
  // Opening for writing replaces an existing file. A failed open or a short write returns false.
  return file.open(QIODevice::WriteOnly) &&
         file.write(out.data(), qint64(out.size())) == qint64(out.size());
}

} // namespace vvtest

#endif
