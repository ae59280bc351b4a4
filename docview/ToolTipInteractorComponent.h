#ifndef DOCVIEW_TOOLTIPINTERACTORCOMPONENT_H
#define DOCVIEW_TOOLTIPINTERACTORCOMPONENT_H

#include <tulip/InteractorComposite.h>

// Tooltips naming the tile under the mouse: "Node:<id> " followed, for URL
// sources, by "Url:<the node's URL>".
class ToolTipInteractorComponent : public tlp::InteractorComponent {
  Q_OBJECT
public:
  bool eventFilter(QObject *watched, QEvent *event) override;
};

#endif
