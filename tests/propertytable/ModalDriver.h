#ifndef PROPERTYTABLE_MODALDRIVER_H
#define PROPERTYTABLE_MODALDRIVER_H

#include <QApplication>
#include <QDialog>
#include <functional>

// Answers the next modal dialog from inside its own event loop, so that code
// that runs dialogs with exec() can be tested without a human.  A dialog
// nobody answers within the time-out is rejected, so a test never hangs.
class ModalDriver {
public:
  // Calls answer with the next modal dialog of class D (whose title is
  // title, when one is given); answer must accept or reject it.  The
  // time-out is generous: under the sanitizers a dialog, and what runs before
  // it, can take several seconds.
  template <typename D>
  static void onNext(std::function<void(D *)> answer, const QString &title = QString(),
                     int timeoutMs = 30000) {
    onNextImpl(
        [title](QWidget *w) {
          return qobject_cast<D *>(w) && (title.isNull() || w->windowTitle() == title);
        },
        [answer](QWidget *w) { answer(qobject_cast<D *>(w)); }, timeoutMs);
  }

  // Number of dialogs rejected because nobody answered them in time.
  static int timedOut();

private:
  static void onNextImpl(std::function<bool(QWidget *)> matches,
                         std::function<void(QWidget *)> answer, int timeoutMs);
};

#endif
