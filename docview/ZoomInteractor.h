#ifndef DOCVIEW_ZOOMINTERACTOR_H
#define DOCVIEW_ZOOMINTERACTOR_H

#include <tulip/InteractorComposite.h>

// A left double click on a tile opens its document at full size.
class ZoomInteractor : public tlp::InteractorComponent {
public:
  bool eventFilter(QObject *watched, QEvent *event) override;
};

#endif
