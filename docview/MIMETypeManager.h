#ifndef DOCVIEW_MIMETYPEMANAGER_H
#define DOCVIEW_MIMETYPEMANAGER_H

#include "MIMEType.h"

#include <string>
#include <unordered_map>

// The fixed table from lower-case file extension to media type.
class MIMETypeManager {
public:
  virtual ~MIMETypeManager();

  static MIMETypeManager *getInstance();

  // A copy of the extension's type (case-insensitive), or the empty type.
  MIMEType getMimeTypeForExtension(const std::string &extension) const;

  static MIMETypeManager *instance;

private:
  MIMETypeManager();
  void initMIMETab();

  // Several extensions may share one record ("jpg" and "jpeg").
  std::unordered_map<std::string, MIMEType *> table;
};

#endif
