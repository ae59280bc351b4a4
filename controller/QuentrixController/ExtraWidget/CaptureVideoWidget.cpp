/*
 * Runs a recording panel on top of a MainWidgetSnapshotMaker, which holds the view, the frames and
 * the frame settings. One button drives startStop: the first press starts the capture, the next
 * one stops it, has the frames encoded and then takes over a view that arrived in between. The
 * recording flag is kept apart from the maker's own capturing state, because a capture can end by
 * itself while its frames still wait for the stop. Setters pass a value to the maker only when it
 * is acceptable and no capture runs, and initWidgetFrom copies the maker's state back into the
 * controls.
 */
#include "CaptureVideoWidget.h"

#include "MainWidgetSnapshotMaker.h"

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <tulip/GlMainWidget.h>

#include <iostream>

CaptureVideoWidget::CaptureVideoWidget(QWidget *parent)
    : QWidget(parent),
      snapshotMakerInstance(new MainWidgetSnapshotMaker(QDir::tempPath(), "Img", nullptr)),
      showWarning(true), recording(false), widgetPending(false) {
  // Creates the child widgets, so it has to come before the connections and before initWidgetFrom,
  // which both use them.
  setupUi(this);
  connect(selectFramesOutputRepertoryPushButton, &QPushButton::clicked, this,
          &CaptureVideoWidget::selectNewOutputDirectoryButtonPressed);
  connect(selectedFramesOutputRepertoryLineEdit, &QLineEdit::editingFinished, this,
          &CaptureVideoWidget::directoryEdited);
  connect(selectedFramesNamePrefix, &QLineEdit::editingFinished, this,
          &CaptureVideoWidget::prefixEdited);
  // The maker has no view yet, so this disables the start button until setNewGlMainWidget brings
  // one.
  initWidgetFrom(snapshotMakerInstance);
}

CaptureVideoWidget::~CaptureVideoWidget() {
  // The maker was created without a parent, so the panel has to delete it; its destructor also
  // removes frames not yet made into a video.
  delete snapshotMakerInstance;
}

// Only hides the settings: a directory, prefix or interval set earlier stays in force.
void CaptureVideoWidget::switchToSimpleModeActions() {
  outputFramesConfigurationWidget->hide();
}

void CaptureVideoWidget::switchToAdvancedModeActions() {
  outputFramesConfigurationWidget->show();
}

void CaptureVideoWidget::startStop() {
  // A recording whose view was closed has stopped by itself: this is still
  // its stop, so that its frames become a video.
  if (snapshotMakerInstance->isCapturing() || recording) {
    snapshotMakerInstance->stopCapture();
    // Has to be cleared before the pending view is taken below, since setNewGlMainWidget would
    // otherwise just park that view again.
    setRecording(false);
    generateVideo();

    // Comes after generateVideo because taking a view resets the maker and deletes its frames. The
    // separate flag is needed since the pending pointer may be null, either because null was
    // passed or because that view has been destroyed meanwhile.
    if (widgetPending) {
      widgetPending = false;
      setNewGlMainWidget(pendingWidget.data());
      pendingWidget.clear();
    } else if (!snapshotMakerInstance->glMainWidget()) {
      initWidgetFrom(snapshotMakerInstance);
    } else {
      outputFramesConfigurationWidget->setEnabled(true);
    }

    return;
  }

  // Without a view to record, the start fails at once (below).
  if (showWarning && snapshotMakerInstance->glMainWidget() != nullptr) {
    QMessageBox box(QMessageBox::Information, tr("Starting video capture"),
                    tr("Capturing video can decrease Tulip performance!"), QMessageBox::Ok, this);
    box.addButton(tr("Don't show again"), QMessageBox::RejectRole);
    box.exec();
    // Either answer lets the recording go on; the choice only decides whether the question comes
    // back at the next start.
    showWarning = box.clickedButton() == box.button(QMessageBox::Ok);
  }

  if (!snapshotMakerInstance->startCapture()) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " the capture did not start: "
              << snapshotMakerInstance->captureError().toLocal8Bit().constData() << std::endl;
    // Brings the controls back in line with the maker, which disables the start button when there
    // is no view.
    initWidgetFrom(snapshotMakerInstance);
    QMessageBox::critical(this, tr("Video capture failed"),
                          tr("The video capture could not start.\n%1")
                              .arg(snapshotMakerInstance->captureError()));
    return;
  }
  // Locks the frame settings while recording, in step with the setters, which refuse changes
  // during a capture.
  outputFramesConfigurationWidget->setEnabled(false);
  setRecording(true);
}

// The button text is set on each call, but the signal goes out only on a real change. The flag is
// updated first, so a slot that asks isRecording gets the new state.
void CaptureVideoWidget::setRecording(bool on) {
  startStopCapturePushButton->setText(on ? tr("Stop") : tr("Start"));
  if (recording == on)
    return;
  recording = on;
  emit recordingChanged(on);
}

void CaptureVideoWidget::directoryEdited() {
  setFramesOutputDirectory(selectedFramesOutputRepertoryLineEdit->text());
  // The setter refuses a bad directory silently, so the field is rewritten from the maker: after a
  // refusal the old path shows again.
  selectedFramesOutputRepertoryLineEdit->setText(snapshotMakerInstance->frameOutputRepertory());
}

void CaptureVideoWidget::prefixEdited() {
  setFramesNamePrefix(selectedFramesNamePrefix->text());
  selectedFramesNamePrefix->setText(snapshotMakerInstance->frameOutputNamePrefix());
}

void CaptureVideoWidget::generateVideo() {
  // Read before encoding, because a successful createVideo empties the frame list.
  const int frameCount = snapshotMakerInstance->frames().size();

  if (frameCount == 0)
    return;

  QString fileName = QFileDialog::getSaveFileName(this, tr("Select a file for saving the video"),
                                                  snapshotMakerInstance->frameOutputRepertory(),
                                                  tr("Video (*.mpeg *.mpg)"));

  // Cancelling keeps the frames in the maker until the next reset, for instance the one at the
  // next start.
  if (fileName.isEmpty())
    return;

  // A name without a suffix gets one: "film" becomes "film.mpeg", while "film.mpg" stays as it is.
  if (QFileInfo(fileName).suffix().isEmpty())
    fileName += ".mpeg";

  QDialog *progressDialog = new QDialog(this);
  progressDialog->setWindowTitle(tr("Video generation progression"));
  QVBoxLayout *layout = new QVBoxLayout(progressDialog);
  QProgressBar *progressBar = new QProgressBar(progressDialog);
  progressBar->setRange(0, frameCount);
  layout->addWidget(progressBar);
  // The signal carries the frames done and the total; the slot takes just the first, which fits
  // the range set above.
  connect(snapshotMakerInstance, SIGNAL(videoCreationProgress(int, int)), progressBar,
          SLOT(setValue(int)));
  // open returns at once, unlike exec, so the encoding can run in this method while the dialog is
  // up.
  progressDialog->open();
  bool written = snapshotMakerInstance->createVideo(fileName);
  // Deletes the progress bar too, as a child of the dialog, and with it the connection from the
  // maker.
  delete progressDialog;

  if (!written) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " no video written to "
              << QFile::encodeName(fileName).constData() << std::endl;
    QMessageBox::critical(this, tr("Video generation failed"),
                          tr("The video could not be written to %1.\nThe recorded frames are "
                             "kept until the next recording.")
                              .arg(QDir::toNativeSeparators(fileName)));
  }
}

// A running capture keeps its view and the new one is ignored; otherwise the maker drops its old
// frames and takes the new view, which may be null.
void CaptureVideoWidget::setNewGlMainWidget(tlp::GlMainWidget *widget) {
  if (snapshotMakerInstance->isCapturing())
    return;

  if (recording) {
    // The recorded view is gone but its recording waits for its stop:
    // taking the new view now would delete the frames.
    pendingWidget = widget;
    widgetPending = true;
    return;
  }

  snapshotMakerInstance->setGlMainWidgetToCapture(widget);
  initWidgetFrom(snapshotMakerInstance);
}

void CaptureVideoWidget::setFramesOutputDirectory(QString directory) {
  if (snapshotMakerInstance->isCapturing())
    return;

  QFileInfo info(directory);

  if (info.exists() && info.isDir()) {
    snapshotMakerInstance->setFrameOutputRepertory(directory);
    selectedFramesOutputRepertoryLineEdit->setText(directory);
  }
}

void CaptureVideoWidget::setFramesNamePrefix(QString name) {
  // The prefix starts file names inside the recording's own folder, and the
  // time stamp follows it: a path or a dot in it would break out of both.
  static const QRegularExpression allowed("^[A-Za-z0-9_-]*$");
  // An empty prefix passes, "shot_1" too, but "v1.2" does not: a frame named v1.2120.png has the
  // base name "v1", so its stamp could not be read back.
  if (snapshotMakerInstance->isCapturing() || !allowed.match(name).hasMatch())
    return;

  snapshotMakerInstance->setFrameOutputNamePrefix(name);
  selectedFramesNamePrefix->setText(name);
}

void CaptureVideoWidget::setTimestampBetweenEachFrames(int timeStamp) {
  // Zero and negative values are ignored; cast to unsigned, a negative one would turn into a huge
  // interval.
  if (timeStamp > 0)
    snapshotMakerInstance->forceFrameInterval(static_cast<unsigned int>(timeStamp));
}

void CaptureVideoWidget::forceTimeStampBetweenEachFrames(bool force) {
  // Switching on takes the interval from the spin box at once; switching off returns to stamps
  // from the measured time.
  if (force)
    snapshotMakerInstance->forceFrameInterval(
        static_cast<unsigned int>(intervalBetweenEachFramesSpinBox->value()));
  else
    snapshotMakerInstance->resetFrameInterval();
}

void CaptureVideoWidget::newGlMainWidgetSelectionButtonClicked(int) {}

void CaptureVideoWidget::selectNewOutputDirectoryButtonPressed() {
  QString directory = QFileDialog::getExistingDirectory(
      this, tr("Select output directory for frames"), snapshotMakerInstance->frameOutputRepertory(),
      QFileDialog::ShowDirsOnly);

  if (!directory.isEmpty())
    setFramesOutputDirectory(directory);
}

// Works in one direction, from the maker to the controls. Without a view it disables them, clears
// the prefix field and leaves the other fields alone.
void CaptureVideoWidget::initWidgetFrom(MainWidgetSnapshotMaker *maker) {
  const bool hasWidget = maker->glMainWidget() != nullptr;
  outputFramesConfigurationWidget->setEnabled(hasWidget);
  startStopCapturePushButton->setEnabled(hasWidget);

  if (!hasWidget) {
    selectedFramesNamePrefix->clear();
    return;
  }

  selectedFramesOutputRepertoryLineEdit->setText(maker->frameOutputRepertory());
  selectedFramesNamePrefix->setText(maker->frameOutputNamePrefix());
  // Keeps the box from reporting the loaded state as if the user had changed it; the block lasts
  // to the end of the method.
  QSignalBlocker groupBoxBlocker(frameTimeStampManagementGroupBox);

  if (maker->hasForcedFrameInterval()) {
    frameTimeStampManagementGroupBox->setChecked(true);
    QSignalBlocker spinBoxBlocker(intervalBetweenEachFramesSpinBox);
    intervalBetweenEachFramesSpinBox->setValue(static_cast<int>(maker->frameInterval()));
  } else {
    frameTimeStampManagementGroupBox->setChecked(false);
  }
}

// The panel's meta-object lives with the panel, so that users of the frame
// grabber alone do not need the controller module.
#include "moc_CaptureVideoWidget.cpp"
