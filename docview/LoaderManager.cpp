/*
 * Maps URL schemes to prototype loaders and hands out clones, so requests never share the
 * prototype itself. Several schemes may point to one prototype, which affects how the table is
 * destroyed.
 */
#include "LoaderManager.h"

#include "DataLoader.h"
#include "FileDataLoader.h"
#include "NetworkDataLoader.h"

#include <cctype>
#include <iostream>

LoaderManager::LoaderManager() {
  loaders["file"] = new FileDataLoader();
  DataLoader *network = new NetworkDataLoader();
  loaders["http"] = network;
  loaders["https"] = network;
  loaders["ftp"] = network;
}

LoaderManager::~LoaderManager() {
  // One loader can stand under several schemes (http, https and ftp share one), so the set makes
  // sure each is deleted once.
  std::set<DataLoader *> distinct;
  for (auto &entry : loaders)
    distinct.insert(entry.second);
  for (DataLoader *loader : distinct)
    delete loader;
}

DataLoader *LoaderManager::getLoader(const std::string &scheme) {
  std::string key(scheme);
  for (char &c : key)
    c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  auto found = loaders.find(key);
  if (found == loaders.end())
    return nullptr;
  return found->second->clone();
}

DataLoader *LoaderManager::addLoader(DataLoader *prototype, const std::set<std::string> &schemes) {
  DataLoader *copy = prototype->clone();
  // Schemes already taken keep their loader: {"http", "node"} on a new manager registers the clone
  // for "node" only.
  for (const std::string &scheme : schemes) {
    if (loaders.find(scheme) != loaders.end()) {
      std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " "
                << "Error the scheme " << scheme << " is already managed" << std::endl;
      continue;
    }
    loaders[scheme] = copy;
  }
  return copy;
}
