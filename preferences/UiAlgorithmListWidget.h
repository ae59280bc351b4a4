/*
 * Builds the page by hand in the shape of a form generated by uic: public widget pointers,
 * setupUi() to create and connect them, and retranslateUi() to set their texts. setupUi() stacks
 * the combo box, eight group boxes made by makeKind() and a row of buttons in one column, and runs
 * once before any of the pointers is used. The order of the kinds is shared by the combo box texts
 * and by the page's algorithmTypeChanged(), so a change in one place has to be made in the other.
 */
#ifndef UIALGORITHMLISTWIDGET_H
#define UIALGORITHMLISTWIDGET_H

#include <QCoreApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWidget>

#include <tulip/StringsListSelectionWidget.h>

/**
 * The form of the algorithm list editor: a combo box of the eight algorithm
 * kinds, one group box per kind holding a two-list selector, and the buttons
 * "Set as default" and "Restore default".
 *
 * Written as code rather than through uic: the preferences dialog's public
 * header inherits the forms, and the modules that include it must not depend
 * on this module's generated files.
 */
class Ui_AlgorithmListWidget {
public:
  // The pointers are unset until setupUi() runs. The objects belong to the page through Qt parents
  // and layouts, so nothing here deletes them.
  QVBoxLayout *verticalLayout;
  QComboBox *comboBox;
  QGroupBox *booleanGroupBox;
  QVBoxLayout *verticalLayout_2;
  tlp::StringsListSelectionWidget *booleanListWidget;
  QGroupBox *colorGroupBox;
  QVBoxLayout *verticalLayout_3;
  tlp::StringsListSelectionWidget *colorListWidget;
  QGroupBox *doubleGroupBox;
  QVBoxLayout *verticalLayout_4;
  // The capital D here and the spelling of layouListWidget below are the names
  // AlgorithmListWidget.cpp uses; a rename has to cover both places and the object names given in
  // setupUi().
  tlp::StringsListSelectionWidget *DoubleListWidget;
  QGroupBox *integerGroupBox;
  QVBoxLayout *verticalLayout_5;
  tlp::StringsListSelectionWidget *integerListWidget;
  QGroupBox *layoutGroupBox;
  QVBoxLayout *verticalLayout_6;
  tlp::StringsListSelectionWidget *layouListWidget;
  QGroupBox *sizeGroupBox;
  QVBoxLayout *verticalLayout_7;
  tlp::StringsListSelectionWidget *sizeListWidget;
  QGroupBox *stringGroupBox;
  QVBoxLayout *verticalLayout_8;
  tlp::StringsListSelectionWidget *stringListWidget;
  QGroupBox *generalGroupBox;
  QVBoxLayout *verticalLayout_9;
  tlp::StringsListSelectionWidget *generalListWidget;
  QHBoxLayout *horizontalLayout;
  QPushButton *setAsDefaultPushButton;
  QPushButton *restoreDefaultPushButton;
  QSpacerItem *horizontalSpacer;

  // The page has to be of a class with the slots algorithmTypeChanged(),
  // setCurrentPluginsAsDefault() and restoreDefaultPlugins(), although the parameter type does not
  // demand it.
  void setupUi(QWidget *AlgorithmListWidget) {
    // A name the caller has already given to the page is kept.
    if (AlgorithmListWidget->objectName().isEmpty())
      AlgorithmListWidget->setObjectName(QString::fromUtf8("AlgorithmListWidget"));
    AlgorithmListWidget->resize(594, 680);
    verticalLayout = new QVBoxLayout(AlgorithmListWidget);
    verticalLayout->setSpacing(0);
    verticalLayout->setObjectName(QString::fromUtf8("verticalLayout"));
    verticalLayout->setContentsMargins(0, 10, 0, 10);
    comboBox = new QComboBox(AlgorithmListWidget);
    // The entries are added without text because retranslateUi() sets it by index, and
    // setItemText() changes only entries that exist.
    for (int i = 0; i < 8; ++i)
      comboBox->addItem(QString());
    comboBox->setObjectName(QString::fromUtf8("comboBox"));
    verticalLayout->addWidget(comboBox);

    // The order of these calls is the order of the boxes in the column. All eight are created
    // visible; the page hides all but one afterwards, so they take turns in the same place.
    makeKind(AlgorithmListWidget, booleanGroupBox, verticalLayout_2, booleanListWidget, "booleanGroupBox",
             "verticalLayout_2", "booleanListWidget");
    makeKind(AlgorithmListWidget, colorGroupBox, verticalLayout_3, colorListWidget, "colorGroupBox",
             "verticalLayout_3", "colorListWidget");
    makeKind(AlgorithmListWidget, doubleGroupBox, verticalLayout_4, DoubleListWidget, "doubleGroupBox",
             "verticalLayout_4", "DoubleListWidget");
    makeKind(AlgorithmListWidget, integerGroupBox, verticalLayout_5, integerListWidget, "integerGroupBox",
             "verticalLayout_5", "integerListWidget");
    makeKind(AlgorithmListWidget, layoutGroupBox, verticalLayout_6, layouListWidget, "layoutGroupBox",
             "verticalLayout_6", "layouListWidget");
    makeKind(AlgorithmListWidget, sizeGroupBox, verticalLayout_7, sizeListWidget, "sizeGroupBox",
             "verticalLayout_7", "sizeListWidget");
    makeKind(AlgorithmListWidget, stringGroupBox, verticalLayout_8, stringListWidget, "stringGroupBox",
             "verticalLayout_8", "stringListWidget");
    makeKind(AlgorithmListWidget, generalGroupBox, verticalLayout_9, generalListWidget, "generalGroupBox",
             "verticalLayout_9", "generalListWidget");

    // The row is created without a parent and comes under the page's column only through
    // addLayout() below, which also hands over its ownership.
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setSpacing(0);
    horizontalLayout->setObjectName(QString::fromUtf8("horizontalLayout"));
    setAsDefaultPushButton = new QPushButton(AlgorithmListWidget);
    setAsDefaultPushButton->setObjectName(QString::fromUtf8("setAsDefaultPushButton"));
    setAsDefaultPushButton->setSizePolicy(QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed));
    horizontalLayout->addWidget(setAsDefaultPushButton);
    restoreDefaultPushButton = new QPushButton(AlgorithmListWidget);
    restoreDefaultPushButton->setObjectName(QString::fromUtf8("restoreDefaultPushButton"));
    restoreDefaultPushButton->setSizePolicy(QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed));
    horizontalLayout->addWidget(restoreDefaultPushButton);
    // The expanding spacer takes the spare width, which keeps the two fixed-size buttons at the
    // left edge.
    horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout->addItem(horizontalSpacer);
    verticalLayout->addLayout(horizontalLayout);

    // The texts are set before the signals are connected, so filling in the form calls none of the
    // page's slots.
    retranslateUi(AlgorithmListWidget);
    // Slots are named as text because the page is known here only as a QWidget. A misspelt or
    // missing slot therefore shows up as a warning at run time and not as a compile error.
    QObject::connect(comboBox, SIGNAL(currentIndexChanged(int)), AlgorithmListWidget,
                     SLOT(algorithmTypeChanged()));
    QObject::connect(setAsDefaultPushButton, SIGNAL(clicked()), AlgorithmListWidget,
                     SLOT(setCurrentPluginsAsDefault()));
    QObject::connect(restoreDefaultPushButton, SIGNAL(clicked()), AlgorithmListWidget,
                     SLOT(restoreDefaultPlugins()));
    // This connects slots named on_object_signal. The three slots above do not follow that
    // pattern, so they are connected once only, by the explicit calls.
    QMetaObject::connectSlotsByName(AlgorithmListWidget);
  }

  // Sets texts and nothing else, so it can run again after a change of language without touching
  // the chosen kind or the selectors.
  void retranslateUi(QWidget *AlgorithmListWidget) {
    AlgorithmListWidget->setWindowTitle(formText("Form"));
    // Entry i has to name the kind whose box algorithmTypeChanged() shows for index i; "Measure"
    // stands for the double algorithms.
    static const char *const kinds[8] = {"Selection", "Color", "Measure", "Integer",
                                         "Layout",    "Size",  "String",  "General"};
    for (int i = 0; i < 8; ++i)
      comboBox->setItemText(i, formText(kinds[i]));
    booleanGroupBox->setTitle(formText("Selection algorithms"));
    colorGroupBox->setTitle(formText("Color algorithms"));
    doubleGroupBox->setTitle(formText("Measure algorithms"));
    integerGroupBox->setTitle(formText("Integer algorithms"));
    layoutGroupBox->setTitle(formText("Layout algorithms"));
    sizeGroupBox->setTitle(formText("Size algorithms"));
    stringGroupBox->setTitle(formText("String algorithms"));
    generalGroupBox->setTitle(formText("General algorithms"));
    setAsDefaultPushButton->setText(formText("Set as default"));
    restoreDefaultPushButton->setText(formText("Restore default"));
  }

private:
  // The first argument is the translation context: translations are found only under this exact
  // name, and a text without one is returned as it is.
  static QString formText(const char *text) {
    return QCoreApplication::translate("AlgorithmListWidget", text, nullptr);
  }
  // The pointers are taken by reference so that the members passed in are set. The column
  // verticalLayout has to exist already, as the finished box is added to its end.
  void makeKind(QWidget *page, QGroupBox *&box, QVBoxLayout *&layout,
                tlp::StringsListSelectionWidget *&selector, const char *boxName,
                const char *layoutName, const char *selectorName) {
    box = new QGroupBox(page);
    box->setObjectName(QString::fromUtf8(boxName));
    // Giving the box as parent installs the layout on it and makes the box its owner.
    layout = new QVBoxLayout(box);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setObjectName(QString::fromUtf8(layoutName));
    selector = new tlp::StringsListSelectionWidget(box, tlp::StringsListSelectionWidget::DOUBLE_LIST, 0);
    // The object names match the member names, so findChild() and style sheets can address each
    // selector.
    selector->setObjectName(QString::fromUtf8(selectorName));
    layout->addWidget(selector);
    verticalLayout->addWidget(box);
  }
};

namespace Ui {
// The Ui namespace keeps this name apart from the widget class of the same name, which inherits it
// to reach the pointers and setupUi() directly.
class AlgorithmListWidget : public Ui_AlgorithmListWidget {};
} // namespace Ui

#endif // UIALGORITHMLISTWIDGET_H
