// The tests' dialog answerer on Qt's own dialogs run with exec(): expected
// dialogs answered in order, late and unexpected ones failing the test by
// name without anything waiting for ever, nested dialogs, standing answers,
// nested answerers and the dialogs that need no answer.
#include "DialogAnswerer.h"
#include "TestSupport.h"

#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>

using vvtest::DialogAnswerer;

namespace {

// A short limit, so that the failures come quickly.
const int shortLimitMs = 300;

// A file the file dialog can choose.
QString existingFile() {
  static const QString path = [] {
    const QString chosen = QDir(vvtest::tempDir()).filePath("chosen.txt");
    QFile file(chosen);
    file.open(QIODevice::WriteOnly);
    return chosen;
  }();
  return path;
}

// One of Qt's dialogs, run modally, and how it is answered.
struct DialogCase {
  const char *name;
  std::function<void(DialogAnswerer &)> expect;
  std::function<QString()> run;
  QString result;
};

std::vector<DialogCase> dialogCases() {
  return {
      {"message box",
       [](DialogAnswerer &answers) {
         answers.expect<QMessageBox>(vvtest::clickButton("&No"), "Question");
       },
       [] {
         return QMessageBox::question(nullptr, "Question", "Go on?") == QMessageBox::No ? "no"
                                                                                        : "yes";
       },
       "no"},
      {"input dialog",
       [](DialogAnswerer &answers) { answers.expect<QInputDialog>(vvtest::typeText("Glycolysis")); },
       [] { return QInputDialog::getText(nullptr, "Name", "Pathway name:"); }, "Glycolysis"},
      {"colour dialog",
       [](DialogAnswerer &answers) {
         answers.expect<QColorDialog>([](QColorDialog *dialog) {
           dialog->setCurrentColor(QColor(1, 2, 3));
           dialog->accept();
         });
       },
       [] { return QColorDialog::getColor(Qt::white, nullptr, "Colour").name(); }, "#010203"},
      {"file dialog",
       [](DialogAnswerer &answers) {
         answers.expect<QFileDialog>(
             [](QFileDialog *dialog) {
               dialog->selectFile(existingFile());
               static_cast<QDialog *>(dialog)->accept(); // QFileDialog::accept
             },
             "Open a file");
       },
       [] {
         return QFileDialog::getOpenFileName(nullptr, "Open a file",
                                             QFileInfo(existingFile()).path());
       },
       existingFile()},
  };
}

// A dialog that asks a question from its "Ask" button.
struct AskingDialog {
  QDialog outer;
  QMessageBox::StandardButton told = QMessageBox::NoButton;
  AskingDialog() {
    outer.setWindowTitle("Outer");
    auto *ask = new QPushButton("Ask", &outer);
    (new QVBoxLayout(&outer))->addWidget(ask);
    QObject::connect(ask, &QPushButton::clicked, [this]() {
      told = QMessageBox::question(&outer, "Inner", "Sure?");
    });
  }
};

} // namespace

TEST(DialogAnswerer, ExpectedDialogsAreAnsweredOneAfterTheOther) {
  for (const DialogCase &c : dialogCases()) {
    SCOPED_TRACE(c.name);
    DialogAnswerer answers;
    c.expect(answers);
    EXPECT_EQ(answers.pending(), 1);
    EXPECT_EQ(c.run().toStdString(), c.result.toStdString());
    EXPECT_EQ(answers.pending(), 0);
    EXPECT_EQ(answers.answered(), 1);
  }

  // Expected together, they are answered in the order they were expected.
  DialogAnswerer answers;
  for (const DialogCase &c : dialogCases())
    c.expect(answers);
  for (const DialogCase &c : dialogCases())
    EXPECT_EQ(c.run().toStdString(), c.result.toStdString()) << c.name;
  EXPECT_EQ(answers.answered(), int(dialogCases().size()));
  EXPECT_TRUE(answers.waitUntilAnswered());
}

TEST(DialogAnswerer, AnExpectedDialogThatDoesNotShowFailsTheTestAndNothingWaits) {
  // Never shown while the answerer lived.
  EXPECT_NONFATAL_FAILURE(
      {
        DialogAnswerer answers;
        answers.expect<QFileDialog>(vvtest::rejectDialog(), "Open a file");
      },
      "Expected a QFileDialog \"Open a file\", which never showed");

  // Waited for in vain; when it comes at last, nobody expects it any more.
  {
    DialogAnswerer answers(shortLimitMs);
    answers.expect<QColorDialog>(vvtest::acceptDialog());
    answers.expect<QMessageBox>(vvtest::acceptDialog());
    EXPECT_NONFATAL_FAILURE(
        EXPECT_FALSE(answers.waitUntilAnswered()),
        "Expected a QColorDialog, then a QMessageBox, which did not show within 300 ms");
    EXPECT_EQ(answers.pending(), 0);
    QColor late;
    EXPECT_NONFATAL_FAILURE(late = QColorDialog::getColor(Qt::red, nullptr, "Late"),
                            "Unexpected dialog QColorDialog \"Late\": it was closed");
    EXPECT_FALSE(late.isValid());
  }

  // A modal dialog already up when the answerer came shows no more, so the
  // answerer does not see it; it is closed when the expected dialog is late.
  QDialog up;
  up.setWindowTitle("Already up");
  up.setModal(true);
  up.show();
  int result = -1;
  EXPECT_NONFATAL_FAILURE(
      {
        DialogAnswerer answers(shortLimitMs);
        answers.expect<QFileDialog>(vvtest::rejectDialog());
        result = up.exec();
      },
      "which did not show within 300 ms; closed the open QDialog \"Already up\"");
  EXPECT_EQ(result, QDialog::Rejected);
}

TEST(DialogAnswerer, AnUnexpectedDialogIsClosedAndFailsTheTestWithItsName) {
  // Each case expects a dialog of class D titled "Expected" (none when
  // expect is false); a message box comes first.
  struct Case {
    const char *name;
    bool expect;
    QString title;
    const char *failure;
  } cases[] = {
      {"nothing expected", false, "Surprise",
       "Unexpected dialog QMessageBox \"Surprise\" saying \"Nobody expects this\": it was closed"},
      {"a dialog of another title", true, "Surprise",
       "Unexpected dialog QMessageBox \"Surprise\" saying \"Nobody expects this\" while expecting "
       "a QColorDialog \"Expected\""},
      {"a dialog of another class", true, "Expected",
       "Unexpected dialog QMessageBox \"Expected\" saying \"Nobody expects this\" while "
       "expecting a QColorDialog \"Expected\""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    DialogAnswerer answers;
    if (c.expect)
      answers.expect<QColorDialog>(vvtest::acceptDialog(), "Expected");
    QMessageBox::StandardButton told = QMessageBox::Ok;
    EXPECT_NONFATAL_FAILURE(told = QMessageBox::warning(nullptr, c.title, "Nobody expects this",
                                                        QMessageBox::Ok | QMessageBox::Cancel),
                            c.failure);
    EXPECT_NE(told, QMessageBox::Ok);
    // What was expected still is, and is answered when it comes.
    EXPECT_EQ(answers.pending(), c.expect ? 1 : 0);
    if (c.expect)
      EXPECT_TRUE(QColorDialog::getColor(Qt::red, nullptr, "Expected").isValid());
    EXPECT_EQ(answers.pending(), 0);
  }
}

TEST(DialogAnswerer, ADialogOpenedFromADialogIsAnsweredInsideIt) {
  {
    AskingDialog asking;
    std::vector<std::string> order;
    DialogAnswerer answers;
    answers.expect<QDialog>(
        [&](QDialog *dialog) {
          order.push_back("outer");
          dialog->findChild<QPushButton *>()->click();
          order.push_back("outer again");
          dialog->accept();
        },
        "Outer");
    answers.expect<QMessageBox>(
        [&](QMessageBox *box) {
          order.push_back("inner");
          box->button(QMessageBox::Yes)->click();
        },
        "Inner");
    EXPECT_EQ(asking.outer.exec(), QDialog::Accepted);
    EXPECT_EQ(asking.told, QMessageBox::Yes);
    EXPECT_EQ(order, (std::vector<std::string>{"outer", "inner", "outer again"}));
  }

  // Unexpected inside an answered dialog: closed, and the answer goes on.
  AskingDialog asking;
  DialogAnswerer answers;
  answers.expect<QDialog>(
      [](QDialog *dialog) {
        dialog->findChild<QPushButton *>()->click();
        dialog->accept();
      },
      "Outer");
  int result = -1;
  EXPECT_NONFATAL_FAILURE(result = asking.outer.exec(),
                          "Unexpected dialog QMessageBox \"Inner\" saying \"Sure?\"");
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_NE(asking.told, QMessageBox::Yes);
}

TEST(DialogAnswerer, ADialogItsAnswerLeavesOpenIsClosedAfterTheLimit) {
  DialogAnswerer answers(shortLimitMs);
  bool asked = false;
  answers.expect<QDialog>([&asked](QDialog *) { asked = true; });
  QDialog dialog;
  dialog.setWindowTitle("Left open");
  int result = -1;
  EXPECT_NONFATAL_FAILURE(result = dialog.exec(),
                          "Dialog QDialog \"Left open\" still open 300 ms after its answer");
  EXPECT_TRUE(asked);
  EXPECT_EQ(result, QDialog::Rejected);
}

TEST(DialogAnswerer, StandingAnswersTakeEveryDialogOfTheirKindAndAnswerersNest) {
  DialogAnswerer outer;
  QStringList told;
  outer.always<QMessageBox>([&told](QMessageBox *box) {
    told << box->windowTitle();
    box->accept();
  });
  outer.expect<QInputDialog>(vvtest::typeText("named"));
  // Standing answers come first: the message boxes do not take the place of
  // the expected dialog.
  QMessageBox::information(nullptr, "first", "");
  {
    DialogAnswerer inner;
    inner.expect<QColorDialog>(vvtest::rejectDialog());
    // The inner answerer is asked first; what it is not for goes outside.
    EXPECT_FALSE(QColorDialog::getColor(Qt::red, nullptr, "Colour").isValid());
    QMessageBox::information(nullptr, "second", "");
    EXPECT_EQ(QInputDialog::getText(nullptr, "Name", "Name:"), "named");
  }
  QMessageBox::information(nullptr, "third", "");
  EXPECT_EQ(told, QStringList({"first", "second", "third"}));
  EXPECT_EQ(outer.answered(), 4);
  EXPECT_EQ(outer.pending(), 0);
}

TEST(DialogAnswerer, ProgressAndModelessDialogsAreAnsweredOnlyWhenExpectedByTheirClass) {
  DialogAnswerer answers;
  answers.expect<QDialog>(vvtest::acceptDialog(), "Modal");
  // Neither takes the place of the modal dialog expected, nor fails the test.
  QProgressDialog progress("Working", "Cancel", 0, 10);
  progress.setWindowTitle("Modal");
  progress.setWindowModality(Qt::ApplicationModal);
  progress.setMinimumDuration(0);
  for (int i = 0; i <= 10; ++i)
    progress.setValue(i);
  // A dialog made of a progress bar, up while some work runs.
  QDialog working;
  working.setWindowTitle("Modal");
  (new QVBoxLayout(&working))->addWidget(new QProgressBar(&working));
  working.open();
  EXPECT_TRUE(working.isVisible());
  working.hide();
  QDialog modeless;
  modeless.setWindowTitle("Modal");
  modeless.show();
  EXPECT_TRUE(vvtest::waitFor([&modeless] { return modeless.isVisible(); }));
  modeless.hide();
  EXPECT_EQ(answers.answered(), 0);
  QDialog modal;
  modal.setWindowTitle("Modal");
  EXPECT_EQ(modal.exec(), QDialog::Accepted);

  // A progress dialog expected by its class is answered.
  answers.expect<QProgressDialog>([](QProgressDialog *dialog) { dialog->cancel(); });
  QProgressDialog cancelled("Working", "Cancel", 0, 10);
  cancelled.setMinimumDuration(0);
  cancelled.setValue(1);
  EXPECT_TRUE(vvtest::waitFor([&cancelled] { return cancelled.wasCanceled(); }));
  EXPECT_EQ(answers.answered(), 2);
}

TEST(DialogAnswerer, WithoutAnAnswererAModalDialogLeftOpenIsClosedAfterTheLimit) {
  const int previous = vvtest::setUnansweredLimit(shortLimitMs);
  QDialog dialog;
  dialog.setWindowTitle("Nobody there");
  int result = -1;
  EXPECT_NONFATAL_FAILURE(
      result = dialog.exec(),
      "Dialog QDialog \"Nobody there\" still open 300 ms after it showed, and nobody answered it");
  vvtest::setUnansweredLimit(previous);
  EXPECT_EQ(result, QDialog::Rejected);
}
