/*
 * Serves the value that one node of a Tulip graph holds for one property as if it were a
 * downloaded document. A load only checks the URL and remembers it; getData reads the value
 * afterwards, so it reflects the graph at that moment. Without a graph both steps report failure.
 */
#include "GraphDataLoader.h"

#include <tulip/Graph.h>
#include <tulip/PropertyInterface.h>
#include <tulip/StringProperty.h>

#include <cstring>

void GraphDataLoader::load(const QUrl &url) {
  if (graph == nullptr) {
    emit loadFinnished(false);
    return;
  }
  NodeUrl parsed = NodeUrl::parseNodeUrl(url);
  if (parsed.node.isValid() && graph->isElement(parsed.node) &&
      !parsed.propertyName.empty() && graph->existProperty(parsed.propertyName)) {
    // Stored before the signal, because a directly connected receiver may call getData from its
    // slot.
    nodeUrl = parsed;
    emit loadFinnished(true);
  } else {
    emit loadFinnished(false);
  }
}

bool GraphDataLoader::getData(DataWithMimeType &data) {
  // Checked again, since the node or the property may have been deleted since load.
  if (graph == nullptr || !nodeUrl.node.isValid() || !graph->isElement(nodeUrl.node) ||
      !graph->existProperty(nodeUrl.propertyName))
    return false;
  tlp::PropertyInterface *property = graph->getProperty(nodeUrl.propertyName);
  std::string text;
  if (property->getTypename() == "string") {
    text = static_cast<tlp::StringProperty *>(property)->getNodeValue(nodeUrl.node);
    data.mimeType = MIMEType("text", "html");
  } else {
    text = property->getNodeStringValue(nodeUrl.node);
    data.mimeType = MIMEType("text", "plain");
  }
  data.data = QByteArray(text.c_str(), static_cast<int>(strlen(text.c_str())));
  return true;
}
