#ifndef QTHELPERS_H
#define QTHELPERS_H

#include <string>
#include <vector>

#include <QColor>
#include <QString>
#include <QStringList>

#include <tulip/Color.h>

class QMenu;
class QWidget;
namespace tlp {
class StringsListSelectionWidget;
}

// Qt helpers shared by the widgets and dialogs of the library.

// The Tulip colour with the Qt colour's red, green, blue and alpha.
tlp::Color fromQColor(const QColor &color);
// The Qt colour with the Tulip colour's red, green, blue and alpha.
QColor toQColor(const tlp::Color &color);

// Shows content in a modal dialog titled title, above an Ok/Cancel button
// box; true when the user accepted.  The content is taken out of the dialog
// afterwards and given back to its former parent (the caller keeps it).
// Tulip list-selection widgets in the content get their arrows and tool tips
// (describeListSelectionButtons).
bool showDialog(const QString &title, QWidget *content, QWidget *parent);

// Puts a disabled, elided title entry (full title as tool tip) and a
// separator at the top of a context menu; returns the menu (null untouched).
QMenu *buildStandardElementMenu(QMenu *menu, const QString &title);

// "count", followed by " (second)" when second is not 0.
QString createElementNumberQString(unsigned int count, unsigned int second);

// The strings in their order (texts are UTF-8, embedded zero bytes kept).
QStringList vectorStringtoQStringList(const std::vector<std::string> &strings);

// Fills the widget: its selected list gets the strings of selected that occur
// in complete, in their order; its unselected list the other strings of
// complete, sorted, without repetition.
void fillStringListWidget(const std::vector<std::string> &complete,
                          const std::vector<std::string> &selected,
                          tlp::StringsListSelectionWidget *widget);

// Tulip's list-selection widget builds its arrow buttons with pictures it
// expects among the application's resources (":/right.png", ":/left.png",
// ":/up.png", ":/down.png") and without tool tips: this gives the buttons of
// the widget, and of every such widget inside it, those pictures (compiled
// into this library) and a tool tip each.
void describeListSelectionButtons(QWidget *widget);

#endif
