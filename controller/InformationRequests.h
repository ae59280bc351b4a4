#ifndef INFORMATIONREQUESTS_H
#define INFORMATIONREQUESTS_H

#include <string>
#include <vector>

#include <tulip/DataSet.h>
#include <tulip/Node.h>

#include "VelmoraVizConstants.h"

namespace tlp {
class PluginProgress;
}

class VelmoraVizController;
struct DocumentParts;

/**
 * Information about network elements: the requests to the information
 * queriers, their answers stored on the information graph and shown in the
 * Information View (a compound's molecule in its own view), the failures of
 * one burst of requests reported once, the links followed in shown pages and
 * the clearing of what was collected.
 */
class InformationRequests {
public:
  /** controller: the slots an element selection reaches, and the report's timer. */
  InformationRequests(DocumentParts &parts, VelmoraVizController &controller);

  /** What a request about node n sends; false when n is no compound, reaction or pathway. */
  bool criteria(tlp::node n, tlp::DataSet &criteria, VelmoraViz::ElementType &type) const;
  /** One request for node n, its answer stored on the information graph. */
  bool requestElement(tlp::node n, tlp::PluginProgress *progress);
  /** Fetches (when needed) and shows the information of one element. */
  void display(tlp::node n);
  /** Fetches and shows the information of every selected element, one report at the end. */
  void displayForSelectedNodes();
  /** Shows the failures and notices of the last burst of requests, once. */
  void reportMessages();

  /** A selection in a tree or a network view: the element's properties, its information. */
  void elementSelected(unsigned int id, bool isNode);
  /** The compound's molecule, once fetched, in the molecule view. */
  void displayMolecule(tlp::node n);
  /** A link clicked in a shown page: a node link selects it, a web page is shown. */
  void linkClicked(const std::string &url);

  /** Nothing shown in the Information View. */
  void cleanSelection();
  /** Everything collected (pages, followed links, molecules) deleted. */
  void cleanInformationGraph();

private:
  /** False (the reason noted) when the current request cannot reach any source. */
  bool canRequest();
  void noteMessage(std::vector<std::string> &messages, const std::string &text);
  void scheduleReport();
  void storeAnswer(tlp::node n, VelmoraViz::ElementType type, const tlp::DataSet &result);
  // One request behind its own progress dialog; whether it found something.
  bool requestWithProgress(tlp::node n);
  // The requests for the nodes, behind one progress dialog; the nodes shown.
  std::vector<tlp::node> requestAll(const std::vector<tlp::node> &nodes);
  void deleteMolecules();

  DocumentParts &parts;
  VelmoraVizController &controller;
  // The information request under way: its failures and notices (each text
  // once), whether it found that no source can answer, whether its report
  // is scheduled and how many of its element requests run.
  std::vector<std::string> failures;
  std::vector<std::string> notices;
  bool unavailable = false;
  bool reportScheduled = false;
  int requestsRunning = 0;
};

#endif // INFORMATIONREQUESTS_H
