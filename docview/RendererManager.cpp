/*
 * Maps sets of media types to prototype renderers, picks one for a document and lets a fresh clone
 * build the widget. The prototypes belong to the manager and live as long as it does.
 */
#include "RendererManager.h"

#include "GraphDataRenderer.h"
#include "HtmlDataRenderer.h"
#include "ImageDataRenderer.h"
#include "TextDataRenderer.h"

#include <memory>
#include <vector>

RendererManager::RendererManager() {
  renderers[{MIMEType("text", MIMETypeAllSubTypeCompatibility), MIMEType("text", "plain"),
             MIMEType("text", "xml")}] = new TextDataRenderer();
  renderers[{MIMEType("image", MIMETypeAllSubTypeCompatibility), MIMEType("image", "gif"),
             MIMEType("image", "jpeg"), MIMEType("image", "png")}] = new ImageDataRenderer();
  renderers[{MIMEType("text", "html")}] = new HtmlDataRenderer();
  renderers[{MIMEType("application", "tulip")}] = new GraphDataRenderer();
  defaultRenderer = new TextDataRenderer();
}

RendererManager::~RendererManager() {
  for (auto &entry : renderers)
    delete entry.second;
  delete defaultRenderer;
}

DataRenderer *RendererManager::chooseRenderer(const MIMEType &type) const {
  // Wildcard hits wait until the search is over, as a later entry may match exactly: text/html
  // also fits the text wildcard but must get the HTML renderer. image/bmp ends at the image
  // wildcard, application/pdf at the default.
  std::vector<DataRenderer *> wildcards;
  for (auto &entry : renderers) {
    for (const MIMEType &served : entry.first) {
      if (served.type != type.type)
        continue;
      if (served.subType == type.subType)
        return entry.second;
      if (served.subType == MIMETypeAllSubTypeCompatibility)
        wildcards.push_back(entry.second);
    }
  }
  return wildcards.empty() ? defaultRenderer : wildcards.front();
}

QWidget *RendererManager::getRender(const DataWithMimeType &data, const QUrl &url) {
  // The clone is deleted on return, so the widget must not rely on it.
  std::unique_ptr<DataRenderer> renderer(chooseRenderer(data.mimeType)->clone());
  return renderer->getWidget(data, url);
}

QWidget *RendererManager::getPreviewRender(const DataWithMimeType &data, const QUrl &url) {
  std::unique_ptr<DataRenderer> renderer(chooseRenderer(data.mimeType)->clone());
  return renderer->getPreviewWidget(data, url);
}
