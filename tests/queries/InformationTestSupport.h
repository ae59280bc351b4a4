/*
 * Test doubles for code that links pages to a network and writes documents. The small network
 * gives such code a real Tulip graph hierarchy, and the wrapper hands a chosen network to its base
 * class through an overridden getter. The two recorders turn virtual calls into strings appended
 * to a public vector, so a test can compare the whole sequence, order included. Neither recorder
 * clears its vector, so entries from earlier calls stay in front when one object is used twice.
 */
#ifndef INFORMATIONTESTSUPPORT_H
#define INFORMATIONTESTSUPPORT_H

// A small network to link pages to, a wrapper that uses it, a document
// writer that records its calls and a progress that records its steps.
#include <memory>
#include <string>
#include <vector>

#include <tulip/Graph.h>
#include <tulip/SimplePluginProgress.h>
#include <tulip/StringProperty.h>

#include "DrawableNetworkImpl.h"
#include "InformationQuerrierWrapper.h"
#include "OutputGenerator.h"

namespace querytest {

// Nodes with "id" and "name" in a network sub-graph of a root graph.
struct SmallNetwork {
  // Owns both sub-graphs, which are deleted with it. It is declared before network so that
  // network, destroyed first, never outlives the graphs it was given.
  std::unique_ptr<tlp::Graph> root{tlp::newGraph()};
  // Not owned: the sub-graph belongs to root.
  tlp::Graph *networkGraph = nullptr;
  std::unique_ptr<DrawableNetworkImpl> network;

  SmallNetwork() {
    // The name sits on the root graph, not on the sub-graph that holds the nodes.
    root->setAttribute("name", std::string("Escherichia coli K-12"));
    networkGraph = root->addSubGraph("network");
    tlp::Graph *drawing = root->addSubGraph("drawing");
    // Both sub-graphs must exist by now, because the network is built on their pointers.
    network.reset(new DrawableNetworkImpl(networkGraph, drawing));
  }
  // A node added to a sub-graph also joins its ancestors, so it is in root and its values can be
  // set there. The sub-graph sees "id" and "name" as inherited properties. The drawing sub-graph
  // does not receive the node.
  tlp::node add(const std::string &id, const std::string &name) {
    tlp::node n = networkGraph->addNode();
    root->getProperty<tlp::StringProperty>("id")->setNodeValue(n, id);
    root->getProperty<tlp::StringProperty>("name")->setNodeValue(n, name);
    return n;
  }
};

// The wrapper with its own queriers, linking pages to a given network.
class NetworkWrapper : public InformationQuerrierWrapper {
public:
  // Without an argument there is no current network, which lets a test take the null path.
  explicit NetworkWrapper(DrawableNetworkImpl *network = nullptr)
      : InformationQuerrierWrapper(nullptr), network(network) {}
  // Not owned, so it must outlive its use here. It is read again on each request, so a test may
  // swap networks between calls.
  DrawableNetworkImpl *network;

protected:
  DrawableNetworkImpl *getCurrentNetwork() const override {
    return network;
  }
};

// Every call as one token: "h1", "/h1", "text:...", "a:<url>", "/a", ...
class RecordingGenerator : public OutputGenerator {
public:
  std::vector<std::string> calls;
  // Only the presence of parameters is recorded, not their content: title "T" gives "header:T"
  // with an empty set and "header:T+style" with one entry.
  void writeHeader(const std::string &title, const tlp::DataSet &p) override {
    calls.push_back("header:" + title + (p.size() ? "+style" : ""));
  }
  void writeFooter() override { calls.push_back("footer"); }
  void startList() override { calls.push_back("ul"); }
  void startListItem() override { calls.push_back("li"); }
  void endListItem() override { calls.push_back("/li"); }
  void endList() override { calls.push_back("/ul"); }
  // The text is kept exactly as passed, without escaping, so a test sees what the caller handed
  // over.
  void writeString(const std::string &text) override { calls.push_back("text:" + text); }
  void startParagraph() override { calls.push_back("p"); }
  void endParagraph() override { calls.push_back("/p"); }
  void startBold() override { calls.push_back("b"); }
  void endBold() override { calls.push_back("/b"); }
  void startTypewriter() override { calls.push_back("tt"); }
  void endTypewriter() override { calls.push_back("/tt"); }
  void startEmphasis() override { calls.push_back("em"); }
  void endEmphasis() override { calls.push_back("/em"); }
  void writeRuler() override { calls.push_back("hr"); }
  void startDescription() override { calls.push_back("dl"); }
  void endDescription() override { calls.push_back("/dl"); }
  void startDescItem() override { calls.push_back("dt"); }
  void endDescItem() override { calls.push_back("/dt"); }
  void startCenter() override { calls.push_back("center"); }
  void endCenter() override { calls.push_back("/center"); }
  void startSmall() override { calls.push_back("small"); }
  void endSmall() override { calls.push_back("/small"); }
  // A single token with no closing partner, unlike the "dt" and "/dt" pair above.
  void writeDescItem() override { calls.push_back("dd"); }
  void startTitle() override { calls.push_back("h1"); }
  void endTitle() override { calls.push_back("/h1"); }
  void startSubTitle() override { calls.push_back("h2"); }
  void endSubTitle() override { calls.push_back("/h2"); }
  void startSubSubTitle() override { calls.push_back("h3"); }
  void endSubSubTitle() override { calls.push_back("/h3"); }
  void startSection() override { calls.push_back("section"); }
  void endSection() override { calls.push_back("/section"); }
  void lineBreak() override { calls.push_back("br"); }
  void startLink(const std::string &url) override { calls.push_back("a:" + url); }
  void endLink() override { calls.push_back("/a"); }
  void startSubsection() override { calls.push_back("subsection"); }
  void endSubsection() override { calls.push_back("/subsection"); }
  void startSubsubsection() override { calls.push_back("subsubsection"); }
  void endSubsubsection() override { calls.push_back("/subsubsection"); }
};

// Records "step/total" and every comment, in order.
class RecordingProgress : public tlp::SimplePluginProgress {
public:
  std::vector<std::string> events;
  // Comments and steps share one vector, so their relative order can be checked too.
  void setComment(const std::string &text) override { events.push_back("comment:" + text); }

protected:
  // SimplePluginProgress calls this hook from progress() and returns its own state afterwards, so
  // recording does not disturb cancel or stop. Step 3 of 10 becomes "3/10".
  void progress_handler(int step, int total) override {
    events.push_back(std::to_string(step) + "/" + std::to_string(total));
  }
};

} // namespace querytest

#endif
