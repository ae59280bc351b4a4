#ifndef VV_VIEWWINDOW_H
#define VV_VIEWWINDOW_H

#include <QMdiSubWindow>

namespace vvplatform {

// The workspace window of one view.  Tells its manager, before anything is
// destroyed, that it is closing, so that the view goes before its widget.
class ViewWindow : public QMdiSubWindow {
  Q_OBJECT

public:
  explicit ViewWindow(QWidget *parent = nullptr);

  // True once the window has started closing (it is then no longer listed).
  bool isClosing() const {
    return closing;
  }
  void setClosing() {
    closing = true;
  }

signals:
  void aboutToClose(QWidget *widget);

protected:
  void closeEvent(QCloseEvent *event) override;

private:
  bool closing;
};

} // namespace vvplatform

#endif
