#ifndef NETWORKELEMENTSNUMBERLABEL_H
#define NETWORKELEMENTSNUMBERLABEL_H

#include <vector>

#include <QWidget>

#include <tulip/Observable.h>

class QLabel;
class DrawableNetworkImpl;

namespace tlp {
class PropertyInterface;
}

/**
 * The two-line header of the network navigation: the network's name in
 * bold, then its numbers of nodes and edges, each followed by the number of
 * selected ones in parentheses when some are selected ("Nodes : 120 (3)
 * Edges : 250"). It observes the network and its "viewSelection" property
 * and recounts once per batch of their changes.
 */
class NetworkElementsNumberLabel : public QWidget, public tlp::Observable {
  Q_OBJECT
public:
  explicit NetworkElementsNumberLabel(QWidget *parent = nullptr);
  ~NetworkElementsNumberLabel() override;

  /** Shows another network (null empties the name line; the counts stay). */
  void setNetwork(DrawableNetworkImpl *network);
  DrawableNetworkImpl *getNetwork() const {
    return network;
  }

  QString nameText() const;
  QString countText() const;

  void updateNameLabel();
  void updateElementsNumberLabel();

protected:
  void treatEvents(const std::vector<tlp::Event> &events) override;

private:
  void initObservers();
  void clearObservers();

  DrawableNetworkImpl *network;
  QLabel *nameLabel;
  QLabel *elementsNumberLabel;
  // The "viewSelection" property observed beside the network, if any.
  tlp::PropertyInterface *observedSelection;
};

#endif // NETWORKELEMENTSNUMBERLABEL_H
