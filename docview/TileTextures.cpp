/*
 * Turns rendered widgets into OpenGL textures and keeps them registered in Tulip's global texture
 * manager. showOnNode passes a widget through generateTexture and records the node id; forget and
 * forgetAll use those records to free textures through deleteTextures. The clock and error
 * textures are counted across views by shareCommon and releaseCommon. Creation needs the preview
 * widget's context, while deletion can fall back on a temporary one.
 */
#include "TileTextures.h"

#include <QImage>
#include <QLabel>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPixmap>

#include <tulip/GlMainWidget.h>
#include <tulip/GlTextureManager.h>

#include <GL/gl.h>

#include <climits>
#include <memory>

namespace {
// Views made in the process, which numbers their texture names.
unsigned int viewsMade = 0;
// Views using the clock and error textures; the last one deletes them.
unsigned int commonTextureUsers = 0;
} // namespace

TileTextures::TileTextures() : widget(nullptr), viewNumber(++viewsMade), sharesCommon(false) {}

// Must be set to null before the widget is destroyed, since the methods here call makeCurrent on
// it.
void TileTextures::setWidget(tlp::GlMainWidget *previewWidget) {
  widget = previewWidget;
}

std::string TileTextures::nodeTextureName(tlp::node n) const {
  // Node 7 in the second view made gets documentView7@2, so views showing the same node do not
  // clash.
  return "documentView" + std::to_string(n.id) + "@" + std::to_string(viewNumber);
}

bool TileTextures::showOnNode(tlp::node n, QWidget *rendered, int width, int height) {
  // Made before the old texture goes, so a failure leaves the node's former picture in place.
  const unsigned int id = generateTexture(rendered, width, height);
  if (id == UINT_MAX)
    return false;
  const std::string name = nodeTextureName(n);
  // A texture registered again under its name would be lost to the manager.
  if (texturedNodes.count(n.id) != 0)
    deleteTextures({name});
  tlp::GlTextureManager::registerExternalTexture(name, id);
  texturedNodes.insert(n.id);
  return true;
}

void TileTextures::forget(tlp::node n) {
  if (texturedNodes.erase(n.id) != 0)
    deleteTextures({nodeTextureName(n)});
}

void TileTextures::forgetAll() {
  std::vector<std::string> names;
  for (unsigned int id : texturedNodes)
    names.push_back(nodeTextureName(tlp::node(id)));
  deleteTextures(names);
  texturedNodes.clear();
}

bool TileTextures::makeContextCurrent() {
  if (widget == nullptr)
    return false;
  widget->makeCurrent();
  // makeCurrent returns nothing, so the current context tells whether it worked.
  return QOpenGLContext::currentContext() != nullptr;
}

void TileTextures::deleteTextures(const std::vector<std::string> &names) {
  if (names.empty())
    return;
  bool current = makeContextCurrent();
  // Without the preview (its widget went first) a context of the shared
  // group frees them.
  std::unique_ptr<QOpenGLContext> context;
  QOffscreenSurface surface;
  QOpenGLContext *shared = QOpenGLContext::globalShareContext();
  // Textures are shared within a context group, so any member can delete them. With no global
  // share context either, nothing is deleted.
  if (!current && shared != nullptr) {
    context.reset(new QOpenGLContext());
    context->setShareContext(shared);
    context->setFormat(shared->format());
    surface.setFormat(shared->format());
    surface.create();
    current = context->create() && context->makeCurrent(&surface);
  }
  if (!current)
    return;
  for (const std::string &name : names)
    tlp::GlTextureManager::deleteTexture(name);
  if (context)
    context->doneCurrent();
}

unsigned int TileTextures::generateTexture(QWidget *rendered, int width, int height) {
  if (widget == nullptr)
    return UINT_MAX;
  // The widget only grows here; a larger picture is scaled down below. One of 1024 x 512 asked for
  // at 256 x 256 becomes 256 x 128.
  if (width > rendered->width())
    rendered->resize(width, rendered->height());
  if (height > rendered->height())
    rendered->resize(rendered->width(), height);
  QImage picture;
  tlp::GlMainWidget *glWidget = dynamic_cast<tlp::GlMainWidget *>(rendered);
  if (glWidget != nullptr)
    picture = glWidget->createPicture(rendered->width(), rendered->height(), true,
                                      QImage::Format_ARGB32);
  else
    picture = rendered->grab().toImage();
  if (picture.width() > width || picture.height() > height)
    picture = picture.scaled(width, height, Qt::KeepAspectRatio, Qt::FastTransformation);
  // OpenGL rows go bottom-up.
  QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888).mirrored();
  // Taking the picture may have switched contexts, so the preview's is made current only now.
  widget->makeCurrent();
  QOpenGLContext *context = QOpenGLContext::currentContext();
  if (context == nullptr)
    return UINT_MAX;
  QOpenGLFunctions *gl = context->functions();
  GLuint id = 0;
  gl->glGenTextures(1, &id);
  gl->glBindTexture(GL_TEXTURE_2D, id);
  // No mipmaps are uploaded, and the default minifying filter would need them.
  gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Four bytes per pixel make each row a multiple of 4, as this alignment expects.
  gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rgba.width(), rgba.height(), 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, rgba.constBits());
  gl->glBindTexture(GL_TEXTURE_2D, 0);
  return id;
}

void TileTextures::shareCommon(const std::string &loading, const std::string &error, int width,
                               int height) {
  // One clock and one error texture for every view of the process.
  sharesCommon = true;
  loadingName = loading;
  errorName = error;
  // The view is counted even when the textures exist already. If an earlier view could not make
  // the clock texture, this one tries again.
  if (commonTextureUsers++ != 0 && tlp::GlTextureManager::existsTexture(loading))
    return;
  QLabel label;
  label.setAutoFillBackground(true);
  QPalette palette = label.palette();
  palette.setColor(QPalette::All, QPalette::Window, QColor(255, 255, 255, 255));
  label.setPalette(palette);
  label.resize(512, 512);
  label.setAlignment(Qt::AlignCenter);
  const std::pair<const char *, std::string> pictures[] = {{":/clock.png", loading},
                                                           {":/error.png", error}};
  for (const auto &picture : pictures) {
    label.setPixmap(QPixmap(picture.first).scaled(512, 512, Qt::KeepAspectRatio));
    unsigned int id = generateTexture(&label, width, height);
    if (id != UINT_MAX)
      tlp::GlTextureManager::registerExternalTexture(picture.second, id);
  }
}

void TileTextures::releaseCommon() {
  if (!sharesCommon)
    return;
  // Cleared first, so a second release by the same view does not lower the count again. With two
  // views the count goes 2, 1, 0, and the textures are freed at 0.
  sharesCommon = false;
  if (--commonTextureUsers == 0)
    deleteTextures({loadingName, errorName});
}
