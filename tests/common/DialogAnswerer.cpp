/*
 * Answers the dialogs that a test opens, and turns one that is unexpected, missing or left open
 * into a test failure instead of a hang. An event filter on the application sees dialogs as they
 * show and offers them to the live answerers, which try their standing rules and then the front of
 * their queue of expected ones. The matching answer runs from a zero timer, once control is back
 * in an event loop. A ticker closes tracked dialogs that outstay their limit, drops expectations
 * that are late, and stops when nothing is left to wait for.
 */
#include "DialogAnswerer.h"

#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>

namespace vvtest {

namespace {

std::string demangled(const char *name) {
  int status = 0;
  char *readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  // Falls back to the raw name when demangling fails. The readable name is allocated with malloc,
  // hence the free() once it is copied.
  std::string result = status == 0 && readable != nullptr ? readable : name;
  std::free(readable);
  return result;
}

// Copied into each tracked dialog as it shows, so a later change does not affect the dialogs
// already open.
int unansweredLimit = DialogAnswerer::defaultLimitMs;

// Null while no test runs; callers then have no test to report a failure against.
const ::testing::TestInfo *currentTest() {
  return ::testing::UnitTest::GetInstance()->current_test_info();
}

// Closes the dialog from its own event loop: a dialog rejected while it is
// being shown by exec() would hide before its loop runs, and the loop would
// then wait for ever.
void rejectLater(QDialog *dialog) {
  QPointer<QDialog> guarded(dialog);
  QTimer::singleShot(0, dialog, [guarded]() {
    if (guarded && guarded->isVisible())
      guarded->reject();
  });
}

} // namespace

// The one watcher of every dialog shown: hands each to the live answerers
// (the last made first) and keeps an eye on the modal ones left open.
class DialogWatch : public QObject {
public:
  // The application owns the watch, and the QPointer turns null when it is deleted, so a later
  // application gets a new one. Without an application this returns null, which callers must
  // check.
  static DialogWatch *instance() {
    static QPointer<DialogWatch> watch;
    if (watch.isNull() && qApp != nullptr) {
      watch = new DialogWatch();
      watch->setParent(qApp);
      qApp->installEventFilter(watch);
    }
    return watch.data();
  }

  long long now() const {
    return clock.elapsed();
  }
  void add(DialogAnswerer *answerer) {
    answerers.push_back(answerer);
  }
  void remove(DialogAnswerer *answerer) {
    answerers.erase(std::remove(answerers.begin(), answerers.end(), answerer), answerers.end());
  }
  // Runs tick at a pace fit for the shortest limit in force.
  void keepTicking(int limitMs) {
    // A tenth of the limit, kept within 10 to 250 ms: a limit of 1000 gives 100, one of 60000
    // gives 250. A running ticker is only ever made faster here, so a long limit cannot delay the
    // check of a short one.
    const int interval = std::max(10, std::min(250, limitMs / 10));
    if (!ticker.isActive() || ticker.interval() > interval)
      ticker.start(interval);
  }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    // Spontaneous show events come from the window system, such as a window being restored, and do
    // not mean that the program opened a dialog.
    if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType()) {
      QWidget *widget = static_cast<QWidget *>(watched);
      if (widget->isWindow())
        if (QDialog *dialog = qobject_cast<QDialog *>(widget))
          shown(dialog);
    }
    return false;
  }

private:
  DialogWatch() {
    clock.start();
    connect(&ticker, &QTimer::timeout, this, [this]() { tick(); });
  }

  struct Open {
    QPointer<QDialog> dialog;
    // Described when tracking starts, for the failure message.
    std::string what;
    long long since;
    int limit;
    bool answered;
    // The test during which tracking began; tick() silently forgets the dialog once another test,
    // or none, is running.
    const ::testing::TestInfo *test;
  };

  // Modeless dialogs are ignored unless they show progress. A progress dialog is offered to the
  // answerers too, but is left alone when none takes it.
  void shown(QDialog *dialog) {
    const bool progress = DialogAnswerer::showsProgress(dialog);
    if (!dialog->isModal() && !progress)
      return;
    for (auto it = answerers.rbegin(); it != answerers.rend(); ++it) {
      DialogAnswerer::Rule rule;
      if ((*it)->take(dialog, rule)) {
        answerLater(dialog, *it, rule);
        return;
      }
    }
    if (progress || currentTest() == nullptr)
      return;
    if (answerers.empty()) {
      // A test that answers this dialog its own way: closed only when it
      // stays open too long.
      track(dialog, unansweredLimit, false);
      return;
    }
    std::string expecting;
    const std::string next = answerers.back()->pendingList();
    if (!next.empty())
      expecting = " while expecting " + next;
    ADD_FAILURE() << "Unexpected dialog " << DialogAnswerer::describe(dialog) << expecting
                  << ": it was closed";
    rejectLater(dialog);
  }

  void answerLater(QDialog *dialog, DialogAnswerer *answerer, const DialogAnswerer::Rule &rule) {
    QPointer<QDialog> guarded(dialog);
    // The answerer may be destroyed before the timer fires. Its destructor clears this shared
    // flag, which the callback tests before it touches the answerer.
    std::shared_ptr<bool> alive = answerer->alive;
    const int limit = answerer->limit;
    const std::function<void(QDialog *)> answer = rule.answer;
    QTimer::singleShot(0, dialog, [this, guarded, alive, answerer, limit, answer]() {
      if (!*alive)
        return;
      answerer->inFlight = std::max(0, answerer->inFlight - 1);
      if (!guarded)
        return;
      ++answerer->answers;
      // The answer may delete the dialog or end the answerer's life, so what follows uses only the
      // guarded pointer and the copied limit.
      answer(guarded.data());
      // An answer need not close the dialog, for instance when its input is refused; it then gets
      // one more limit to close.
      if (guarded && guarded->isVisible() && guarded->isModal())
        track(guarded.data(), limit, true);
    });
  }

  void track(QDialog *dialog, int limit, bool answered) {
    open.push_back({dialog, DialogAnswerer::describe(dialog), now(), limit, answered, currentTest()});
    keepTicking(limit);
  }

  void tick() {
    const ::testing::TestInfo *test = currentTest();
    std::vector<Open> still;
    for (Open &item : open) {
      if (item.dialog.isNull() || !item.dialog->isVisible() || item.test != test)
        continue;
      if (now() - item.since <= item.limit) {
        still.push_back(item);
        continue;
      }
      ADD_FAILURE() << "Dialog " << item.what << " still open " << item.limit << " ms "
                    << (item.answered ? "after its answer" : "after it showed, and nobody answered it")
                    << ": it was closed";
      item.dialog->reject();
    }
    open.swap(still);
    // An answerer may go while it is told it is late (its test ending).
    const std::vector<DialogAnswerer *> live = answerers;
    bool waiting = false;
    for (DialogAnswerer *answerer : live)
      if (std::find(answerers.begin(), answerers.end(), answerer) != answerers.end()) {
        answerer->checkLate();
        // Asked after checkLate(), which may just have emptied the queue.
        waiting = waiting || !answerer->expected.empty();
      }
    if (open.empty() && !waiting)
      ticker.stop();
  }

  std::vector<DialogAnswerer *> answerers;
  std::vector<Open> open;
  QElapsedTimer clock;
  QTimer ticker;
};

void watchDialogs() {
  DialogWatch::instance();
}

// Returns the former limit so that the caller can put it back.
int setUnansweredLimit(int limitMs) {
  const int previous = unansweredLimit;
  unansweredLimit = limitMs;
  return previous;
}

DialogAnswerer::DialogAnswerer(int limitMs) : limit(limitMs), alive(std::make_shared<bool>(true)) {
  if (DialogWatch *watch = DialogWatch::instance())
    watch->add(this);
}

DialogAnswerer::~DialogAnswerer() {
  *alive = false;
  // Looked up again because the application, and the watch with it, may already be gone.
  if (DialogWatch *watch = DialogWatch::instance())
    watch->remove(this);
  // A test that stopped on an assertion never reached its dialogs.
  if (!expected.empty() && currentTest() != nullptr && !::testing::Test::HasFatalFailure())
    ADD_FAILURE() << "Expected " << pendingList() << ", which never showed";
}

// A dialog that was matched but whose answer has not run yet still counts, so zero means that no
// answer is outstanding.
int DialogAnswerer::pending() const {
  return int(expected.size()) + inFlight;
}

int DialogAnswerer::answered() const {
  return answers;
}

bool DialogAnswerer::waitUntilAnswered() {
  // Only misses that happen during this wait make it fail, not earlier ones.
  const int missedBefore = missed;
  // The answerer itself gives up on a late dialog after its limit.
  waitFor([this, missedBefore]() { return pending() == 0 || missed != missedBefore; }, limit * 2);
  return pending() == 0 && missed == missedBefore;
}

void DialogAnswerer::addExpected(Rule rule) {
  expected.push_back(std::move(rule));
  // Only the front of the queue is timed. A rule added behind others starts its limit when take()
  // brings it to the front.
  if (expected.size() == 1)
    becameNext();
}

bool DialogAnswerer::take(QDialog *dialog, Rule &taken) {
  // Standing rules come first and are not used up, so they can answer any number of dialogs.
  for (const Rule &rule : standing)
    if (rule.matches(dialog)) {
      taken = rule;
      return true;
    }
  // Expected dialogs must come in order: with A then B queued, B showing first is not taken.
  if (expected.empty() || !expected.front().matches(dialog))
    return false;
  taken = expected.front();
  expected.pop_front();
  ++inFlight;
  if (!expected.empty())
    becameNext();
  return true;
}

void DialogAnswerer::becameNext() {
  if (DialogWatch *watch = DialogWatch::instance()) {
    nextSince = watch->now();
    watch->keepTicking(limit);
  }
}

void DialogAnswerer::checkLate() {
  DialogWatch *watch = DialogWatch::instance();
  if (expected.empty() || watch == nullptr || watch->now() - nextSince <= limit)
    return;
  const std::string late = pendingList();
  // The whole queue is given up, since later rules could only match after the front one: three
  // queued rules raise missed by 3. waitUntilAnswered() notices the change and stops waiting.
  missed += int(expected.size());
  expected.clear();
  // Whatever modal dialog is up instead (one shown before the answerer
  // came, say) would keep the test waiting.
  std::string closed;
  for (QWidget *widget : QApplication::topLevelWidgets()) {
    QDialog *dialog = qobject_cast<QDialog *>(widget);
    if (dialog == nullptr || !dialog->isVisible() || !dialog->isModal() ||
        DialogAnswerer::showsProgress(dialog))
      continue;
    // Described before it is rejected, as closing may delete it.
    closed += (closed.empty() ? "" : ", ") + describe(dialog);
    dialog->reject();
  }
  if (currentTest() != nullptr)
    ADD_FAILURE() << "Expected " << late << ", which did not show within " << limit << " ms"
                  << (closed.empty() ? std::string() : "; closed the open " + closed);
}

std::string DialogAnswerer::pendingList() const {
  std::string list;
  for (const Rule &rule : expected)
    list += (list.empty() ? "" : ", then ") + rule.what;
  return list;
}

// Recognises Qt's progress dialog, Tulip's progress interface, or a progress bar that is a direct
// child; a bar nested deeper does not count.
bool DialogAnswerer::showsProgress(QDialog *dialog) {
  return qobject_cast<QProgressDialog *>(dialog) != nullptr ||
         dynamic_cast<tlp::PluginProgress *>(dialog) != nullptr ||
         dialog->findChild<QProgressBar *>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
}

std::string DialogAnswerer::describe(const QDialog *dialog) {
  // typeid on the object names its actual class, not just QDialog.
  std::string text = demangled(typeid(*dialog).name()) + " \"" +
                     dialog->windowTitle().toStdString() + "\"";
  if (const QMessageBox *box = qobject_cast<const QMessageBox *>(dialog))
    text += " saying \"" + box->text().toStdString() + "\"";
  return text;
}

std::string DialogAnswerer::describeExpected(const std::type_info &type, const QString &title) {
  std::string text = "a " + demangled(type.name());
  if (!title.isNull())
    text += " \"" + title.toStdString() + "\"";
  return text;
}

std::function<void(QDialog *)> acceptDialog() {
  return [](QDialog *dialog) { dialog->accept(); };
}

std::function<void(QDialog *)> rejectDialog() {
  return [](QDialog *dialog) { dialog->reject(); };
}

// The text must equal the button's own exactly, including any '&' that marks a shortcut.
std::function<void(QDialog *)> clickButton(const QString &text) {
  return [text](QDialog *dialog) {
    for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
      if (button->text() == text) {
        button->click();
        // Leaves at once, because the click may have destroyed the dialog and its buttons.
        return;
      }
    ADD_FAILURE() << DialogAnswerer::describe(dialog) << " has no button \"" << text.toStdString()
                  << "\"";
    dialog->reject();
  };
}

std::function<void(QDialog *)> typeText(const QString &text, bool accept) {
  return [text, accept](QDialog *dialog) {
    QLineEdit *edit = dialog->findChild<QLineEdit *>();
    if (edit == nullptr) {
      ADD_FAILURE() << DialogAnswerer::describe(dialog) << " has no line edit";
      // Rejected even though the test has failed, so that a caller blocked in exec() gets control
      // back.
      dialog->reject();
      return;
    }
    edit->setText(text);
    if (accept)
      dialog->accept();
    else
      dialog->reject();
  };
}

} // namespace vvtest
