#ifndef DOCVIEW_DOCUMENTVIEWINTERACTOR_H
#define DOCVIEW_DOCUMENTVIEWINTERACTOR_H

#include <tulip/InteractorComposite.h>

// Base of the interactors made for the "Document View" only.
class DocumentViewInteractor : public tlp::InteractorComposite {
  Q_OBJECT
public:
  DocumentViewInteractor(const QString &iconPath, const QString &text);
  bool isCompatible(const std::string &viewName) const override;
};

#endif
