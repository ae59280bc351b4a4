#ifndef VV_CRITICALMESSAGE_H
#define VV_CRITICALMESSAGE_H

#include <QString>

#include <functional>

class QWidget;

namespace vvplatform {

// The way user-visible failures are shown: QMessageBox::critical with a title
// and a text.  Tests install a hook to record them instead of a modal box.
class CriticalMessage {
public:
  using Hook = std::function<void(QWidget *parent, const QString &title, const QString &text)>;

  static void show(QWidget *parent, const QString &title, const QString &text);
  // The same for a warning (QMessageBox::warning): something went through
  // with problems the user should know of. The hook sees warnings too.
  static void warn(QWidget *parent, const QString &title, const QString &text);
  // Replaces the way messages are shown (an empty hook restores the box);
  // returns the previous hook.
  static Hook setHook(Hook hook);
};

} // namespace vvplatform

#endif
