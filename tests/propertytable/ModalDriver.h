#ifndef PROPERTYTABLE_MODALDRIVER_H
#define PROPERTYTABLE_MODALDRIVER_H

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

// Answers the next modal dialog from inside its own event loop, so that code
// that runs dialogs with exec() can be tested without a human.  Whatever
// happens, a dialog still open after the time-out is rejected, so a test
// never hangs.
class ModalDriver {
public:
  // Calls answer with the next modal dialog of class D (then answer must
  // accept or reject it).
  template <typename D>
  static void onNext(std::function<void(D *)> answer, int timeoutMs = 5000) {
    onNextImpl(
        [answer](QWidget *w) {
          D *d = qobject_cast<D *>(w);
          if (!d)
            return false;
          answer(d);
          return true;
        },
        timeoutMs);
  }

  // Number of dialogs rejected because nobody answered them in time.
  static int timedOut();

private:
  static void onNextImpl(std::function<bool(QWidget *)> handler, int timeoutMs);
};

#endif
