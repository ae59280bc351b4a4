// The view-creation wizard framework: the view choice page, the single
// configuration page that follows the chosen view, the navigation lock.
#include "PluginWizardPage.h"
#include "TulipPluginWizard.h"
#include "ViewSelectionWizardPage.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

// A configuration page that remembers the name it was built for, so a test can tell which request
// produced the wizard's current page. The name also goes into the result data set under "view",
// which lets a test follow it through the wizard's own getDataSet.
class NamedPage : public PluginWizardPage {
public:
  NamedPage(TulipPluginWizard *wizard, const std::string &name)
      : PluginWizardPage(wizard), viewName(name) {}
  tlp::Graph *getResultGraph() const override {
    return nullptr;
  }
  tlp::DataSet getResultDataSet() const override {
    tlp::DataSet ds;
    ds.set("view", viewName);
    return ds;
  }
  std::string viewName;
};

// Logs each requested view name before building its page. Repeats are kept, so the log shows both
// the order and the number of page builds.
class RecordingWizard : public TulipPluginWizard {
public:
  std::vector<std::string> asked;
  PluginWizardPage *generateConfigurationPagesForView(const std::string &name) override {
    asked.push_back(name);
    return new NamedPage(this, name);
  }
  using TulipPluginWizard::clearAllPages;
};

const std::vector<std::string> threeViews = {"Table view", "Histogram view",
                                             "Parallel Coordinates view"};

std::string configuredView(const TulipPluginWizard &wizard) {
  auto *page = dynamic_cast<NamedPage *>(wizard.getConfigurationPage());
  return page ? page->viewName : std::string("<none>");
}

// Needs the exact button text and returns null when none matches. The callers click the result
// directly, so they must pass a name from threeViews.
QAbstractButton *buttonNamed(ViewSelectionWizardPage *page, const QString &text) {
  for (QAbstractButton *b : page->getButtonGroup()->buttons())
    if (b->text() == text)
      return b;
  return nullptr;
}

// Objects released with deleteLater die only when their DeferredDelete event is delivered. No
// event loop runs in these tests, so the events are sent here, for all receivers, before a test
// checks that a page is gone.
void flushDeletions() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST(WizardFramework, SelectionPageListsTheViewsAndBuildsThePageOfTheFirst) {
  RecordingWizard wizard;
  ViewSelectionWizardPage *selection = wizard.addViewSelectionPage(threeViews);
  QList<QAbstractButton *> buttons = selection->getButtonGroup()->buttons();
  // Fatal on mismatch, because the loop below indexes buttons 0 to 2.
  ASSERT_EQ(3, buttons.size());
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(QString::fromStdString(threeViews[i]), buttons[i]->text());
  EXPECT_TRUE(buttons[0]->isChecked());
  EXPECT_EQ("Table view", selection->selectedViewName());
  // One selection page plus one configuration page.
  EXPECT_EQ(2, wizard.pageIds().size());
  EXPECT_EQ(selection, wizard.page(wizard.startId()));
  EXPECT_EQ("Table view", configuredView(wizard));
  EXPECT_EQ("Table view", wizard.getViewName());
  std::string fromResults;
  wizard.getDataSet().get("view", fromResults);
  EXPECT_EQ("Table view", fromResults);
  EXPECT_EQ("Choose the kind of view you want to use", selection->title());
}

TEST(WizardFramework, EachClickReplacesTheConfigurationPageAndGoesBackToTheStart) {
  RecordingWizard wizard;
  ViewSelectionWizardPage *selection = wizard.addViewSelectionPage(threeViews);
  // QPointer becomes null when its object is destroyed, so the later check proves deletion and not
  // merely removal from the wizard.
  QPointer<PluginWizardPage> first = wizard.getConfigurationPage();

  buttonNamed(selection, "Histogram view")->click();
  flushDeletions();
  EXPECT_TRUE(first.isNull());
  EXPECT_EQ(2, wizard.pageIds().size());
  EXPECT_EQ("Histogram view", configuredView(wizard));
  EXPECT_EQ("Histogram view", wizard.getViewName());
  // The test never shows the wizard, and a QWizard that was not started has currentId -1, so
  // equality here means that it was started again.
  EXPECT_EQ(wizard.startId(), wizard.currentId());

  // The selected button again: a fresh page for the same view.
  QPointer<PluginWizardPage> second = wizard.getConfigurationPage();
  buttonNamed(selection, "Histogram view")->click();
  flushDeletions();
  EXPECT_TRUE(second.isNull());
  ASSERT_NE(nullptr, wizard.getConfigurationPage());
  EXPECT_EQ("Histogram view", configuredView(wizard));
  EXPECT_EQ(2, wizard.pageIds().size());
  // One request comes from adding the selection page and one from each of the two clicks, which
  // makes three even though the last name repeats.
  EXPECT_EQ((std::vector<std::string>{"Table view", "Histogram view", "Histogram view"}),
            wizard.asked);
  // The description labels stay empty whatever is chosen.
  EXPECT_TRUE(selection->getFirstLabel()->text().isEmpty());
  EXPECT_TRUE(selection->getSecondLabel()->text().isEmpty());
}

TEST(WizardFramework, WithoutViewChoiceOnlyTheLastConfigurationPageStays) {
  RecordingWizard wizard;
  wizard.setConfigurationPage(new NamedPage(&wizard, "first"));
  auto *second = new NamedPage(&wizard, "second");
  wizard.setConfigurationPage(second);
  flushDeletions();
  ASSERT_EQ(1, wizard.pageIds().size());
  EXPECT_EQ(second, wizard.page(wizard.pageIds().first()));
  EXPECT_EQ(second, wizard.getConfigurationPage());
  // The name comes from the view choice, so without a selection page it is empty even though a
  // configuration page is set.
  EXPECT_EQ("", wizard.getViewName());
}

TEST(WizardFramework, AnEmptyViewListGivesNoButtonAndAnEmptyName) {
  RecordingWizard wizard;
  ViewSelectionWizardPage *selection = wizard.addViewSelectionPage({});
  EXPECT_TRUE(selection->getButtonGroup()->buttons().isEmpty());
  EXPECT_EQ("", selection->selectedViewName());
  // An empty list still causes one page request, with an empty name, so
  // generateConfigurationPagesForView must accept a name that matches no view.
  EXPECT_EQ(std::vector<std::string>{""}, wizard.asked);
}

TEST(WizardFramework, NavigationLockCoversBackNextCancelAndFinishOnly) {
  RecordingWizard wizard;
  wizard.addViewSelectionPage(threeViews);
  const QWizard::WizardButton locked[] = {QWizard::BackButton, QWizard::NextButton,
                                          QWizard::CancelButton, QWizard::FinishButton};
  // Enabled explicitly so that its state after the lock shows that the lock left it alone.
  wizard.button(QWizard::HelpButton)->setEnabled(true);
  wizard.lockNavigationButton();
  for (QWizard::WizardButton which : locked)
    EXPECT_FALSE(wizard.button(which)->isEnabled()) << which;
  EXPECT_TRUE(wizard.button(QWizard::HelpButton)->isEnabled());
  wizard.unlockNavigationButton();
  // Unlocking enables all four, including Back, although the wizard has not moved past its first
  // page.
  for (QWizard::WizardButton which : locked)
    EXPECT_TRUE(wizard.button(which)->isEnabled()) << which;
}
