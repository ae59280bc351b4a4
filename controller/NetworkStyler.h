#ifndef NETWORKSTYLER_H
#define NETWORKSTYLER_H

#include <set>
#include <string>

#include <tulip/Node.h>

namespace tlp {
class BooleanProperty;
class ColorProperty;
class IntegerProperty;
class SizeProperty;
class StringProperty;
} // namespace tlp

class ScopeGreying;
struct DocumentParts;

/**
 * The network's look from the preferences: colours, glyphs, sizes and labels
 * of compounds and reactions, the colours of reaction edges and their arrow
 * heads, and the view manager's interpolations.
 */
class NetworkStyler {
public:
  NetworkStyler(DocumentParts &parts, ScopeGreying &greying);

  /** Gives the whole network its look from the preferences, then greys outside the scope. */
  void applyDefaultVisualProperties();
  /**
   * Arrow heads on the edges of reactions (towards the products, both ways
   * for a reversible reaction); every other arrow head is removed first
   * when not visible.
   */
  void setEdgeExtremityVisible(bool visible);

private:
  // The root graph's view properties the look is written into.
  struct ViewProperties {
    tlp::ColorProperty *colors;
    tlp::ColorProperty *borders;
    tlp::IntegerProperty *shapes;
    tlp::StringProperty *labels;
    tlp::SizeProperty *sizes;
    tlp::SizeProperty *srcSizes;
    tlp::SizeProperty *tgtSizes;
    tlp::IntegerProperty *labelPositions;
  };
  bool readViewProperties(ViewProperties &view) const;
  // The network's label property of that name; null (labels emptied) when no name is chosen.
  tlp::StringProperty *labelSource(const std::string &name) const;
  void styleCompounds(const ViewProperties &view, tlp::StringProperty *compoundLabels);
  void styleReactions(const ViewProperties &view, tlp::BooleanProperty *reversible,
                      tlp::StringProperty *reactionLabels);
  void styleEdges(const ViewProperties &view);
  // Labels of the nodes from source, or emptied when there is none.
  static void setLabels(const std::set<tlp::node> &nodes, tlp::StringProperty *target,
                        tlp::StringProperty *source);

  DocumentParts &parts;
  ScopeGreying &greying;
};

#endif // NETWORKSTYLER_H
