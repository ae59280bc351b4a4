#ifndef VV_CONTROLLER_SCENARIO_H
#define VV_CONTROLLER_SCENARIO_H

// What the controller's scenario tests share: a fixture that records the
// messages the controller shows, and the answers of the dialogs a scenario
// opens in turn.
#include "ControllerTestSupport.h"
#include "DialogAnswerer.h"

#include <QDialog>
#include <QLineEdit>
#include <QString>

#include <gtest/gtest.h>

#include <vector>

namespace vvtest {

class ControllerScenario : public ::testing::Test {
protected:
  RecordedMessages messages;
};

// What the dialogs answered through it showed: the text of the first one's
// line edit and how many showed.
struct DialogAnswer {
  QString proposed;
  int shown = 0;
  DialogAnswerer dialogs;
};

// Answers the next dialogs in turn, accepting or rejecting each as `answers`
// says; records the text of the first dialog's line edit.
inline void answerModalDialogs(DialogAnswer *answer, const std::vector<bool> &answers) {
  for (bool accept : answers)
    answer->dialogs.expect<QDialog>([answer, accept](QDialog *dialog) {
      if (answer->shown == 0)
        if (QLineEdit *edit = dialog->findChild<QLineEdit *>())
          answer->proposed = edit->text();
      ++answer->shown;
      if (accept)
        dialog->accept();
      else
        dialog->reject();
    });
}

} // namespace vvtest

#endif
