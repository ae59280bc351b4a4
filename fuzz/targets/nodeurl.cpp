// NodeUrl: any text parses without harm, and every node with every
// property name survives toUrl then parseNodeUrl, as text and as QUrl.
#include "NodeUrl.h"
#include "FuzzTarget.h"

namespace {

void expectSame(const NodeUrl &read, const NodeUrl &written, const char *how) {
  if (read.node != written.node || read.propertyName != written.propertyName)
    vvfuzz::fail(std::string("round trip through ") + how + " changed " + written.toUrl() +
                 " into node " + std::to_string(read.node.id) + " and \"" + read.propertyName +
                 "\"");
}

} // namespace

VV_FUZZ_TARGET(nodeurl) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
  const NodeUrl fromText = NodeUrl::parseNodeUrl(text);
  const NodeUrl fromUrl = NodeUrl::parseNodeUrl(QUrl(text));
  for (const NodeUrl &read : {fromText, fromUrl})
    if (read.isValid())
      expectSame(NodeUrl::parseNodeUrl(QString::fromStdString(read.toUrl())), read, "text");

  // The first four bytes as a node id, the rest as a property name.
  if (size < 4)
    return 0;
  unsigned int id = unsigned(data[0]) | unsigned(data[1]) << 8 | unsigned(data[2]) << 16 |
                    unsigned(data[3]) << 24;
  if (id == tlp::node().id)
    return 0;
  const NodeUrl written(tlp::node(id),
                        std::string(reinterpret_cast<const char *>(data) + 4, size - 4));
  expectSame(NodeUrl::parseNodeUrl(QString::fromStdString(written.toUrl())), written, "text");
  expectSame(NodeUrl::parseNodeUrl(written.toQUrl()), written, "QUrl");
  expectSame(NodeUrl::parseNodeUrl(QUrl(written.toQUrl().toString())), written, "QUrl text");
  return 0;
}
