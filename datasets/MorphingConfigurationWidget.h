#ifndef MORPHINGCONFIGURATIONWIDGET_H
#define MORPHINGCONFIGURATIONWIDGET_H

#include <QWidget>

#include <tulip/ColorScale.h>

#include <string>
#include <vector>

class QComboBox;
class QDoubleSpinBox;
class QPushButton;
class ColorScaleWidget;
class GraphMappingInterface;
class GraphMorphing;
class GraphPropertyMapping;
class MinMaxComputationStrategy;

namespace tlp {
class Graph;
class DoubleProperty;
class PropertyInterface;
} // namespace tlp

// The settings of one mapping the user added.
class AbstractMorphingConfigurationWidget : public QWidget {
  Q_OBJECT
public:
  explicit AbstractMorphingConfigurationWidget(QWidget *parent = nullptr) : QWidget(parent) {}
  // A new mapping (owned by the caller) writing into a new output property
  // (owned by the caller, returned through output).
  virtual GraphPropertyMapping *generateMapping(tlp::Graph *graph, tlp::DoubleProperty *values,
                                                MinMaxComputationStrategy *range,
                                                tlp::PropertyInterface *&output) const = 0;
};

// A mapping of the values onto node sizes, between a minimum and a maximum.
class SizeMorphingConfigurationWidget : public AbstractMorphingConfigurationWidget {
  Q_OBJECT
public:
  explicit SizeMorphingConfigurationWidget(QWidget *parent = nullptr);
  GraphPropertyMapping *generateMapping(tlp::Graph *graph, tlp::DoubleProperty *values,
                                        MinMaxComputationStrategy *range,
                                        tlp::PropertyInterface *&output) const override;
  QDoubleSpinBox *minimumSpinBox() const {
    return minimum;
  }
  QDoubleSpinBox *maximumSpinBox() const {
    return maximum;
  }

private:
  QDoubleSpinBox *minimum;
  QDoubleSpinBox *maximum;
};

// A mapping of the values onto node colours, through a colour scale the
// user edits by clicking it.
class ColorMorphingConfigurationWidget : public AbstractMorphingConfigurationWidget {
  Q_OBJECT
public:
  explicit ColorMorphingConfigurationWidget(QWidget *parent = nullptr);
  GraphPropertyMapping *generateMapping(tlp::Graph *graph, tlp::DoubleProperty *values,
                                        MinMaxComputationStrategy *range,
                                        tlp::PropertyInterface *&output) const override;
  bool eventFilter(QObject *watched, QEvent *event) override;

  const tlp::ColorScale &colorScale() const {
    return scale;
  }
  ColorScaleWidget *colorScaleWidget() const {
    return scaleWidget;
  }

public slots:
  void editColorScale();

private:
  tlp::ColorScale scale;
  ColorScaleWidget *scaleWidget;
};

/**
 * Lists the mappings ("Size", "Color") the user added and builds from them
 * the graph morphing that moves the nodes' "viewSize" and "viewColor" to the
 * mapped values of one time point.
 */
class MorphingConfigurationWidget : public QWidget {
  Q_OBJECT
public:
  explicit MorphingConfigurationWidget(QWidget *parent = nullptr);

  GraphMorphing *generateAnimation(tlp::Graph *graph, tlp::DoubleProperty *values,
                                   MinMaxComputationStrategy *range) const;
  void performGraphMapping(tlp::Graph *graph, tlp::DoubleProperty *values,
                           MinMaxComputationStrategy *range, GraphMappingInterface *mapping) const;

  QComboBox *kindComboBox() const {
    return kind;
  }
  const std::vector<AbstractMorphingConfigurationWidget *> &settings() const {
    return widgets;
  }

public slots:
  void addMorphingConfigurationWidget();

private:
  AbstractMorphingConfigurationWidget *buildMorphingWidget(const QString &kind);

  std::vector<AbstractMorphingConfigurationWidget *> widgets;
  QWidget *container;
  QComboBox *kind;
  QPushButton *addButton;
};

#endif
