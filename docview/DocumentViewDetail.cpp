#include "DocumentView.h"

#include "DocumentViewPropertiesWidget.h"
#include "GraphBooleanPropertyFilter.h"
#include "LoaderWrapper.h"
#include "RendererManager.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMetaMethod>
#include <QPushButton>
#include <QVBoxLayout>

#include <tulip/DrawingTools.h>
#include <tulip/GlGraphComposite.h>
#include <tulip/GlGraphInputData.h>
#include <tulip/GlMainWidget.h>
#include <tulip/Interactor.h>
#include <tulip/LayoutProperty.h>
#include <tulip/QtGlSceneZoomAndPanAnimator.h>
#include <tulip/SimplePluginProgressWidget.h>
#include <tulip/SizeProperty.h>

#include <memory>

// The Document View's detailed document: one node's document opened live
// at full size under "Go Back", and back to the tiles.

// ---------------------------------------------------------------- modes

bool DocumentView::animationWanted(double &velocity) const {
  velocity = configurationWidget->animationStepsSpinBox->value();
  return configurationWidget->animationCheckBox->isChecked();
}

void DocumentView::switchToDetailledMode(tlp::node n) {
  double velocity = 0;
  internalSwitchToDetailledMode(n, animationWanted(velocity));
}

void DocumentView::switchToPreviewMode() {
  double velocity = 0;
  internalSwitchToPreviewMode(animationWanted(velocity));
}

void DocumentView::disableInteractors(bool disabled) {
  for (tlp::Interactor *interactor : interactors())
    if (interactor->action() != nullptr)
      interactor->action()->setEnabled(!disabled);
}

namespace {
bool declaresUrlRequest(QWidget *widget) {
  return widget != nullptr &&
         widget->metaObject()->indexOfSignal(QMetaObject::normalizedSignature("urlRequest(QString)")) != -1;
}

// Tulip's animator keeps drawing the widget it was given until its time line
// ends; this one leaves the camera alone once that widget is gone (the view
// closed during the move).
class GuardedZoomAndPanAnimator : public tlp::QtGlSceneZoomAndPanAnimator {
public:
  GuardedZoomAndPanAnimator(tlp::GlMainWidget *widget, const tlp::BoundingBox &box, double velocity)
      : tlp::QtGlSceneZoomAndPanAnimator(widget, box, 1000., "Main", true, velocity,
                                         1.2649110640673518),
        widget(widget) {}

protected:
  void zoomAndPanAnimStepSlot(int animationStep) override {
    if (widget)
      tlp::QtGlSceneZoomAndPanAnimator::zoomAndPanAnimStepSlot(animationStep);
  }

private:
  QPointer<tlp::GlMainWidget> widget;
};

// Shows an error box over parent; the box goes away with parent when that
// is deleted while the box is up.
void showCritical(QWidget *parent, const QString &title, const QString &text) {
  QPointer<QMessageBox> box(new QMessageBox(QMessageBox::Critical, title, text, QMessageBox::Ok, parent));
  box->exec();
  delete box.data();
}
} // namespace

void DocumentView::zoomOnScreenRegion(const tlp::BoundingBox &box, double velocity) {
  if (previewWidget == nullptr)
    return;
  GuardedZoomAndPanAnimator animator(previewWidget, box, velocity);
  animator.animateZoomAndPan();
}

QWidget *DocumentView::loadDetailDocument(tlp::node n) {
  QPointer<DocumentView> self(this);
  // Events are processed while the document opens (the progress dialog does
  // so itself when its comment changes), so the view may be closed at any
  // of those points: the dialog belongs to this call, not to the view's
  // widgets, and every such point is followed by a check of self.
  std::unique_ptr<tlp::SimplePluginProgressDialog> progress(new tlp::SimplePluginProgressDialog(nullptr));
  progress->setWindowTitle("Display Data");
  progress->setComment("Waiting for a loader...");
  if (!self)
    return nullptr;
  progress->show();
  LoaderWrapper wrapper;
  progress->setComment("Getting Data...");
  if (!self)
    return nullptr;

  auto finish = [&]() {
    progress.reset();
    if (self)
      openingDocument = false;
  };
  auto fail = [&](const QString &title, const QString &text) -> QWidget * {
    progress->hide();
    QWidget *parent = self ? previewWidget : nullptr;
    finish();
    showCritical(parent, title, text);
    return nullptr;
  };

  if (!internalLoad(n, &wrapper))
    return fail("Error When loading data!", "An error occured when getting loader.");
  // All events run meanwhile, so that the user can cancel.
  while (wrapper.loading && self && progress->state() == tlp::TLP_CONTINUE)
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
  if (!self) {
    wrapper.stop();
    return nullptr;
  }
  if (progress->state() != tlp::TLP_CONTINUE) {
    wrapper.stop();
    finish();
    return nullptr;
  }
  if (!wrapper.ok)
    return fail("Error When loading data!", "An error occured when retrieving data.");
  progress->setComment("Rendering Data...");
  if (!self)
    return nullptr;
  progress->setEnabled(false);
  DataWithMimeType data{QByteArray(), MIMEType()};
  QWidget *widget = wrapper.getData(data) ? rendererManager->getRender(data, wrapper.url) : nullptr;
  if (!self) {
    delete widget;
    return nullptr;
  }
  if (widget == nullptr)
    return fail("Error When rendering data!", "");
  progress->hide();
  return widget;
}

void DocumentView::showDetailWidget(tlp::node n, QWidget *widget) {
  inDetailMode = true;
  detailledNode = n;
  if (declaresUrlRequest(widget))
    connect(widget, SIGNAL(urlRequest(QString)), this, SLOT(treatUrl(QString)), Qt::QueuedConnection);
  containerLayout->removeWidget(noSourceLabel);
  noSourceLabel->hide();
  containerLayout->addWidget(goBackButton);
  goBackButton->show();
  containerLayout->addWidget(widget, 1);
  widget->show();
  detailWidget = widget;
  showContent(false);
}

void DocumentView::internalSwitchToDetailledMode(tlp::node n, bool animate) {
  // One document opens at a time; a second double click meanwhile is ignored.
  if (inDetailMode || openingDocument || previewWidget == nullptr)
    return;
  openingDocument = true;
  QPointer<DocumentView> self(this);
  // Null when the document could not be shown (told), the user cancelled,
  // or the view was closed: the opening is then over.
  QWidget *widget = loadDetailDocument(n);
  if (widget == nullptr)
    return;
  if (inDetailMode || currentGraph == nullptr || previewGraph == nullptr || !previewGraph->isElement(n)) {
    // Things changed while the document was read.
    delete widget;
    openingDocument = false;
    return;
  }
  disableInteractors(true);
  double velocity = 0;
  animationWanted(velocity);
  if (animate && previewLayout != nullptr && previewSizes != nullptr) {
    const tlp::Coord &position = previewLayout->getNodeValue(n);
    const tlp::Size &size = previewSizes->getNodeValue(n);
    tlp::BoundingBox box(position - size / 2.f, position + size / 2.f);
    zoomOnScreenRegion(box, velocity);
    if (!self) {
      delete widget;
      return;
    }
  }
  showDetailWidget(n, widget);
  openingDocument = false;
}

void DocumentView::internalSwitchToPreviewMode(bool animate) {
  if (!inDetailMode)
    return;
  if (declaresUrlRequest(detailWidget))
    disconnect(detailWidget, SIGNAL(urlRequest(QString)), this, SLOT(treatUrl(QString)));
  containerLayout->removeWidget(detailWidget);
  detailWidget->hide();
  containerLayout->removeWidget(goBackButton);
  goBackButton->hide();
  goBackButton->setParent(nullptr);
  containerLayout->addWidget(noSourceLabel);
  noSourceLabel->show();
  showContent(!sourceProperty.empty());
  // The widget may be the sender of the click that brought us here.
  detailWidget->deleteLater();
  detailWidget = nullptr;
  inDetailMode = false;
  detailledNode = tlp::node();
  double velocity = 0;
  animationWanted(velocity);
  if (animate && previewWidget != nullptr && previewGraph != nullptr && previewGraph->numberOfNodes() > 0) {
    tlp::BoundingBox box = tlp::computeBoundingBox(previewGraph, previewLayout, previewSizes,
                                                   previewWidget->getScene()->getGlGraphComposite()
                                                       ->getInputData()->getElementRotation());
    QPointer<DocumentView> self(this);
    zoomOnScreenRegion(box, velocity);
    if (!self)
      return;
  } else {
    centerPreview();
  }
  disableInteractors(false);
}

void DocumentView::treatUrl(QString url) {
  if (linkDelegationPolicy == DelegateLinks)
    emit linkClicked(url.toStdString());
}
