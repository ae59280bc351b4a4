#ifndef VIEWSELECTIONWIZARDPAGE_H
#define VIEWSELECTIONWIZARDPAGE_H

#include <string>
#include <vector>

#include <QWizardPage>

class QAbstractButton;
class QButtonGroup;
class QLabel;

// The start page of a view-creation wizard: one radio button per view
// plug-in name, the first one selected.
class ViewSelectionWizardPage : public QWizardPage {
  Q_OBJECT

public:
  ViewSelectionWizardPage(const std::vector<std::string> &viewNames, QWidget *parent = nullptr);

  // The selected button's text; "" when none is selected.
  std::string selectedViewName() const;

  QButtonGroup *getButtonGroup() const {
    return buttonGroup;
  }
  QLabel *getFirstLabel() const {
    return firstLabel;
  }
  QLabel *getSecondLabel() const {
    return secondLabel;
  }

signals:
  void viewSelectionChange(std::string viewName);

public slots:
  void selectedViewChanged(QAbstractButton *button);

protected:
  void fillViewButtonWidget(QWidget *buttonWidget, const std::vector<std::string> &viewNames,
                            QButtonGroup *group);
  // Room for a description of the chosen view; none is shown.
  void displayInformationForView(const std::string &viewName);

private:
  QLabel *firstLabel;
  QLabel *secondLabel;
  QButtonGroup *buttonGroup;
};

#endif
