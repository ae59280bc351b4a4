// The progress dialog and the parameter dialog.
#include "ParameterDialog.h"
#include "QtProgress.h"

#include "DialogAnswerer.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <tulip/BooleanProperty.h>
#include <tulip/DoubleProperty.h>
#include <tulip/Graph.h>
#include <tulip/StringCollection.h>

#include <gtest/gtest.h>

#include <memory>

using namespace tlp;

// Both buttons get a fresh dialog each, because a press stays in the object: state() still reports
// it after the loop has ended. The last dialog covers the two paths without a button, the error
// text and reject().
TEST(QtProgress, ReportsCancelAndStopToTheCaller) {
  struct Case {
    const char *button;
    ProgressState expected;
  };
  for (Case c : {Case{"cancel", TLP_CANCEL}, Case{"stop", TLP_STOP}}) {
    QtProgress progress(nullptr, "Loading SBML File : model.xml");
    EXPECT_EQ(progress.windowTitle(), "Loading SBML File : model.xml");
    // One report is enough to make a directly constructed dialog visible here. The bar takes the
    // step and the maximum as given, 1 of 10, with no scaling to percent.
    EXPECT_EQ(progress.progress(1, 10), TLP_CONTINUE);
    EXPECT_TRUE(progress.isVisible());
    EXPECT_EQ(progress.progressBar()->value(), 1);
    EXPECT_EQ(progress.progressBar()->maximum(), 10);
    progress.setComment("Reading compounds");
    EXPECT_EQ(progress.commentLabel()->text(), "Reading compounds");
    // The user presses the button while the work runs: the press reaches the
    // dialog through the events the progress calls process.
    QTimer::singleShot(0, c.button == std::string("cancel") ? progress.cancelButton()
                                                            : progress.stopButton(),
                       SLOT(click()));
    // The zero timer fires only once events are processed, so a single call might return before
    // the click. The lambda therefore reports the same step again and again until the returned
    // state changes or the limit of 3000 runs out.
    ProgressState state = TLP_CONTINUE;
    ASSERT_TRUE(vvtest::waitFor([&]() {
      state = progress.progress(2, 10);
      return state != TLP_CONTINUE;
    }, 3000));
    // The state must arrive both as the return value of progress(), which a running algorithm
    // looks at, and in state(), which can be asked later.
    EXPECT_EQ(state, c.expected) << c.button;
    EXPECT_EQ(progress.state(), c.expected) << c.button;
  }
  QtProgress progress(nullptr, "x");
  progress.setError("failed");
  EXPECT_EQ(progress.getError(), "failed");
  progress.reject(); // closing the dialog gives up
  EXPECT_EQ(progress.state(), TLP_CANCEL);
}

namespace {
// One parameter for each kind of editor the dialog has to build. The tests look the editors up by
// these names, and the defaults are texts that have to be parsed into the declared type.
ParameterDescriptionList everyType() {
  ParameterDescriptionList list;
  list.add<bool>("3D layout", "help", "true");
  list.add<int>("TimeLimit", "", "30");
  list.add<unsigned int>("count", "", "4");
  list.add<double>("edge length", "", "2.5");
  list.add<std::string>("host", "", "localhost");
  // This is declared as a plain string just like "host", so the type gives the dialog no hint that
  // the text has to be masked.
  list.add<std::string>("password", "", "");
  // A string as well, but its editor is a compound widget: the test reaches the text through a
  // QLineEdit child instead of casting the editor itself.
  list.add<std::string>("file::filename", "", "");
  list.add<Color>("reactionColor", "", "(255,0,0,255)");
  list.add<Size>("node size", "", "(1,2,3)");
  // The semicolons separate the choices, so index 0 is "up", 1 is "down" and 2 is "left".
  list.add<StringCollection>("orientation", "", "up;down;left");
  list.add<DoubleProperty *>("metric", "", "viewMetric");
  list.add<BooleanProperty *>("selection", "", "viewSelection", false);
  // An output parameter is not the user's to fill in: the test expects neither an editor for it
  // nor an entry in the resulting DataSet.
  list.add<std::string>("result", "", "", false, OUT_PARAM);
  return list;
}
} // namespace

// Values come from three layers, each overriding the one before: the declared default, the DataSet
// passed in, and the user's edit. "reactionColor" stops at the first layer, "password" at the
// second, and "host" goes through all three, from localhost to db.example.org to 127.0.0.1.
TEST(ParameterDialog, BuildsADataSetWithEveryParameterType) {
  std::unique_ptr<Graph> graph(newGraph());
  // Two double properties are needed so that the "metric" box has another entry to switch to.
  graph->getLocalProperty<DoubleProperty>("viewMetric");
  graph->getLocalProperty<DoubleProperty>("flux");
  graph->getLocalProperty<BooleanProperty>("viewSelection");
  ParameterDescriptionList list = everyType();
  DataSet in;
  in.set("host", std::string("db.example.org"));
  in.set("password", std::string("s3cret"));
  in.set("TimeLimit", std::string("not an int")); // wrong type: the default is used
  in.set("unrelated", 7);                          // kept as it is

  ParameterDialog dialog(list, &in, "KEGG QuerrierDatabase Parameters", graph.get());
  EXPECT_EQ(dialog.windowTitle(), "KEGG QuerrierDatabase Parameters");
  // A null editor is how the dialog says that it shows nothing for a parameter.
  EXPECT_EQ(dialog.editor("result"), nullptr);

  // The password is masked, the other texts are not.
  auto *password = qobject_cast<QLineEdit *>(dialog.editor("password"));
  // ASSERT rather than EXPECT, because the next lines dereference the pointer. The cast gives null
  // both for a missing editor and for one of another class.
  ASSERT_NE(password, nullptr);
  EXPECT_EQ(password->echoMode(), QLineEdit::Password);
  EXPECT_EQ(password->text(), "s3cret");
  auto *host = qobject_cast<QLineEdit *>(dialog.editor("host"));
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->echoMode(), QLineEdit::Normal);
  EXPECT_EQ(qobject_cast<QSpinBox *>(dialog.editor("TimeLimit"))->value(), 30);

  // The user edits some of them.
  qobject_cast<QCheckBox *>(dialog.editor("3D layout"))->setChecked(false);
  qobject_cast<QSpinBox *>(dialog.editor("count"))->setValue(9);
  qobject_cast<QDoubleSpinBox *>(dialog.editor("edge length"))->setValue(4.25);
  host->setText("127.0.0.1");
  dialog.editor("file::filename")->findChild<QLineEdit *>()->setText("/data/model.xml");
  qobject_cast<QComboBox *>(dialog.editor("orientation"))->setCurrentIndex(2);
  auto *metric = qobject_cast<QComboBox *>(dialog.editor("metric"));
  ASSERT_NE(metric, nullptr);
  EXPECT_EQ(metric->currentText(), "viewMetric");
  // The entry is found by its text, so the test does not depend on the order in which the dialog
  // lists the properties.
  metric->setCurrentIndex(metric->findText("flux"));

  DataSet out = dialog.dataSet();
  // The start values differ from the expected ones, such as true where false must come back, so a
  // get() that leaves its argument untouched cannot pass unnoticed.
  bool threeD = true;
  int timeLimit = 0;
  unsigned count = 0;
  double length = 0;
  std::string text, pass, file;
  Color color;
  Size size;
  StringCollection orientation;
  DoubleProperty *metricProperty = nullptr;
  BooleanProperty *selection = nullptr;
  int unrelated = 0;
  EXPECT_TRUE(out.get("3D layout", threeD));
  EXPECT_FALSE(threeD);
  // The input held a string under this name. Checking the stored type shows that the entry was
  // replaced by a real int and not merely passed through.
  EXPECT_EQ(out.getTypeName("TimeLimit"), typeid(int).name());
  EXPECT_TRUE(out.get("TimeLimit", timeLimit));
  EXPECT_EQ(timeLimit, 30);
  EXPECT_TRUE(out.get("count", count));
  EXPECT_EQ(count, 9u);
  EXPECT_TRUE(out.get("edge length", length));
  EXPECT_DOUBLE_EQ(length, 4.25);
  EXPECT_TRUE(out.get("host", text));
  EXPECT_EQ(text, "127.0.0.1");
  EXPECT_TRUE(out.get("password", pass));
  EXPECT_EQ(pass, "s3cret");
  EXPECT_TRUE(out.get("file::filename", file));
  EXPECT_EQ(file, "/data/model.xml");
  // Neither the input nor the user touched this one or "node size", so both show that the default
  // texts are parsed.
  EXPECT_TRUE(out.get("reactionColor", color));
  EXPECT_EQ(color, Color(255, 0, 0, 255));
  EXPECT_TRUE(out.get("node size", size));
  EXPECT_EQ(size, Size(1, 2, 3));
  EXPECT_TRUE(out.get("orientation", orientation));
  EXPECT_EQ(orientation.getCurrentString(), "left");
  EXPECT_TRUE(out.get("metric", metricProperty));
  // Pointers are compared: the DataSet has to hold the graph's own property object, not its name
  // or a copy.
  EXPECT_EQ(metricProperty, graph->getProperty<DoubleProperty>("flux"));
  EXPECT_TRUE(out.get("selection", selection));
  EXPECT_EQ(selection, graph->getProperty<BooleanProperty>("viewSelection"));
  EXPECT_TRUE(out.get("unrelated", unrelated));
  EXPECT_EQ(unrelated, 7);
  EXPECT_FALSE(out.exists("result"));
}

// The exec hook stands in for the user: it edits the dialog and returns the result code, so
// nothing blocks. It is tried with both result codes before the real dialog runs.
TEST(ParameterDialog, OpenDataSetDialogWritesOnlyWhenAccepted) {
  ParameterDescriptionList list;
  list.add<std::string>("user", "", "");
  DataSet in;
  in.set("user", std::string("alice"));

  // setExecHook() hands back the hook that was in place, which is kept so that it can be put back
  // further down.
  auto previous = ParameterDialog::setExecHook([](ParameterDialog &dialog) {
    qobject_cast<QLineEdit *>(dialog.editor("user"))->setText("bob");
    return int(QDialog::Rejected);
  });
  DataSet out;
  // Three different texts tell the sources apart: "unchanged" was there before, "alice" comes from
  // the input and "bob" is typed by the hook.
  out.set("user", std::string("unchanged"));
  // The descriptions go into the third argument here and into the second in the calls below, the
  // other one being null, so both places are exercised.
  EXPECT_FALSE(openDataSetDialog(out, nullptr, &list, &in, "Parameters"));
  std::string user;
  out.get("user", user);
  EXPECT_EQ(user, "unchanged");

  ParameterDialog::setExecHook([](ParameterDialog &dialog) {
    qobject_cast<QLineEdit *>(dialog.editor("user"))->setText("bob");
    return int(QDialog::Accepted);
  });
  EXPECT_TRUE(openDataSetDialog(out, &list, nullptr, &in, "Parameters"));
  out.get("user", user);
  EXPECT_EQ(user, "bob");

  // Without a hook the real, modal dialog runs, answered as it shows.
  ParameterDialog::setExecHook(previous);
  // The answerer has to be set up before the call, because a modal dialog returns only once it has
  // been answered.
  vvtest::DialogAnswerer dialogs;
  dialogs.expect<ParameterDialog>(vvtest::acceptDialog());
  EXPECT_TRUE(openDataSetDialog(out, &list, nullptr, &in, "Parameters"));
  out.get("user", user);
  // Nobody edits the field this time, so accepting writes the input's "alice" over the "bob" left
  // by the previous call.
  EXPECT_EQ(user, "alice");
}
