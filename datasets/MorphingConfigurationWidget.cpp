/*
 * Lets the user assemble mappings from node values to size or colour and turns them into one graph
 * morphing. Each added settings widget is shown in the container and remembered in the widgets
 * vector. generateAnimation walks that vector: a widget supplies a mapping and a new output
 * property, performGraphMapping fills the output node by node, and the morphing receives it
 * together with the matching view property. Settings are read at that moment, so later edits
 * affect only animations built afterwards.
 */
#include "MorphingConfigurationWidget.h"

#include "ColorScaleWidget.h"
#include "GraphMorphing.h"
#include "GraphPropertyMapping.h"
#include "MinMaxComputationStrategy.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <tulip/ColorScaleConfigDialog.h>
#include <tulip/DoubleProperty.h>
#include <tulip/Graph.h>

// ---------------------------------------------------------------- size

SizeMorphingConfigurationWidget::SizeMorphingConfigurationWidget(QWidget *parent)
    : AbstractMorphingConfigurationWidget(parent), minimum(new QDoubleSpinBox(this)),
      maximum(new QDoubleSpinBox(this)) {
  QVBoxLayout *layout = new QVBoxLayout(this);
  // Both defaults fit the standard range of QDoubleSpinBox, 0 to 99.99; a value beyond it would be
  // clamped.
  minimum->setValue(10);
  maximum->setValue(50);
  minimum->setToolTip(tr("Node size at the lowest value"));
  maximum->setToolTip(tr("Node size at the highest value"));
  layout->addWidget(minimum);
  layout->addWidget(maximum);
}

GraphPropertyMapping *SizeMorphingConfigurationWidget::generateMapping(
    tlp::Graph *graph, tlp::DoubleProperty *, MinMaxComputationStrategy *,
    tlp::PropertyInterface *&output) const {
  // The property is built without a name and is not registered in the graph, so nothing but the
  // caller will delete it.
  tlp::SizeProperty *sizes = new tlp::SizeProperty(graph);
  output = sizes;
  // The limits are copied into the mapping: with 10 and 50, a normalised value of 0.25 gives a
  // side of 20.
  return new velmoraviz::SizeMapping(sizes, minimum->value(), maximum->value());
}

// ---------------------------------------------------------------- colour

ColorMorphingConfigurationWidget::ColorMorphingConfigurationWidget(QWidget *parent)
    : AbstractMorphingConfigurationWidget(parent),
      scale(std::vector<tlp::Color>{tlp::Color(255, 0, 0, 255), tlp::Color(0, 0, 181, 255)}, true),
      scaleWidget(new ColorScaleWidget(this)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  QVBoxLayout *layout = new QVBoxLayout(this);
  scaleWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  scaleWidget->setColorScale(&scale);
  // Clicks land on the child widget, so they reach eventFilter only through this registration.
  scaleWidget->installEventFilter(this);
  layout->addWidget(scaleWidget);
}

GraphPropertyMapping *ColorMorphingConfigurationWidget::generateMapping(
    tlp::Graph *graph, tlp::DoubleProperty *, MinMaxComputationStrategy *,
    tlp::PropertyInterface *&output) const {
  tlp::ColorProperty *colors = new tlp::ColorProperty(graph);
  output = colors;
  // The mapping keeps a pointer to the member scale, so it must not outlive this widget.
  return new velmoraviz::ColorMapping(colors, &scale);
}

bool ColorMorphingConfigurationWidget::eventFilter(QObject *watched, QEvent *event) {
  if (watched == scaleWidget && event->type() == QEvent::MouseButtonRelease) {
    editColorScale();
    // Returning true stops the release from reaching the scale widget as well.
    return true;
  }
  return AbstractMorphingConfigurationWidget::eventFilter(watched, event);
}

void ColorMorphingConfigurationWidget::editColorScale() {
  // Tulip's dialog edits a copy of the scale; it is taken back on accept.
  tlp::ColorScaleConfigDialog dialog(scale, this);
  if (dialog.exec() == QDialog::Accepted) {
    // The member is overwritten in place, so its address stays the same and the scale widget only
    // needs a repaint.
    scale = dialog.getColorScale();
    scaleWidget->update();
    update();
  }
}

// ---------------------------------------------------------------- list

MorphingConfigurationWidget::MorphingConfigurationWidget(QWidget *parent)
    : QWidget(parent), container(new QWidget(this)), kind(new QComboBox(this)),
      addButton(new QPushButton(tr("Add"), this)) {
  QVBoxLayout *layout = new QVBoxLayout(this);
  // These texts are also the keys compared in buildMorphingWidget, so translating or renaming them
  // here alone would break the match.
  kind->addItem("Size");
  kind->addItem("Color");
  // Constructing the layout with the container as parent installs it there; container->layout()
  // would be null without it.
  new QVBoxLayout(container);
  layout->addWidget(kind);
  layout->addWidget(addButton);
  layout->addWidget(container);
  addButton->setToolTip(tr("Add a mapping of the chosen kind"));
  connect(addButton, SIGNAL(clicked(bool)), this, SLOT(addMorphingConfigurationWidget()));
}

AbstractMorphingConfigurationWidget *MorphingConfigurationWidget::buildMorphingWidget(
    const QString &text) {
  if (text == "Size")
    return new SizeMorphingConfigurationWidget();
  if (text == "Color")
    return new ColorMorphingConfigurationWidget();
  return nullptr;
}

void MorphingConfigurationWidget::addMorphingConfigurationWidget() {
  AbstractMorphingConfigurationWidget *widget = buildMorphingWidget(kind->currentText());
  if (widget == nullptr)
    return;
  widgets.push_back(widget);
  // Adding to the layout makes the container the parent of the widget, which was built without
  // one. The container therefore deletes it, and the vector holds plain pointers.
  container->layout()->addWidget(widget);
}

void MorphingConfigurationWidget::performGraphMapping(tlp::Graph *graph,
                                                      tlp::DoubleProperty *values,
                                                      MinMaxComputationStrategy *range,
                                                      GraphMappingInterface *mapping) const {
  for (tlp::node n : graph->nodes()) {
    double min = range->getMin(n), max = range->getMax(n);
    double v = values->getNodeValue(n);
    // Equal bounds would divide by zero, so they count as the lowest position. With bounds 2 and
    // 6, a value of 3 becomes 0.25.
    double normalised = min == max ? 0.0 : (v - min) / (max - min);
    mapping->update(n, normalised);
  }
}

GraphMorphing *MorphingConfigurationWidget::generateAnimation(tlp::Graph *graph,
                                                              tlp::DoubleProperty *values,
                                                              MinMaxComputationStrategy *range) const {
  GraphMorphing *morphing = new GraphMorphing(graph);
  for (AbstractMorphingConfigurationWidget *widget : widgets) {
    tlp::PropertyInterface *output = nullptr;
    // Held as GraphPropertyMapping because that type has the virtual destructor;
    // GraphMappingInterface has none.
    GraphPropertyMapping *mapping = widget->generateMapping(graph, values, range, output);
    performGraphMapping(graph, values, range, mapping);
    // The type name selects both the cast and the view property to morph.
    const std::string type = output->getTypename();
    if (type == "size")
      morphing->addSizeMorphing(graph->getProperty<tlp::SizeProperty>("viewSize"),
                                static_cast<tlp::SizeProperty *>(output), "viewSize");
    else if (type == "color")
      morphing->addColorMorphing(graph->getProperty<tlp::ColorProperty>("viewColor"),
                                 static_cast<tlp::ColorProperty *>(output), "viewColor");
    // The morphing copied the mapped values.
    delete mapping;
    delete output;
  }
  return morphing;
}
