#ifndef DOCVIEW_TILETEXTURES_H
#define DOCVIEW_TILETEXTURES_H

#include <set>
#include <string>
#include <vector>

#include <tulip/Node.h>

class QWidget;

namespace tlp {
class GlMainWidget;
}

// The OpenGL textures of one Document View's tiles in Tulip's texture
// manager: the picture of each node's document, registered under a name of
// the view's own (Tulip's texture names are global), and the clock and error
// pictures that every view of the process shares.  Textures are made in the
// preview widget's context, and freed there or, once that widget is gone,
// in a context of the shared group.  Textures outlive views in Tulip's
// manager: the view frees its own with forgetAll and releaseCommon.
class TileTextures {
public:
  TileTextures();

  // The preview widget whose context makes the textures (null once gone).
  void setWidget(tlp::GlMainWidget *widget);

  // The name under which the texture of a node's own document is registered.
  std::string nodeTextureName(tlp::node n) const;
  // Registers the picture of the rendered widget as n's texture (in place
  // of n's former one) under nodeTextureName(n); false when no texture
  // could be made (no preview widget, no context).
  bool showOnNode(tlp::node n, QWidget *rendered, int width, int height);
  // Frees n's texture, when it has one.
  void forget(tlp::node n);
  // Frees every node's texture.  Only the view's own records are read: the
  // bound graph may be going away.
  void forgetAll();

  // Makes the clock and error textures (names loading and error) unless
  // another view of the process already made them; the last view to
  // release them frees them.
  void shareCommon(const std::string &loading, const std::string &error, int width, int height);
  void releaseCommon();

  // A new texture of the widget's picture at most width x height (the
  // widget is enlarged to that size first), or UINT_MAX without a context.
  unsigned int generateTexture(QWidget *widget, int width, int height);

private:
  bool makeContextCurrent();
  void deleteTextures(const std::vector<std::string> &names);

  tlp::GlMainWidget *widget;
  // The nodes that have a texture of their own registered.
  std::set<unsigned int> texturedNodes;
  // The view's number in the process, part of its texture names.
  unsigned int viewNumber;
  bool sharesCommon;
  std::string loadingName, errorName;
};

#endif
