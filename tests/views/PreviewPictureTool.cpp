// Makes the layout preview pictures of the chooser: lays e_coli_core out
// with each of the seven default layouts and draws the result once into a
// JPEG.  Run by hand when the layouts change:
//   VV_PREVIEW_DIR=controller/icons/layoutPreviews test_layout_previews --gtest_also_run_disabled_tests
#include "LayoutTestNetwork.h"

#include "DialogAnswerer.h"
#include "LayoutFactoriesManager.h"
#include "LayoutFactory.h"

#include <QDialog>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <tulip/BoundingBox.h>
#include <tulip/DoubleProperty.h>
#include <tulip/DrawingTools.h>
#include <tulip/IntegerProperty.h>
#include <tulip/SizeProperty.h>
#include <tulip/StringsListSelectionWidget.h>

#include <gtest/gtest.h>

namespace {

// Draws the graph's nodes and edges, seen from the front (z gives depth).
QImage drawGraph(tlp::Graph *g) {
  const int side = 400;
  QImage image(side, side, QImage::Format_RGB32);
  image.fill(Qt::white);
  tlp::LayoutProperty *layout = g->getProperty<tlp::LayoutProperty>("viewLayout");
  tlp::SizeProperty *sizes = g->getProperty<tlp::SizeProperty>("viewSize");
  tlp::IntegerProperty *types = g->getProperty<tlp::IntegerProperty>("elementType");
  tlp::BoundingBox box = tlp::computeBoundingBox(
      g, layout, sizes, g->getProperty<tlp::DoubleProperty>("viewRotation"));
  // A box flatter than 1 counts as 1, so the division for the scale below stays defined even when
  // the graph has no extent in a direction.
  const float w = std::max(box.width(), 1.0f), h = std::max(box.height(), 1.0f);
  // One scale serves both directions, so shapes are not stretched; the longer side fills the
  // picture less a margin of 10 pixels at each end. A box of 760 by 380 gives 380 / 760 = 0.5.
  const float scale = (side - 20) / std::max(w, h);
  // Turns layout coordinates into pixels and centres the shorter side. Layout y grows upwards and
  // picture y downwards, hence the subtraction from the bottom. With the 760 by 380 box the spare
  // height is 380 - 190 = 190, so the lowest point lands at 400 - 10 - 95 = 295 and the highest at
  // 105.
  auto map = [&](const tlp::Coord &c) {
    return QPointF(10 + (c[0] - box[0][0]) * scale + (side - 20 - w * scale) / 2,
                   side - 10 - (c[1] - box[0][1]) * scale - (side - 20 - h * scale) / 2);
  };
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(150, 150, 150), 1));
  for (tlp::edge e : g->edges()) {
    const std::pair<tlp::node, tlp::node> &ends = g->ends(e);
    QPointF from = map(layout->getNodeValue(ends.first));
    for (const tlp::Coord &bend : layout->getEdgeValue(e)) {
      painter.drawLine(from, map(bend));
      from = map(bend);
    }
    painter.drawLine(from, map(layout->getNodeValue(ends.second)));
  }
  // Nodes come after the edges so that they cover the line ends, which run to the node centres.
  for (tlp::node n : g->nodes()) {
    QPointF centre = map(layout->getNodeValue(n));
    tlp::Size s = sizes->getNodeValue(n);
    if (g->isMetaNode(n)) {
      QRectF rect(0, 0, s[0] * scale, s[1] * scale);
      rect.moveCenter(centre);
      painter.setPen(QPen(QColor(40, 90, 160), 2));
      painter.setBrush(QColor(200, 220, 245));
      painter.drawRoundedRect(rect, 6, 6);
      continue;
    }
    painter.setPen(Qt::NoPen);
    const bool reaction = types != nullptr && types->getNodeValue(n) == 2;
    painter.setBrush(reaction ? QColor(220, 80, 60) : QColor(60, 150, 90));
    // Half the node's width in pixels, held between 2 and 6: a node 30 wide at scale 0.5 would
    // have radius 7.5 and gets 6, while a tiny one stays visible with 2.
    const float radius = std::max(2.0f, std::min(6.0f, s[0] * scale / 2));
    painter.drawEllipse(centre, radius, radius);
  }
  return image;
}

} // namespace

TEST(LayoutPreviews, DISABLED_DrawEveryDefaultLayout) {
  const QString folder = qEnvironmentVariable("VV_PREVIEW_DIR", vvtest::tempDir());
  QDir().mkpath(folder);
  LayoutFactoriesManager manager({"GEM (Frick)", "FM^3 (OGDF)", "Circular",
                                  "Hierarchical Tree (R-T Extended)"},
                                 {"Metabolic Network Layout"});
  vvtest::DialogAnswerer dialogs;
  for (const std::string &name : manager.availableFactories()) {
    // Loaded afresh for each layout, so that none starts from the positions or groups left by the
    // one before.
    LayoutTestNetwork network("e_coli_core.xml");
    ASSERT_NE(network.graph, nullptr);
    // The pathway layouts group the first three pathways.
    if (name.find("etabolic") != std::string::npos)
      dialogs.expect<QDialog>([&network](QDialog *dialog) {
      auto *chooser = dialog->findChild<tlp::StringsListSelectionWidget *>();
      std::vector<std::string> names = network.pathwayNames();
      // With fewer than three pathways the list keeps its length; a plain resize to 3 would add
      // empty names.
      names.resize(std::min<size_t>(names.size(), 3));
      if (chooser != nullptr)
        chooser->setSelectedStringsList(names);
      dialog->accept();
    });
    tlp::DataSet settings;
    tlp::Graph *shown = manager.getFactory(name)->draw(network.graph, settings, network.layout(),
                                                       nullptr);
    ASSERT_NE(shown, nullptr) << name;
    const QString file = QDir(folder).filePath(QString::fromStdString(name) + ".jpg");
    // A picture that cannot be written is reported with its path, and the remaining layouts are
    // still drawn.
    EXPECT_TRUE(drawGraph(shown).save(file, "JPG", 85)) << file.toStdString();
  }
}
