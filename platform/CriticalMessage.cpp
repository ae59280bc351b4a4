#include "CriticalMessage.h"

#include <QMessageBox>

#include <iostream>

namespace vvplatform {

namespace {
CriticalMessage::Hook &currentHook() {
  static CriticalMessage::Hook hook;
  return hook;
}
} // namespace

void CriticalMessage::show(QWidget *parent, const QString &title, const QString &text) {
  std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " " << title.toStdString() << ": "
            << text.toStdString() << std::endl;
  if (currentHook())
    currentHook()(parent, title, text);
  else
    QMessageBox::critical(parent, title, text);
}

void CriticalMessage::warn(QWidget *parent, const QString &title, const QString &text) {
  std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " " << title.toStdString() << ": "
            << text.toStdString() << std::endl;
  if (currentHook())
    currentHook()(parent, title, text);
  else
    QMessageBox::warning(parent, title, text);
}

CriticalMessage::Hook CriticalMessage::setHook(Hook hook) {
  Hook previous = currentHook();
  currentHook() = hook;
  return previous;
}

} // namespace vvplatform
