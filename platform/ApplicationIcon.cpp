/*
 * Builds the icon from a Qt resource once, on first use.
 */
#include "ApplicationIcon.h"

namespace vvplatform {

QIcon applicationIcon() {
  static const QIcon icon(QStringLiteral(":/velmoraviz/velmoraviz.png"));
  return icon;
}

} // namespace vvplatform
