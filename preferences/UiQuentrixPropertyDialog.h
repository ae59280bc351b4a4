/*
 * Builds the widget tree of a tabbed dialog in one call, setupUi, and leaves pointers to its parts
 * in public fields for the class that uses the form. Small static helpers make the repeated rows:
 * each returns the widget the user edits and hands the row's label, layout or spacer back through
 * reference parameters. Texts are kept apart from construction: retranslateUi sets them near the
 * end of setupUi, once the widgets it touches exist. The OK and Cancel signals are connected after
 * that, and slots matched by object name come last. Nothing is deleted here, as Qt's parent
 * objects and layouts own what is created.
 */
#ifndef UIQUENTRIXPROPERTYDIALOG_H
#define UIQUENTRIXPROPERTYDIALOG_H

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <tulip/Size.h>
#include <tulip/StringsListSelectionWidget.h>

#include "AlgorithmListWidget.h"
#include "ColorButton.h"
#include "SizeWidget.h"

/**
 * The form of the preferences dialog: the tabs "Display parameters" (node
 * colours, labels, glyphs, node size, edge sizes), "Information Table" (the
 * properties the element table lists, the distant query switch) and
 * "Plugins parameters" (the algorithm list editor), above OK and Cancel.
 *
 * Written as code rather than through uic: the dialog's public header
 * inherits it, and the modules that include that header must not depend on
 * this module's generated files.
 */
class Ui_QuentrixPropertyDialog {
public:
  // These pointers have no initial values, so reading one before setupUi has run is undefined. The
  // widgets belong to their Qt parents and the layouts and spacers to the layout or widget holding
  // them; do not delete through these fields.
  QVBoxLayout *verticalLayout;
  QTabWidget *tabWidget;
  QWidget *tab;
  QVBoxLayout *verticalLayout_2;
  QGroupBox *groupBox;
  QVBoxLayout *verticalLayout_3;
  QHBoxLayout *horizontalLayout_7;
  QLabel *label_7;
  QSpacerItem *horizontalSpacer_7;
  ColorButton *reversibleReactionsColorButton;
  QHBoxLayout *horizontalLayout;
  QLabel *label;
  QSpacerItem *horizontalSpacer;
  ColorButton *reactionColorButton;
  QHBoxLayout *horizontalLayout_2;
  QLabel *label_2;
  QSpacerItem *horizontalSpacer_2;
  ColorButton *compoundColorButton;
  QGroupBox *groupBox_4;
  QVBoxLayout *verticalLayout_6;
  QHBoxLayout *horizontalLayout_4;
  QLabel *label_4;
  QComboBox *reactionLabelComboBox;
  QHBoxLayout *horizontalLayout_3;
  QLabel *label_3;
  QComboBox *compoundLabelComboBox;
  QGroupBox *groupBox_5;
  QVBoxLayout *verticalLayout_7;
  QHBoxLayout *horizontalLayout_5;
  QLabel *label_5;
  QComboBox *reactionsGlyphComboBox;
  QHBoxLayout *horizontalLayout_6;
  QLabel *label_6;
  QComboBox *compoundsGlyphComboBox;
  QGroupBox *groupBox_6;
  QHBoxLayout *horizontalLayout_8;
  QLabel *label_8;
  QSpacerItem *horizontalSpacer_8;
  SizeWidget *nodesSize;
  QGroupBox *groupBox_7;
  QVBoxLayout *verticalLayout_8;
  QCheckBox *edgeSizeInterpolationCheckBox;
  // Holds both edge size rows in one widget, so that they can be enabled, disabled or hidden
  // together. The check box above it is not connected to it in this class.
  QWidget *edgeSizeInterpolationWidget;
  QVBoxLayout *verticalLayout_9;
  QHBoxLayout *horizontalLayout_9;
  QLabel *label_9;
  QSpacerItem *horizontalSpacer_9;
  SizeWidget *edgesSizeWidget;
  QHBoxLayout *horizontalLayout_10;
  QLabel *label_10;
  QSpacerItem *horizontalSpacer_10;
  SizeWidget *edgeExtremitiesSize;
  QSpacerItem *verticalSpacer;
  QWidget *tab_2;
  QVBoxLayout *verticalLayout_4;
  QGroupBox *groupBox_2;
  QVBoxLayout *verticalLayout_10;
  tlp::StringsListSelectionWidget *reactionGraphPropertiesSelector;
  QGroupBox *groupBox_3;
  QVBoxLayout *verticalLayout_11;
  tlp::StringsListSelectionWidget *compoundGraphPropertiesSelector;
  QCheckBox *queryInformationCheckBox;
  QWidget *tab_3;
  QVBoxLayout *verticalLayout_5;
  AlgorithmListWidget *pluginsConfigurationWidget;
  QDialogButtonBox *buttonBox;

  // Meant to run once, on a dialog that has no layout yet: Qt refuses to install a second layout
  // on a widget. Parents are created before their children, and the order of the addWidget and
  // addLayout calls is the order on screen, so moving a block moves its group in the dialog.
  void setupUi(QDialog *QuentrixPropertyDialog) {
    // A name the caller has already given the dialog is kept; style sheets or lookups may depend
    // on it.
    if (QuentrixPropertyDialog->objectName().isEmpty())
      QuentrixPropertyDialog->setObjectName(QString::fromUtf8("QuentrixPropertyDialog"));
    // An initial size, not a fixed one: the user can still resize the dialog.
    QuentrixPropertyDialog->resize(571, 616);
    verticalLayout = new QVBoxLayout(QuentrixPropertyDialog);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    verticalLayout->setObjectName(QString::fromUtf8("verticalLayout"));
    tabWidget = new QTabWidget(QuentrixPropertyDialog);
    tabWidget->setObjectName(QString::fromUtf8("tabWidget"));

    // "Display parameters"
    tab = new QWidget();
    tab->setObjectName(QString::fromUtf8("tab"));
    verticalLayout_2 = new QVBoxLayout(tab);
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    verticalLayout_2->setObjectName(QString::fromUtf8("verticalLayout_2"));

    groupBox = newGroupBox(tab, "groupBox");
    // The last argument asks for zero spacing and margins. Groups that pass false keep the spacing
    // and margins of the current style.
    verticalLayout_3 = newVBox(groupBox, "verticalLayout_3", true);
    reversibleReactionsColorButton = colorRow(groupBox, verticalLayout_3, horizontalLayout_7, label_7,
                                              horizontalSpacer_7, "label_7",
                                              "reversibleReactionsColorButton");
    reactionColorButton = colorRow(groupBox, verticalLayout_3, horizontalLayout, label,
                                   horizontalSpacer, "label", "reactionColorButton");
    paintButton(reactionColorButton, QColor(0, 255, 0, 255));
    compoundColorButton = colorRow(groupBox, verticalLayout_3, horizontalLayout_2, label_2,
                                   horizontalSpacer_2, "label_2", "compoundColorButton");
    paintButton(compoundColorButton, QColor(255, 0, 0, 255));
    verticalLayout_2->addWidget(groupBox);

    groupBox_4 = newGroupBox(tab, "groupBox_4");
    verticalLayout_6 = newVBox(groupBox_4, "verticalLayout_6", false);
    // Rows stand in the order of these calls, not in that of the numbers in their names: label_4
    // is shown above label_3.
    reactionLabelComboBox = comboRow(groupBox_4, verticalLayout_6, horizontalLayout_4, label_4,
                                     "label_4", "reactionLabelComboBox");
    compoundLabelComboBox = comboRow(groupBox_4, verticalLayout_6, horizontalLayout_3, label_3,
                                     "label_3", "compoundLabelComboBox");
    verticalLayout_2->addWidget(groupBox_4);

    groupBox_5 = newGroupBox(tab, "groupBox_5");
    verticalLayout_7 = newVBox(groupBox_5, "verticalLayout_7", false);
    reactionsGlyphComboBox = comboRow(groupBox_5, verticalLayout_7, horizontalLayout_5, label_5,
                                      "label_5", "reactionsGlyphComboBox");
    compoundsGlyphComboBox = comboRow(groupBox_5, verticalLayout_7, horizontalLayout_6, label_6,
                                      "label_6", "compoundsGlyphComboBox");
    verticalLayout_2->addWidget(groupBox_5);

    groupBox_6 = newGroupBox(tab, "groupBox_6");
    // This group has a single row, so the horizontal layout is installed directly on the box. The
    // edge size group below has two rows and nests its horizontal layouts in a vertical one.
    horizontalLayout_8 = new QHBoxLayout(groupBox_6);
    horizontalLayout_8->setObjectName(QString::fromUtf8("horizontalLayout_8"));
    nodesSize = sizeRow(groupBox_6, horizontalLayout_8, label_8, horizontalSpacer_8, "label_8", "nodesSize");
    verticalLayout_2->addWidget(groupBox_6);

    groupBox_7 = newGroupBox(tab, "groupBox_7");
    verticalLayout_8 = newVBox(groupBox_7, "verticalLayout_8", false);
    edgeSizeInterpolationCheckBox = new QCheckBox(groupBox_7);
    edgeSizeInterpolationCheckBox->setObjectName(QString::fromUtf8("edgeSizeInterpolationCheckBox"));
    // Set before connectSlotsByName runs, so a slot connected there by name does not fire for this
    // initial change. The same holds for the query check box further down.
    edgeSizeInterpolationCheckBox->setChecked(true);
    verticalLayout_8->addWidget(edgeSizeInterpolationCheckBox);
    edgeSizeInterpolationWidget = new QWidget(groupBox_7);
    edgeSizeInterpolationWidget->setObjectName(QString::fromUtf8("edgeSizeInterpolationWidget"));
    verticalLayout_9 = newVBox(edgeSizeInterpolationWidget, "verticalLayout_9", false);
    // Created without a parent because edgeSizeInterpolationWidget already has verticalLayout_9 as
    // its layout; addLayout below puts this row inside it and takes ownership.
    horizontalLayout_9 = new QHBoxLayout();
    horizontalLayout_9->setObjectName(QString::fromUtf8("horizontalLayout_9"));
    edgesSizeWidget = sizeRow(edgeSizeInterpolationWidget, horizontalLayout_9, label_9, horizontalSpacer_9,
                              "label_9", "edgesSizeWidget");
    verticalLayout_9->addLayout(horizontalLayout_9);
    horizontalLayout_10 = new QHBoxLayout();
    horizontalLayout_10->setObjectName(QString::fromUtf8("horizontalLayout_10"));
    edgeExtremitiesSize = sizeRow(edgeSizeInterpolationWidget, horizontalLayout_10, label_10,
                                  horizontalSpacer_10, "label_10", "edgeExtremitiesSize");
    verticalLayout_9->addLayout(horizontalLayout_10);
    verticalLayout_8->addWidget(edgeSizeInterpolationWidget);
    verticalLayout_2->addWidget(groupBox_7);

    // Takes up the height left over on the page, so the groups stay packed at the top when the
    // dialog grows.
    verticalSpacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout_2->addItem(verticalSpacer);
    // The page was created without a parent; addTab hands it to the tab widget, which owns it from
    // here on. The title is left empty because retranslateUi sets it, finding the page by its
    // pointer.
    tabWidget->addTab(tab, QString());

    // "Information Table"
    tab_2 = new QWidget();
    tab_2->setObjectName(QString::fromUtf8("tab_2"));
    verticalLayout_4 = new QVBoxLayout(tab_2);
    verticalLayout_4->setObjectName(QString::fromUtf8("verticalLayout_4"));
    groupBox_2 = newGroupBox(tab_2, "groupBox_2");
    verticalLayout_10 = newVBox(groupBox_2, "verticalLayout_10", false);
    // No strings are put into this selector or the compound one below; whoever uses the form has
    // to fill them.
    reactionGraphPropertiesSelector =
        new tlp::StringsListSelectionWidget(groupBox_2, tlp::StringsListSelectionWidget::DOUBLE_LIST, 0);
    reactionGraphPropertiesSelector->setObjectName(QString::fromUtf8("reactionGraphPropertiesSelector"));
    verticalLayout_10->addWidget(reactionGraphPropertiesSelector);
    verticalLayout_4->addWidget(groupBox_2);
    groupBox_3 = newGroupBox(tab_2, "groupBox_3");
    verticalLayout_11 = newVBox(groupBox_3, "verticalLayout_11", false);
    compoundGraphPropertiesSelector =
        new tlp::StringsListSelectionWidget(groupBox_3, tlp::StringsListSelectionWidget::DOUBLE_LIST, 0);
    compoundGraphPropertiesSelector->setObjectName(QString::fromUtf8("compoundGraphPropertiesSelector"));
    verticalLayout_11->addWidget(compoundGraphPropertiesSelector);
    verticalLayout_4->addWidget(groupBox_3);
    queryInformationCheckBox = new QCheckBox(tab_2);
    queryInformationCheckBox->setObjectName(QString::fromUtf8("queryInformationCheckBox"));
    queryInformationCheckBox->setChecked(true);
    // With two states, isChecked() tells the whole answer; there is no partially checked case for
    // a reader of this box to handle.
    queryInformationCheckBox->setTristate(false);
    verticalLayout_4->addWidget(queryInformationCheckBox);
    tabWidget->addTab(tab_2, QString());

    // "Plugins parameters"
    tab_3 = new QWidget();
    tab_3->setObjectName(QString::fromUtf8("tab_3"));
    verticalLayout_5 = new QVBoxLayout(tab_3);
    verticalLayout_5->setSpacing(0);
    verticalLayout_5->setContentsMargins(0, 0, 0, 0);
    verticalLayout_5->setObjectName(QString::fromUtf8("verticalLayout_5"));
    pluginsConfigurationWidget = new AlgorithmListWidget(tab_3);
    pluginsConfigurationWidget->setObjectName(QString::fromUtf8("pluginsConfigurationWidget"));
    verticalLayout_5->addWidget(pluginsConfigurationWidget);
    tabWidget->addTab(tab_3, QString());

    verticalLayout->addWidget(tabWidget);
    buttonBox = new QDialogButtonBox(QuentrixPropertyDialog);
    buttonBox->setObjectName(QString::fromUtf8("buttonBox"));
    buttonBox->setOrientation(Qt::Horizontal);
    // The order of the flags does not set the order on screen, which QDialogButtonBox takes from
    // the platform's style. Ok carries the accept role and Cancel the reject role, which is what
    // makes the box emit accepted() or rejected().
    buttonBox->setStandardButtons(QDialogButtonBox::Cancel | QDialogButtonBox::Ok);
    verticalLayout->addWidget(buttonBox);

    // Has to follow the creation of the widgets and the addTab calls: it dereferences the fields,
    // and indexOf gives -1 for a page not yet in the tab widget, whose title would then stay
    // empty.
    retranslateUi(QuentrixPropertyDialog);
    // accept() and reject() are virtual in QDialog, so a dialog class that overrides them gets its
    // own version called through these connections.
    QObject::connect(buttonBox, SIGNAL(accepted()), QuentrixPropertyDialog, SLOT(accept()));
    QObject::connect(buttonBox, SIGNAL(rejected()), QuentrixPropertyDialog, SLOT(reject()));
    tabWidget->setCurrentIndex(0);
    // Connects slots of the dialog named on_<object name>_<signal>, for instance
    // on_reactionColorButton_clicked(), to the child of that object name. It searches the existing
    // children, so it comes after they are created and named. Changing an object name above
    // silently drops such a connection, without a compile error.
    QMetaObject::connectSlotsByName(QuentrixPropertyDialog);
  }

  // Needs the fields filled by setupUi. It overwrites texts and creates nothing, so it can be
  // called again after a change of language without disturbing what the user has entered.
  void retranslateUi(QDialog *QuentrixPropertyDialog) {
    QuentrixPropertyDialog->setWindowTitle(formText("Quentrix Properties"));
    groupBox->setTitle(formText("Nodes color"));
    label_7->setText(formText("Reversible reactions node color"));
    reversibleReactionsColorButton->setText(formText("..."));
    label->setText(formText("Reactions node color"));
    reactionColorButton->setText(formText("..."));
    label_2->setText(formText("Compounds node color"));
    compoundColorButton->setText(formText("..."));
    groupBox_4->setTitle(formText("Nodes label"));
    label_4->setText(formText("Reactions label property"));
    label_3->setText(formText("Compounds label property"));
    groupBox_5->setTitle(formText("Nodes Glyph"));
    label_5->setText(formText("Reactions glyph"));
    label_6->setText(formText("Compounds glyph"));
    groupBox_6->setTitle(formText("Nodes size"));
    label_8->setText(formText("Nodes size"));
    groupBox_7->setTitle(formText("Edges size"));
    edgeSizeInterpolationCheckBox->setText(formText("Use edge size interpolation"));
    label_9->setText(formText("Edges size"));
    label_10->setText(formText("Edge extremities size"));
    // The page is looked up by pointer rather than by a fixed index, so tabs can be reordered in
    // setupUi without their titles being mixed up.
    tabWidget->setTabText(tabWidget->indexOf(tab), formText("Display parameters"));
    groupBox_2->setTitle(formText("Reaction properties"));
    groupBox_3->setTitle(formText("Compound properties"));
    queryInformationCheckBox->setText(formText("Querry distant databases"));
    tabWidget->setTabText(tabWidget->indexOf(tab_2), formText("Information Table"));
    tabWidget->setTabText(tabWidget->indexOf(tab_3), formText("Plugins parameters"));
  }

private:
  // Translations are found by the context "QuentrixPropertyDialog" together with the English text.
  // Changing either one loses the existing translation, and the English text is then shown as it
  // stands.
  static QString formText(const char *text) {
    return QCoreApplication::translate("QuentrixPropertyDialog", text, nullptr);
  }
  static QGroupBox *newGroupBox(QWidget *parent, const char *name) {
    QGroupBox *box = new QGroupBox(parent);
    box->setObjectName(QString::fromUtf8(name));
    return box;
  }
  // Passing the parent to the constructor installs the layout on it, so the parent must not have a
  // layout already. The caller adds the rows.
  static QVBoxLayout *newVBox(QWidget *parent, const char *name, bool tight) {
    QVBoxLayout *layout = new QVBoxLayout(parent);
    layout->setObjectName(QString::fromUtf8(name));
    if (tight) {
      layout->setSpacing(0);
      layout->setContentsMargins(0, 0, 0, 0);
    }
    return layout;
  }
  static QLabel *newLabel(QWidget *parent, const char *name) {
    QLabel *l = new QLabel(parent);
    l->setObjectName(QString::fromUtf8(name));
    return l;
  }
  // The row, label and spacer come back through references to pointers, so that the caller's
  // fields are set and not copies of them. The widgets are children of parent, while addLayout
  // gives the row to into; into should therefore be a layout of that same parent. The expanding
  // spacer pushes the button to the right edge.
  static ColorButton *colorRow(QWidget *parent, QVBoxLayout *into, QHBoxLayout *&row, QLabel *&l,
                               QSpacerItem *&spacer, const char *labelName, const char *buttonName) {
    row = new QHBoxLayout();
    l = newLabel(parent, labelName);
    row->addWidget(l);
    spacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    row->addItem(spacer);
    ColorButton *button = new ColorButton(parent);
    button->setObjectName(QString::fromUtf8(buttonName));
    row->addWidget(button);
    into->addLayout(row);
    return button;
  }
  // The colour a button shows until the dialog sets one: its palette's
  // button role in the active, inactive and disabled groups.
  static void paintButton(ColorButton *button, const QColor &color) {
    // Works on a copy of the palette, so the colours of the other roles are kept. A palette stores
    // a separate brush per group; setting just the active one would make the button change colour
    // when its window loses focus or the button is disabled.
    QPalette palette = button->palette();
    const QBrush brush(color, Qt::SolidPattern);
    palette.setBrush(QPalette::Active, QPalette::Button, brush);
    palette.setBrush(QPalette::Inactive, QPalette::Button, brush);
    palette.setBrush(QPalette::Disabled, QPalette::Button, brush);
    button->setPalette(palette);
  }
  // Like colorRow but without a spacer, so the label and the combo box share the width. The combo
  // box is returned empty, and its entries have to be added by the user of the form.
  static QComboBox *comboRow(QWidget *parent, QVBoxLayout *into, QHBoxLayout *&row, QLabel *&l,
                             const char *labelName, const char *comboName) {
    row = new QHBoxLayout();
    l = newLabel(parent, labelName);
    row->addWidget(l);
    QComboBox *combo = new QComboBox(parent);
    combo->setObjectName(QString::fromUtf8(comboName));
    row->addWidget(combo);
    into->addLayout(row);
    return combo;
  }
  // Unlike the other row helpers, this one fills a row the caller has made, because the row may be
  // either the group's own layout (nodesSize) or one nested in a vertical layout (the edge sizes).
  // The editor starts at size (0, 0, 0) until a real value is set.
  static SizeWidget *sizeRow(QWidget *parent, QHBoxLayout *row, QLabel *&l, QSpacerItem *&spacer,
                             const char *labelName, const char *editorName) {
    l = newLabel(parent, labelName);
    row->addWidget(l);
    spacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    row->addItem(spacer);
    SizeWidget *editor = new SizeWidget(parent, tlp::Size(0, 0, 0));
    editor->setObjectName(QString::fromUtf8(editorName));
    row->addWidget(editor);
    return editor;
  }
};

namespace Ui {
// Gives the form the Ui:: name that uic would generate, so a dialog class outside this namespace
// can itself be called QuentrixPropertyDialog.
class QuentrixPropertyDialog : public Ui_QuentrixPropertyDialog {};
} // namespace Ui

#endif // UIQUENTRIXPROPERTYDIALOG_H
