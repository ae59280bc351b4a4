#ifndef PREFERENCESTESTSUPPORT_H
#define PREFERENCESTESTSUPPORT_H

#include <string>
#include <vector>

#include <QString>

#include <gtest/gtest.h>

namespace tlp {
class Graph;
}

// The user's settings of this test binary live in a temporary folder; each
// test starts without any algorithm list saved.
class SettingsTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
};

// Registers a test plug-in for the lifetime of the object.
class ScopedPlugin {
public:
  // kind: "measure" (sets every node to 1), "color" (sets every node red),
  // "failing measure" (fails its check with "broken on purpose"),
  // "cancelling integer" (cancels its progress, then returns true).
  ScopedPlugin(const std::string &name, const std::string &kind);
  ~ScopedPlugin();
  void remove();

private:
  std::string name;
  bool registered;
};

// Messages shown through the critical message hook while the object lives.
class RecordedMessages {
public:
  RecordedMessages();
  ~RecordedMessages();
  std::vector<QString> titles;
  std::vector<QString> texts;
};

// Raw access to the user's settings store of the lists.
void writeSetting(const char *key, const std::vector<std::string> &names);
bool hasSetting(const char *key);
std::vector<std::string> readSetting(const char *key);

// Whether Tulip registers the plug-in now.
bool registered(const std::string &name);

#endif
