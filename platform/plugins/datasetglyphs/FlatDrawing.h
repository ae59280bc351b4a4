#ifndef VV_FLAT_DRAWING_H
#define VV_FLAT_DRAWING_H

// Flat drawing in a glyph's own space, shared by the data-set glyphs.
#include <tulip/Color.h>
#include <tulip/OpenGlIncludes.h>

namespace flatdrawing {

// Plain colours: no lighting, no texture, both faces drawn.
inline void begin() {
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_CULL_FACE);
}

inline void colour(const tlp::Color &c) {
  glColor4ub(c[0], c[1], c[2], c[3]);
}

// An axis-aligned rectangle, filled or as its outline.
inline void rectangle(float x0, float y0, float x1, float y1, float z, bool filled) {
  glBegin(filled ? GL_QUADS : GL_LINE_LOOP);
  glVertex3f(x0, y0, z);
  glVertex3f(x0, y1, z);
  glVertex3f(x1, y1, z);
  glVertex3f(x1, y0, z);
  glEnd();
}

} // namespace flatdrawing

#endif
