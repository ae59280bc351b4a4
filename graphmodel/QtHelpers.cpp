/*
 * Gathers free functions that adapt Tulip and standard library values to Qt and prepare dialogs,
 * menus and list widgets. Most stand alone, but showDialog first passes its content to
 * describeListSelectionButtons, so list widgets get their pictures and tips before they appear.
 * Ownership is the delicate part: the dialog borrows its content for the time it runs, while the
 * menu keeps the entries added to it.
 */
#include "QtHelpers.h"

#include <set>

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QIcon>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

#include <tulip/StringsListSelectionWidget.h>

tlp::Color fromQColor(const QColor &color) {
  return tlp::Color(color.red(), color.green(), color.blue(), color.alpha());
}

QColor toQColor(const tlp::Color &color) {
  QColor result;
  result.setRgb(color.getR(), color.getG(), color.getB(), color.getA());
  return result;
}

// Registers the resources compiled in under this name, which a static library does not do by
// itself. The macro declares an external function, so it needs a function outside any namespace,
// and repeated calls do no harm.
static void initListSelectionResources() {
  Q_INIT_RESOURCE(stringsListSelection);
}

void describeListSelectionButtons(QWidget *widget) {
  if (widget == nullptr)
    return;
  initListSelectionResources();
  // The name is matched against the button's Qt object name. A null picture leaves the button's
  // icon alone, and the tip is source text that is translated only when it is set.
  struct Button {
    const char *name;
    const char *picture;
    const char *tip;
  };
  // QT_TRANSLATE_NOOP only marks the texts for extraction. Its context must equal the one given to
  // translate() below, or the translations are not found.
  static const Button buttons[] = {
      {"addButton", ":/right.png", QT_TRANSLATE_NOOP("QtHelpers", "Move the chosen entries to the selected list")},
      {"removeButton", ":/left.png", QT_TRANSLATE_NOOP("QtHelpers", "Move the chosen entries back to the other list")},
      {"upButton", ":/up.png", QT_TRANSLATE_NOOP("QtHelpers", "Move the chosen entry up")},
      {"downButton", ":/down.png", QT_TRANSLATE_NOOP("QtHelpers", "Move the chosen entry down")},
      {"selectButton", nullptr, QT_TRANSLATE_NOOP("QtHelpers", "Select every entry")},
      {"unselectButton", nullptr, QT_TRANSLATE_NOOP("QtHelpers", "Deselect every entry")},
  };
  QList<QWidget *> lists = widget->findChildren<QWidget *>();
  // findChildren returns descendants only, so the widget itself is added in case it is a list
  // widget.
  lists.prepend(widget);
  for (QWidget *candidate : lists) {
    if (dynamic_cast<tlp::StringsListSelectionWidget *>(candidate) == nullptr)
      continue;
    for (const Button &described : buttons)
      for (QAbstractButton *button :
           candidate->findChildren<QAbstractButton *>(QLatin1String(described.name))) {
        if (described.picture != nullptr)
          button->setIcon(QIcon(QLatin1String(described.picture)));
        button->setToolTip(QCoreApplication::translate("QtHelpers", described.tip));
      }
  }
}

bool showDialog(const QString &title, QWidget *content, QWidget *parent) {
  describeListSelectionButtons(content);
  // The parent is noted now because adding the content to the layout makes the dialog its parent.
  QWidget *formerParent = content != nullptr ? content->parentWidget() : nullptr;
  QDialog *dialog = new QDialog(parent);
  dialog->setWindowTitle(title);
  QVBoxLayout *layout = new QVBoxLayout(dialog);
  if (content != nullptr)
    layout->addWidget(content);
  QDialogButtonBox *buttons =
      new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, dialog);
  QObject::connect(buttons, SIGNAL(accepted()), dialog, SLOT(accept()));
  QObject::connect(buttons, SIGNAL(rejected()), dialog, SLOT(reject()));
  layout->addWidget(buttons);
  // The content may be deleted while the dialog runs (by its owner): do not
  // touch it afterwards then.
  QPointer<QWidget> guard(content);
  int result = dialog->exec();
  // The content has to leave the dialog before the dialog is deleted, as a Qt parent deletes its
  // children. Without a former parent it becomes a top-level widget, so it is hidden to keep it
  // from showing as a window of its own.
  if (guard) {
    layout->removeWidget(content);
    content->setParent(formerParent);
    if (formerParent == nullptr)
      content->hide();
  }
  delete dialog;
  return result == QDialog::Accepted;
}

QMenu *buildStandardElementMenu(QMenu *menu, const QString &title) {
  if (menu == nullptr)
    return menu;
  // The width set here is the limit for the elided title: text wider than 200 pixels in the menu's
  // font is cut at the right and ends in an ellipsis.
  menu->resize(200, menu->height());
  QFontMetrics metrics(menu->font());
  QString elided = metrics.elidedText(title, Qt::ElideRight, menu->width());
  QAction *titleAction = new QAction(elided, menu);
  titleAction->setEnabled(false);
  titleAction->setToolTip(title);
  QList<QAction *> actions = menu->actions();
  if (actions.isEmpty()) {
    menu->addAction(titleAction);
    menu->addSeparator();
  } else {
    // Both insertions go directly before the former first entry, so the title comes first, the
    // separator second and the old entries follow unchanged.
    QAction *first = actions.first();
    menu->insertAction(first, titleAction);
    menu->insertSeparator(first);
  }
  return menu;
}

QString createElementNumberQString(unsigned int count, unsigned int second) {
  // For example, 12 and 3 give "12 (3)", while 12 and 0 give "12".
  QString text = QString::number(count);
  if (second != 0)
    text += " (" + QString::number(second) + ")";
  return text;
}

QStringList vectorStringtoQStringList(const std::vector<std::string> &strings) {
  QStringList list;
  for (const std::string &s : strings)
    list << QString::fromUtf8(s.data(), static_cast<int>(s.size()));
  return list;
}

void fillStringListWidget(const std::vector<std::string> &complete,
                          const std::vector<std::string> &selected,
                          tlp::StringsListSelectionWidget *widget) {
  if (widget == nullptr)
    return;
  widget->clearSelectedStringsList();
  widget->clearUnselectedStringsList();
  // The sets make the membership tests quick, and completeSet also sorts and removes repetitions.
  // With complete c, a, b, a and selected b, x, the selected list is b and the unselected list is
  // a, c; x is dropped because complete lacks it.
  std::set<std::string> completeSet(complete.begin(), complete.end());
  std::set<std::string> selectedSet(selected.begin(), selected.end());
  std::vector<std::string> selectedList;
  for (const std::string &s : selected) {
    if (completeSet.count(s))
      selectedList.push_back(s);
  }
  std::vector<std::string> unselectedList;
  for (const std::string &s : completeSet) {
    if (!selectedSet.count(s))
      unselectedList.push_back(s);
  }
  widget->setSelectedStringsList(selectedList);
  widget->setUnselectedStringsList(unselectedList);
}
