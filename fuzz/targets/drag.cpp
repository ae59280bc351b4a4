// The tree panels' drag payload, as the workspace reads it from a drop: any
// bytes give groups of strings, and what is written is read back the same.
#include "FuzzTarget.h"
#include "TulipTreeWidget.h"

#include <QMimeData>

VV_FUZZ_TARGET(drag) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
  QMimeData mime;
  mime.setData(TulipTreeWidget::mimeFormat(), bytes);
  const QList<QStringList> groups = TulipTreeWidget::groupsFromMimeData(&mime);
  const QStringList strings = TulipTreeWidget::decodeStringList(bytes);
  if (TulipTreeWidget::decodeStringList(TulipTreeWidget::encodeStringList(strings)) != strings)
    vvfuzz::fail("a decoded string list does not survive encoding");
  int held = 0;
  for (const QStringList &group : groups)
    held += group.size() + 1;
  if (held > strings.size())
    vvfuzz::fail("the groups hold more strings than the payload");
  return 0;
}
