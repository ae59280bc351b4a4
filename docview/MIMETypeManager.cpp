/*
 * Keeps the table from file extensions to media types behind a single instance, created at the
 * first getInstance call. Extensions with the same type share one record, so the records are
 * gathered in a set before deletion. Lookups return copies.
 */
#include "MIMETypeManager.h"

#include <cctype>
#include <set>

MIMETypeManager *MIMETypeManager::instance = nullptr;

MIMETypeManager::MIMETypeManager() {
  initMIMETab();
}

MIMETypeManager::~MIMETypeManager() {
  std::set<MIMEType *> records;
  for (auto &entry : table)
    records.insert(entry.second);
  for (MIMEType *record : records)
    delete record;
}

MIMETypeManager *MIMETypeManager::getInstance() {
  if (instance == nullptr)
    instance = new MIMETypeManager();
  return instance;
}

void MIMETypeManager::initMIMETab() {
  MIMEType *html = new MIMEType("text", "html");
  table["html"] = html;
  table["htm"] = html;
  table["php"] = html;
  table["txt"] = new MIMEType("text", "plain");
  table["xml"] = new MIMEType("text", "xml");
  table["gif"] = new MIMEType("image", "gif");
  MIMEType *jpeg = new MIMEType("image", "jpeg");
  table["jpg"] = jpeg;
  table["jpeg"] = jpeg;
  table["png"] = new MIMEType("image", "png");
  table["tlp"] = new MIMEType("application", "tulip");
  table["mpg"] = new MIMEType("video", "mpeg");
}

MIMEType MIMETypeManager::getMimeTypeForExtension(const std::string &extension) const {
  // Table keys are lower case, so "HTM" finds the "htm" record. The cast to unsigned char is
  // needed because tolower is undefined for negative values other than EOF.
  std::string key(extension);
  for (char &c : key)
    c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  auto found = table.find(key);
  if (found == table.end())
    return MIMEType();
  return *found->second;
}
