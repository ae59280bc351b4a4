#ifndef VV_VIEWWINDOW_H
#define VV_VIEWWINDOW_H

#include <QMdiSubWindow>

class QTabWidget;

namespace tlp {
class View;
}

namespace vvplatform {

// The workspace window of one view.  Tells its manager, before anything is
// destroyed, that it is closing, so that the view goes before its widget.
//
// The window also holds the view's configuration widgets while no panel
// shows them: each is a page of a hidden tab widget of the window, so that
// it always has a parent and a grandparent, as in Tulip's own workspace
// (Tulip's spreadsheet view sizes its properties editor's grandparent on
// every resize of its graphics view).  A panel takes a widget by adding it
// to a tab widget of its own and gives it back with holdConfigurationWidget.
// Widgets still held when the window goes are deleted with it.
class ViewWindow : public QMdiSubWindow {
  Q_OBJECT

public:
  explicit ViewWindow(QWidget *parent = nullptr);

  // The window of the view, or null when the view is not shown in one.
  static ViewWindow *ofView(tlp::View *view);

  // Takes the widget back into the window's holder (hidden).
  void holdConfigurationWidget(QWidget *widget);
  // Takes every configuration widget of the view back (from a panel too).
  void holdConfigurationWidgets(tlp::View *view);
  QTabWidget *configurationHolder() const {
    return holder;
  }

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
  QTabWidget *holder;
};

} // namespace vvplatform

#endif
