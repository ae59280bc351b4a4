/*
 * Reports a failure or a warning twice: first as a line on the error stream, then through the
 * installed hook or, when there is none, in a modal message box. show and warn differ only in the
 * kind of box, and setHook swaps the one hook both share.
 */
#include "CriticalMessage.h"

#include <QMessageBox>

#include <iostream>

namespace vvplatform {

namespace {
CriticalMessage::Hook &currentHook() {
  static CriticalMessage::Hook hook;
  return hook;
}

// Tells on the diagnostic output, then through the hook or the box.
void present(QWidget *parent, const QString &title, const QString &text, QMessageBox::Icon icon) {
  std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " " << title.toStdString() << ": "
            << text.toStdString() << std::endl;
  if (currentHook())
    currentHook()(parent, title, text);
  else if (icon == QMessageBox::Warning)
    QMessageBox::warning(parent, title, text);
  else
    QMessageBox::critical(parent, title, text);
}
} // namespace

void CriticalMessage::show(QWidget *parent, const QString &title, const QString &text) {
  present(parent, title, text, QMessageBox::Critical);
}

void CriticalMessage::warn(QWidget *parent, const QString &title, const QString &text) {
  present(parent, title, text, QMessageBox::Warning);
}

// Passing the returned hook back to setHook restores the earlier state.
CriticalMessage::Hook CriticalMessage::setHook(Hook hook) {
  Hook previous = currentHook();
  currentHook() = hook;
  return previous;
}

} // namespace vvplatform
