#ifndef VV_DIALOG_ANSWERER_H
#define VV_DIALOG_ANSWERER_H

#include <QDialog>
#include <QProgressDialog>
#include <QString>

#include <tulip/PluginProgress.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

// Plays the user for the dialogs the code under test opens, so that code
// that runs a dialog with exec() can be tested without a human and no test
// can hang on a dialog.
//
// The answerer sees every dialog (a top-level QDialog) as it is shown: it
// watches the show events of the whole application.  Modal dialogs are the
// ones to answer; dialogs that show progress (which close by themselves) are
// answered only by answers for their own class; other modeless dialogs are
// let be.  While the answerer lives:
// - a dialog one of its standing answers (always) is for gets that answer;
// - otherwise the next expected dialog (expect), when it is that one, gets
//   its answer; the expected dialogs come in the order they were expected;
// - any other modal dialog fails the test with a message naming it and is
//   closed (rejected).
// Each answer is called from inside the dialog's own event loop, once the
// dialog is up, and must close the dialog.  Failures are the test's:
// - an expected dialog that did not show within the limit (from the time it
//   became the next one) fails the test, and the modal dialogs open at that
//   time are closed;
// - a dialog still open the limit after its answer fails the test and is
//   closed; one whose answer failed the test is closed at once;
// - expected dialogs that never showed while the answerer lived fail the
//   test when it goes (unless the test already stopped on an assertion).
//
// Answerers nest: the one made last is asked first; a dialog none of them
// is for counts as unexpected.  While no answerer lives, a modal dialog that
// stays open past the default limit is closed and fails the test.
namespace vvtest {

class DialogAnswerer {
public:
  // Generous: under the sanitizers, a dialog and what runs before it can
  // take several seconds.
  static const int defaultLimitMs = 60000;

  explicit DialogAnswerer(int limitMs = defaultLimitMs);
  ~DialogAnswerer();
  DialogAnswerer(const DialogAnswerer &) = delete;
  DialogAnswerer &operator=(const DialogAnswerer &) = delete;

  // The next dialog is of class D (and has that window title, when one is
  // given): answer is called with it.
  template <typename D>
  DialogAnswerer &expect(std::function<void(D *)> answer, const QString &title = QString()) {
    addExpected(rule<D>(std::move(answer), title));
    return *this;
  }

  // Every dialog of class D (with that title, when one is given) that shows
  // while the answerer lives is answered so, any number of times, none
  // included.
  template <typename D>
  DialogAnswerer &always(std::function<void(D *)> answer, const QString &title = QString()) {
    standing.push_back(rule<D>(std::move(answer), title));
    return *this;
  }

  // Expected dialogs that have not shown yet.
  int pending() const;
  // Dialogs answered so far (expected ones and standing answers alike).
  int answered() const;
  // Processes events until every expected dialog showed and its answer ran;
  // false once the limit passed first (the test has failed then).
  bool waitUntilAnswered();

  int limitMs() const {
    return limit;
  }

  // How a failure names a dialog: its class, its title and, for a message
  // box, its text.
  static std::string describe(const QDialog *dialog);
  // Whether the dialog tells the progress of some work: a progress dialog
  // of Qt or Tulip, or a dialog made of a progress bar.
  static bool showsProgress(QDialog *dialog);

  struct Rule {
    std::string what;
    std::function<bool(QDialog *)> matches;
    std::function<void(QDialog *)> answer;
  };

private:
  friend class DialogWatch;

  template <typename D>
  static Rule rule(std::function<void(D *)> answer, const QString &title) {
    static_assert(std::is_base_of<QDialog, D>::value, "dialogs are QDialogs");
    const bool forProgress = std::is_base_of<QProgressDialog, D>::value ||
                             std::is_base_of<tlp::PluginProgress, D>::value;
    Rule r;
    r.what = describeExpected(typeid(D), title);
    r.matches = [title, forProgress](QDialog *dialog) {
      return dynamic_cast<D *>(dialog) != nullptr && (forProgress || !showsProgress(dialog)) &&
             (title.isNull() || dialog->windowTitle() == title);
    };
    r.answer = [answer](QDialog *dialog) { answer(dynamic_cast<D *>(dialog)); };
    return r;
  }
  static std::string describeExpected(const std::type_info &type, const QString &title);

  void addExpected(Rule rule);
  // The rule for a dialog just shown (taken off the expected ones when it is
  // the next of them); false when the answerer is not for that dialog.
  bool take(QDialog *dialog, Rule &taken);
  void becameNext();
  // Fails the test, and closes the open modal dialogs, when the next
  // expected dialog is late.
  void checkLate();
  std::string pendingList() const;

  int limit;
  std::vector<Rule> standing;
  std::deque<Rule> expected;
  long long nextSince = 0; // when the next expected dialog became the next one (ms)
  int inFlight = 0;        // expected dialogs shown whose answer has not run yet
  int answers = 0;
  int missed = 0;          // expected dialogs given up as late
  std::shared_ptr<bool> alive;
};

// Starts watching the dialogs of the application (the test main does so
// once its QApplication is made).
void watchDialogs();
// How long a modal dialog may stay open while no answerer lives
// (DialogAnswerer::defaultLimitMs unless set); gives the previous value.
int setUnansweredLimit(int limitMs);

// Answers the common dialogs.
std::function<void(QDialog *)> acceptDialog();
std::function<void(QDialog *)> rejectDialog();
// Clicks the dialog's button of that text (a message box's included); the
// dialog is rejected, and the test fails, when it has no such button.
std::function<void(QDialog *)> clickButton(const QString &text);
// Puts the text in the dialog's first line edit, then accepts the dialog (or
// rejects it); the dialog is rejected, and the test fails, when it has no
// line edit.
std::function<void(QDialog *)> typeText(const QString &text, bool accept = true);

} // namespace vvtest

#endif
