#ifndef VV_SCENEXMLCHECK_H
#define VV_SCENEXMLCHECK_H

#include <string>

namespace vvplatform {

// Checks a view's saved scene (the "scene" of its settings) before
// tlp::GlScene::setWithXML reads it: that reader trusts its input (a
// truncated scene, one without a "Main" layer or naming an entity it cannot
// make crashes it).  Accepts well-formed XML made of what Tulip's scene
// writer emits for the views of this application, in its order: the scene's
// viewport and background, layers with their camera and visibility, and
// composites holding composites, graph composites and 2D rectangles, with a
// "Main" layer.  No comments, processing instructions, entities or empty
// element tags.  False with the reason in `why` otherwise.
bool checkSceneXml(const std::string &xml, std::string *why = nullptr);

} // namespace vvplatform

#endif
