#ifndef VV_QTPROGRESS_H
#define VV_QTPROGRESS_H

#include <QDialog>
#include <QElapsedTimer>

#include <tulip/PluginProgress.h>

#include <string>

class QLabel;
class QProgressBar;
class QPushButton;

namespace tlp {

class View;

// A progress dialog for long work run on the GUI thread: a comment, a bar
// (step of total), and the buttons "Cancel" (undo and give up) and "Stop"
// (keep what is done and end).  progress() processes pending events, at most
// once per update interval, so that the interface stays alive and the
// buttons answer; the caller reads the answer from progress()'s result or
// state().  The dialog shows itself on the first progress or comment.
class QtProgress : public QDialog, public PluginProgress {
  Q_OBJECT

public:
  // `text` is the dialog's title; `view`, when given, is redrawn at each
  // processed step while preview is on.
  QtProgress(QWidget *parent, std::string text, View *view = nullptr, int updateInterval = 200);
  ~QtProgress() override;

  ProgressState progress(int step, int max_step) override;
  void cancel() override;
  void stop() override;
  bool isPreviewMode() const override;
  void setPreviewMode(bool drawPreview) override;
  void showPreview(bool showPreview) override;
  void showStops(bool show) override;
  ProgressState state() const override;
  std::string getError() override;
  void setError(const std::string &error) override;
  void setComment(const std::string &comment) override;
  void setTitle(const std::string &title) override;

  QPushButton *cancelButton() const {
    return cancelBtn;
  }
  QPushButton *stopButton() const {
    return stopBtn;
  }
  QProgressBar *progressBar() const {
    return bar;
  }
  QLabel *commentLabel() const {
    return comment;
  }

  // Closing the dialog (Escape, the window's close button) gives up: cancel.
  void reject() override;

  // The dialog shows, and the events wait for it, only once the work has
  // lasted ms milliseconds since the dialog was made: a short one (opening
  // a project of a few megabytes) runs without flashing a window, the user
  // waiting no longer than it lasts.  0 (the default): at the first report.
  void showAfter(int ms) {
    showDelay = ms;
  }

protected:
  void closeEvent(QCloseEvent *event) override;

private:
  void processEvents(bool force);

  QLabel *comment;
  QProgressBar *bar;
  QPushButton *cancelBtn;
  QPushButton *stopBtn;
  View *view;
  int updateInterval;
  QElapsedTimer lastUpdate;
  QElapsedTimer made;
  int showDelay = 0;
  bool previewMode;
  ProgressState currentState;
  std::string error;
};

} // namespace tlp

#endif
