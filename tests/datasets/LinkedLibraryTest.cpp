// A program linked with the main library, as a host that links it or loads
// it into the global scope is: Tulip's own plug-ins, which the test main
// loads after it, must keep their own classes (Tulip's "Color Mapping" is a
// class ColorMapping too), and the library shows Tulip none of its own.
#include "ControllerRegistry.h"
#include "TestSupport.h"

#include <tulip/ColorProperty.h>
#include <tulip/DoubleProperty.h>
#include <tulip/Graph.h>
#include <tulip/PluginLister.h>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <memory>

namespace {

// The handle of a library of the plug-in folder that is loaded already.
void *loadedLibrary(const QString &fileName) {
  const QByteArray path = QFile::encodeName(QDir(vvtest::pluginDir()).filePath(fileName));
  return dlopen(path.constData(), RTLD_NOW | RTLD_NOLOAD);
}

} // namespace

TEST(LinkedMainLibrary, TulipPluginsLoadedAfterItRegisterAndRun) {
  EXPECT_TRUE(tlp::ControllerRegistry::controllerExists("Velmora Viz"));
  ASSERT_TRUE(tlp::PluginLister::pluginExists("Color Mapping"));

  std::unique_ptr<tlp::Graph> graph(tlp::newGraph());
  tlp::DoubleProperty *metric = graph->getProperty<tlp::DoubleProperty>("viewMetric");
  for (double value : {0., 5., 10.})
    metric->setNodeValue(graph->addNode(), value);
  tlp::ColorProperty *colors = graph->getProperty<tlp::ColorProperty>("viewColor");
  tlp::DataSet parameters;
  tlp::PluginLister::getPluginParameters("Color Mapping").buildDefaultDataSet(parameters, graph.get());
  std::string error;
  ASSERT_TRUE(graph->applyPropertyAlgorithm("Color Mapping", colors, error, &parameters)) << error;
  const std::vector<tlp::node> &nodes = graph->nodes();
  EXPECT_NE(colors->getNodeValue(nodes.front()), colors->getNodeValue(nodes.back()));
}

TEST(LinkedMainLibrary, TheDeliverablesExportNoneOfTheirOwnClasses) {
  ASSERT_TRUE(vvtest::loadDeliverable("docview"));
  const std::pair<const char *, const char *> internals[] = {
      {"libVelmoraViz-3.3.1.so", "_ZN15DataSetsManager15initDataSetListEv"},
      {"libdocview.so", "_ZN12DocumentView4drawEv"}};
  for (const auto &internal : internals) {
    SCOPED_TRACE(internal.first);
    void *library = loadedLibrary(internal.first);
    ASSERT_NE(library, nullptr) << dlerror();
    EXPECT_EQ(dlsym(library, internal.second), nullptr);
    dlclose(library);
  }
}
