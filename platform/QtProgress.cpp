/*
 * Reports long work from inside that work: progress and setComment update the widgets, then
 * processEvents shows the dialog when due and lets Qt deliver clicks. Buttons and closing only set
 * currentState, which the work has to read and obey. They are noticed only while events are
 * processed, so work that rarely reports answers slowly.
 */
#include "QtProgress.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <tulip/View.h>

namespace tlp {

QtProgress::QtProgress(QWidget *parent, std::string text, View *view, int updateInterval)
    : QDialog(parent), comment(new QLabel(this)), bar(new QProgressBar(this)),
      cancelBtn(new QPushButton(tr("Cancel"), this)), stopBtn(new QPushButton(tr("Stop"), this)),
      view(view), updateInterval(updateInterval), previewMode(false), currentState(TLP_CONTINUE) {
  setWindowTitle(QString::fromStdString(text));
  setModal(true);
  comment->setWordWrap(true);
  // An empty range makes the bar a busy indicator until a total is known.
  bar->setRange(0, 0);
  auto *buttons = new QHBoxLayout();
  buttons->addStretch();
  buttons->addWidget(stopBtn);
  buttons->addWidget(cancelBtn);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(comment);
  layout->addWidget(bar);
  layout->addLayout(buttons);
  resize(400, sizeHint().height());
  connect(cancelBtn, &QPushButton::clicked, this, [this]() { cancel(); });
  connect(stopBtn, &QPushButton::clicked, this, [this]() { stop(); });
  made.start();
}

QtProgress::~QtProgress() {}

void QtProgress::processEvents(bool force) {
  if (!isVisible()) {
    // No event is processed before the dialog shows: the work it reports
    // on is modal.
    if (showDelay > 0 && made.elapsed() < showDelay)
      return;
    show();
  }
  // The first call passes because lastUpdate is not yet valid. With an interval of 200, a report
  // 150 ms after the last update ends here.
  if (!force && lastUpdate.isValid() && lastUpdate.elapsed() < updateInterval)
    return;
  lastUpdate.start();
  if (view && previewMode)
    view->draw();
  QCoreApplication::processEvents();
}

ProgressState QtProgress::progress(int step, int max_step) {
  // Steps are clamped, so 12 of 10 shows as 10.
  if (max_step > 0) {
    bar->setRange(0, max_step);
    bar->setValue(std::min(std::max(step, 0), max_step));
  } else {
    bar->setRange(0, 0);
  }
  processEvents(false);
  // Read after the events, so a click just delivered is already in the result.
  return currentState;
}

// Nothing sets the state back to TLP_CONTINUE.
void QtProgress::cancel() {
  currentState = TLP_CANCEL;
}

void QtProgress::stop() {
  currentState = TLP_STOP;
}

bool QtProgress::isPreviewMode() const {
  return previewMode;
}

void QtProgress::setPreviewMode(bool drawPreview) {
  previewMode = drawPreview;
}

void QtProgress::showPreview(bool) {}

void QtProgress::showStops(bool show) {
  stopBtn->setVisible(show);
}

ProgressState QtProgress::state() const {
  return currentState;
}

std::string QtProgress::getError() {
  return error;
}

void QtProgress::setError(const std::string &text) {
  error = text;
}

void QtProgress::setComment(const std::string &text) {
  comment->setText(QString::fromStdString(text));
  processEvents(false);
}

void QtProgress::setTitle(const std::string &title) {
  setWindowTitle(QString::fromStdString(title));
}

void QtProgress::closeEvent(QCloseEvent *event) {
  // Closing the dialog while the work runs means giving up.
  cancel();
  // Ignoring the event keeps the dialog open until the work ends.
  event->ignore();
}

// QDialog::reject is not called, as it would hide the dialog.
void QtProgress::reject() {
  cancel();
}

} // namespace tlp
