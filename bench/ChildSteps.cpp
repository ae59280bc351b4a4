// The steps in child processes: velmoraviz's start-up and whole road, with
// its peak memory, against bare Tulip's in a plain Tulip program.
#include "BenchSteps.h"

#include "BareTulip.h"
#include "BenchDocument.h"
#include "BenchRunner.h"

#include "MetabolicNetworkGraphRoot.h"
#include "VelmoraVizConstants.h"
#include "VelmoraVizController.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

#include <tulip/BooleanProperty.h>
#include <tulip/ColorProperty.h>
#include <tulip/Graph.h>
#include <tulip/IntegerProperty.h>
#include <tulip/SizeProperty.h>
#include <tulip/StringProperty.h>

#include <chrono>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace bench {

// The presence of this variable is what counts; its value is not read here.
const char *const OWN_WAIT_POLICY = "VV_BENCH_OWN_WAIT_POLICY";

namespace {

// What a child process reported, by key; empty when it failed.
std::map<std::string, double> runChild(const QString &program, const QStringList &arguments,
                                       const QProcessEnvironment &environment) {
  // Runs the program to its end and collects its report() lines. The map stays empty when the
  // child does not start, does not end in time, crashes or exits with a status other than 0.
  std::map<std::string, double> results;
  QProcess child;
  // Standard error goes straight through to ours, so messages stay visible and do not mix with the
  // results read from standard output.
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QProcessEnvironment launched(environment);
  // Taken just before start(), so that creating the process counts in the child's start-up time.
  launched.insert(LAUNCH_TIME_VARIABLE,
                  QString::number(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                      Clock::now().time_since_epoch())
                                      .count()));
  child.setProcessEnvironment(launched);
  child.start(program, arguments);
  // A minute to start, an hour to finish; both limits are in milliseconds.
  if (!child.waitForStarted(60000) || !child.waitForFinished(3600000) ||
      child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
    fail("the child process " + program.toStdString() + " failed");
    return results;
  }
  for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
    const QList<QByteArray> words = line.trimmed().split(' ');
    // Other output of the child is skipped. "VVBENCH peak_kb 204800.000000" stores 204800 under
    // "peak_kb"; a key reported twice keeps its last value.
    if (words.size() == 3 && words[0] == REPORT_PREFIX)
      results[words[1].toStdString()] = words[2].toDouble();
  }
  return results;
}

// The child programs are looked for in the directory of the running executable.
QString sibling(const char *program) {
  return QDir(QCoreApplication::applicationDirPath()).filePath(program);
}

// The look the controller gives the network, for the bare road to give the
// same: sampled element kind by element kind on a styled network.
bare::Styling sampleStyling(Document &document) {
  bare::Styling styling;
  tlp::Graph *graph = document.network()->getDecoratedGraph();
  tlp::IntegerProperty *types = graph->getProperty<tlp::IntegerProperty>(ELEMENT_TYPE_PROPERTY);
  tlp::BooleanProperty *reversible = graph->getProperty<tlp::BooleanProperty>(ISREVERSIBLEPROPERTY);
  tlp::ColorProperty *colors = graph->getProperty<tlp::ColorProperty>(VIEWCOLOR);
  tlp::ColorProperty *borders = graph->getProperty<tlp::ColorProperty>(VIEWBORDERCOLOR);
  tlp::IntegerProperty *shapes = graph->getProperty<tlp::IntegerProperty>(VIEWSHAPE);
  tlp::SizeProperty *sizes = graph->getProperty<tlp::SizeProperty>(VIEWSIZE);
  tlp::StringProperty *labels = graph->getProperty<tlp::StringProperty>(VIEWLABEL);
  tlp::IntegerProperty *labelPositions = graph->getProperty<tlp::IntegerProperty>(VIEWLABELPOSITION);
  tlp::IntegerProperty *sourceShapes = graph->getProperty<tlp::IntegerProperty>(VIEWSRCANCHORSHAPE);
  tlp::IntegerProperty *targetShapes = graph->getProperty<tlp::IntegerProperty>(VIEWTGTANCHORSHAPE);
  auto element = [&](tlp::node n) {
    bare::Styling::Element look;
    look.color = colors->getNodeValue(n);
    look.border = borders->getNodeValue(n);
    look.shape = shapes->getNodeValue(n);
    look.size = sizes->getNodeValue(n);
    return look;
  };
  auto edge = [&](tlp::edge e) {
    bare::Styling::Edge look;
    look.color = colors->getEdgeValue(e);
    look.sourceShape = sourceShapes->getEdgeValue(e);
    look.targetShape = targetShapes->getEdgeValue(e);
    return look;
  };
  // One sample of each kind is enough: the first compound, the first irreversible and the first
  // reversible reaction that has edges. The flags record which were found.
  bool compound = false, irreversible = false, reversibleSeen = false;
  for (tlp::node n : graph->nodes()) {
    const int type = types->getNodeValue(n);
    if (type == VelmoraViz::COMPOUND && !compound) {
      compound = true;
      styling.compound = element(n);
      styling.labelPosition = labelPositions->getNodeValue(n);
      // The first compound decides for the whole network whether labels are shown.
      styling.labels = !labels->getNodeValue(n).empty();
    } else if (type == VelmoraViz::REACTION && graph->deg(n) > 0) {
      const bool isReversible = reversible->getNodeValue(n);
      // Skips a reaction whose kind, reversible or not, has already been sampled.
      if (isReversible ? reversibleSeen : irreversible)
        continue;
      bare::Styling::Element &look = isReversible ? styling.reversibleReaction : styling.reaction;
      look = element(n);
      for (tlp::edge e : graph->getInOutEdges(n)) {
        // An edge that ends at the reaction comes from a substrate, one that leaves it goes to a
        // product. When several edges have the same role, the last one gives the look.
        const bool substrate = graph->target(e) == n;
        bare::Styling::Edge &edgeLook =
            isReversible ? (substrate ? styling.reversibleSubstrate : styling.reversibleProduct)
                         : (substrate ? styling.substrate : styling.product);
        edgeLook = edge(e);
        // The edge and anchor sizes are kept once for all roles and both kinds of reaction, so the
        // last edge sampled sets them.
        styling.edgeSize = sizes->getEdgeValue(e);
        styling.sourceAnchorSize =
            graph->getProperty<tlp::SizeProperty>(VIEWSRCANCHORSIZE)->getEdgeValue(e);
        styling.targetAnchorSize =
            graph->getProperty<tlp::SizeProperty>(VIEWTGTANCHORSIZE)->getEdgeValue(e);
      }
      (isReversible ? reversibleSeen : irreversible) = true;
    }
  }
  // A model without one kind of reaction: the other's look stands for it.
  if (!reversibleSeen) {
    styling.reversibleReaction = styling.reaction;
    styling.reversibleSubstrate = styling.substrate;
    styling.reversibleProduct = styling.product;
  } else if (!irreversible) {
    styling.reaction = styling.reversibleReaction;
    styling.substrate = styling.reversibleSubstrate;
    styling.product = styling.reversibleProduct;
  }
  return styling;
}

} // namespace

// Start-up and, with road, the whole road with the peak memory, in child
// processes: bare Tulip's (velmoraviz-bench-bare) against the host
// application's (velmoraviz-bench-host: velmoraviz with a probe).
void stepChildren(bool withRoad) {
  QStringList bareArguments{"startup"};
  QProcessEnvironment bareEnvironment = QProcessEnvironment::systemEnvironment();
  // The bare child keeps the wait policy the benchmark chose, but neither child sees the marker
  // that says so. The copy for our side is made after this removal.
  bareEnvironment.remove(OWN_WAIT_POLICY);
  QProcessEnvironment ourEnvironment = bareEnvironment;
  // The application sets its own policy, as when a user starts it.
  if (qEnvironmentVariableIsSet(OWN_WAIT_POLICY))
    ourEnvironment.remove("OMP_WAIT_POLICY");
  // The host program takes its orders from the environment, the bare one from its arguments.
  ourEnvironment.insert("VV_BENCH_PROBE", withRoad ? "road" : "startup");
  if (withRoad) {
    // Cancelling the wizard leaves a network that is styled, which is all the sampling needs. The
    // document dies with this block, before the first child starts.
    std::unique_ptr<Document> document = importedDocument(ModalDriver::Cancel);
    if (document == nullptr)
      return;
    std::ostringstream settings;
    tlp::DataSet::write(settings, viewSettings(document->controller->getViewManager()));
    // The look and the view settings travel as text, so that the bare program can draw the same
    // model the same way without the controller.
    bareArguments = QStringList{"road", QString::fromStdString(model),
                                QString::fromStdString(sampleStyling(*document).toString()),
                                QString::fromStdString(settings.str())};
    ourEnvironment.insert("VV_BENCH_MODEL", QString::fromStdString(model));
  }
  std::map<std::string, Times> results;
  auto child = [&](bool ours) {
    // The flag is captured by value: it is a parameter of the outer lambda and is gone when the
    // inner one runs.
    return [&, ours]() {
      std::map<std::string, double> reported =
          ours ? runChild(sibling("velmoraviz-bench-host"), {}, ourEnvironment)
               : runChild(sibling("velmoraviz-bench-bare"), bareArguments, bareEnvironment);
      for (const char *key : {"startup", "road", "peak_kb"}) {
        if (std::string(key) != "startup" && !withRoad)
          continue;
        auto found = reported.find(key);
        // Each run adds one value per key to its side, 0 when the child did not report it, so both
        // lists grow by one per run whatever happens.
        Times &times = results[key];
        (ours ? times.ours : times.bare).push_back(found != reported.end() ? found->second : 0);
      }
      // The real times are those the children reported, kept in results; this value only satisfies
      // the signature.
      return 0.0;
    };
  };
  // Called for its runs alone: the rows below are built from results, not from what it returns.
  timePair(Side{nullptr, child(false), nullptr}, Side{nullptr, child(true), nullptr});
  pairRow("start-up to an idle main window: velmoraviz vs Tulip and a window",
          results["startup"]);
  if (withRoad) {
    pairRow("file chosen -> wizard -> Finish -> drawn view vs the bare pipeline",
            results["road"]);
    // The children report kB, so 204800 is shown as 200 MB.
    pairRow("peak memory with the model drawn: velmoraviz vs bare Tulip", results["peak_kb"],
            "MB", 1 / 1024.0);
  }
}

} // namespace bench
