/*
 * Gives the Document View's interactors their shared base: an icon, a label and a check that
 * accepts that one view by its exact name.
 */
#include "DocumentViewInteractor.h"

#include <QIcon>

DocumentViewInteractor::DocumentViewInteractor(const QString &iconPath, const QString &text)
    : tlp::InteractorComposite(QIcon(iconPath), text) {}

bool DocumentViewInteractor::isCompatible(const std::string &viewName) const {
  return viewName == "Document View";
}
