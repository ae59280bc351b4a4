#ifndef DOCVIEW_LOADERMANAGER_H
#define DOCVIEW_LOADERMANAGER_H

#include <map>
#include <set>
#include <string>

class DataLoader;

// The registry from URL scheme to a prototype loader; every request gets a
// clone of the prototype.
class LoaderManager {
public:
  LoaderManager();
  virtual ~LoaderManager();

  // A new clone of the scheme's loader (owned by the caller), or null.
  DataLoader *getLoader(const std::string &scheme);
  // Registers one clone of the prototype under every still free scheme and
  // returns it; the manager owns it when at least one scheme took it.
  DataLoader *addLoader(DataLoader *prototype, const std::set<std::string> &schemes);

private:
  std::map<std::string, DataLoader *> loaders;
};

#endif
