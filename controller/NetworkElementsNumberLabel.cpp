/*
 * Shows a network's name and its element counts, and keeps the counts current by observing the
 * network. setNetwork drops the old observers, swaps the pointer, refreshes the name and then
 * attaches and counts. Later events arrive in batches in treatEvents, which recounts at most once
 * per batch. observedSelection is non-null only while network is set, so testing network alone
 * tells whether anything is still observed.
 */
#include "NetworkElementsNumberLabel.h"

#include <QLabel>
#include <QVBoxLayout>

#include <tulip/BooleanProperty.h>

#include "DrawableNetworkImpl.h"
#include "QtHelpers.h"
#include "VelmoraVizConstants.h"

NetworkElementsNumberLabel::NetworkElementsNumberLabel(QWidget *parent)
    : QWidget(parent), network(nullptr), nameLabel(new QLabel(this)),
      elementsNumberLabel(new QLabel(this)), observedSelection(nullptr) {
  QVBoxLayout *layout = new QVBoxLayout(this);
  layout->setSpacing(0);
  layout->setContentsMargins(0, 0, 0, 0);
  nameLabel->setTextFormat(Qt::RichText);
  layout->addWidget(nameLabel);
  layout->addWidget(elementsNumberLabel);
}

NetworkElementsNumberLabel::~NetworkElementsNumberLabel() {
  if (network != nullptr)
    clearObservers();
}

QString NetworkElementsNumberLabel::nameText() const {
  return nameLabel->text();
}

QString NetworkElementsNumberLabel::countText() const {
  return elementsNumberLabel->text();
}

// The old observers must go before the pointer changes, because clearObservers works on the
// current network member.
void NetworkElementsNumberLabel::setNetwork(DrawableNetworkImpl *newNetwork) {
  if (network != nullptr)
    clearObservers();
  network = newNetwork;
  updateNameLabel();
  if (network != nullptr) {
    initObservers();
    updateElementsNumberLabel();
  }
}

void NetworkElementsNumberLabel::initObservers() {
  network->addObserver(this);
  // The existence test comes first so that a network without the property is simply counted with
  // nothing selected.
  if (network->existProperty(VIEWSELECTION)) {
    observedSelection = network->getProperty(VIEWSELECTION);
    if (observedSelection != nullptr)
      observedSelection->addObserver(this);
  }
}

void NetworkElementsNumberLabel::clearObservers() {
  if (network != nullptr)
    network->removeObserver(this);
  if (observedSelection != nullptr)
    observedSelection->removeObserver(this);
  observedSelection = nullptr;
}

void NetworkElementsNumberLabel::treatEvents(const std::vector<tlp::Event> &events) {
  bool changed = false;
  for (const tlp::Event &event : events) {
    if (event.type() != tlp::Event::TLP_DELETE) {
      changed = true;
      continue;
    }
    // During a deletion the sender is only compared by address, never called.
    if (event.sender() == observedSelection) {
      // The selection went away: the network stays, counted without it.
      observedSelection = nullptr;
      changed = true;
    } else if (network != nullptr && event.sender() == network) {
      // The network is being destroyed: forget it without touching it.
      network = nullptr;
      if (observedSelection != nullptr)
        observedSelection->removeObserver(this);
      observedSelection = nullptr;
      updateNameLabel();
      // Drops changes noted earlier in the batch, as there is no network left to count; the last
      // count text stays.
      changed = false;
    }
  }
  if (changed && network != nullptr)
    updateElementsNumberLabel();
}

void NetworkElementsNumberLabel::updateNameLabel() {
  if (network == nullptr) {
    nameLabel->setText(QString());
    return;
  }
  // The label renders rich text, so the name is escaped: a name like A<B appears literally instead
  // of being read as markup.
  nameLabel->setText(QStringLiteral("<b>") +
                     QString::fromStdString(network->getName()).toHtmlEscaped() +
                     QStringLiteral("</b>"));
}

void NetworkElementsNumberLabel::updateElementsNumberLabel() {
  if (network == nullptr) {
    elementsNumberLabel->setText(QString());
    return;
  }
  unsigned int selectedNodes = 0, selectedEdges = 0;
  if (observedSelection != nullptr) {
    // If the property is not boolean the cast gives null and both selected counts stay 0.
    tlp::BooleanProperty *selection = dynamic_cast<tlp::BooleanProperty *>(observedSelection);
    if (selection != nullptr) {
      // Walks every node and edge, so a recount costs time proportional to the network's size.
      for (tlp::node n : network->nodes())
        if (selection->getNodeValue(n))
          ++selectedNodes;
      for (tlp::edge e : network->edges())
        if (selection->getEdgeValue(e))
          ++selectedEdges;
    }
  }
  elementsNumberLabel->setText(
      QStringLiteral("Nodes : ") +
      createElementNumberQString(network->numberOfNodes(), selectedNodes) +
      QStringLiteral(" Edges : ") +
      createElementNumberQString(network->numberOfEdges(), selectedEdges));
}
