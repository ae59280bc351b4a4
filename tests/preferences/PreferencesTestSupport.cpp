#include "PreferencesTestSupport.h"

#include <QSettings>
#include <QStringList>

#include <tulip/BooleanProperty.h>
#include <tulip/ColorProperty.h>
#include <tulip/DoubleProperty.h>
#include <tulip/IntegerProperty.h>
#include <tulip/PluginLister.h>
#include <tulip/PluginProgress.h>
#include <tulip/PropertyAlgorithm.h>

#include "CriticalMessage.h"
#include "TestSupport.h"

namespace {


// The plug-in information of a test plug-in, whose name is given at run time.
#define TEST_PLUGIN_INFORMATION(GROUP)                                                             \
  std::string author() const override {                                                            \
    return "test";                                                                                 \
  }                                                                                                \
  std::string date() const override {                                                              \
    return "";                                                                                     \
  }                                                                                                \
  std::string info() const override {                                                              \
    return "";                                                                                     \
  }                                                                                                \
  std::string release() const override {                                                           \
    return "1.0";                                                                                  \
  }                                                                                                \
  std::string tulipRelease() const override {                                                      \
    return TULIP_VERSION;                                                                          \
  }                                                                                                \
  std::string group() const override {                                                             \
    return GROUP;                                                                                  \
  }


// Tulip calls check before run, so a failing measure is refused with its error text and run does
// not get to set the nodes to 1.
class TestMeasure : public tlp::DoubleAlgorithm {
public:
  TEST_PLUGIN_INFORMATION("Test::Measures")
  TestMeasure(const tlp::PluginContext *context, std::string name, bool fails)
      : tlp::DoubleAlgorithm(context), pluginName(std::move(name)), fails(fails) {}
  // Tulip lists a plug-in under the name its instance reports, so this must return the name given
  // to the factory; ScopedPlugin later removes the plug-in by that same name.
  std::string name() const override {
    return pluginName;
  }
  bool check(std::string &error) override {
    if (fails)
      error = "broken on purpose";
    return !fails;
  }
  bool run() override {
    result->setAllNodeValue(1);
    return true;
  }
  std::string pluginName;
  bool fails;
};

class TestColor : public tlp::ColorAlgorithm {
public:
  TEST_PLUGIN_INFORMATION("")
  TestColor(const tlp::PluginContext *context, std::string name)
      : tlp::ColorAlgorithm(context), pluginName(std::move(name)) {}
  std::string name() const override {
    return pluginName;
  }
  bool run() override {
    for (const tlp::node &n : graph->nodes())
      result->setNodeValue(n, tlp::Color(255, 0, 0, 255));
    return true;
  }
  std::string pluginName;
};

// Reports success although it was cancelled, so a caller can learn of the cancellation from the
// progress object but not from the return value.
class TestCancellingInteger : public tlp::IntegerAlgorithm {
public:
  TEST_PLUGIN_INFORMATION("")
  TestCancellingInteger(const tlp::PluginContext *context, std::string name)
      : tlp::IntegerAlgorithm(context), pluginName(std::move(name)) {}
  std::string name() const override {
    return pluginName;
  }
  bool run() override {
    // The value is written before the cancel, so a caller that takes over the result regardless of
    // the cancellation would show 7 on the nodes.
    result->setAllNodeValue(7);
    pluginProgress->cancel();
    return true;
  }
  std::string pluginName;
};

class TestFactory : public tlp::PluginFactory {
public:
  TestFactory(std::string name, std::string kind) : name(std::move(name)), kind(std::move(kind)) {}
  // The kind is compared as exact text. Whatever matches neither of the first two becomes a
  // TestMeasure, and that one fails its check for "failing measure" alone, so a misspelt kind
  // gives a working measure and no error.
  tlp::Plugin *createPluginObject(tlp::PluginContext *context) override {
    if (kind == "color")
      return new TestColor(context, name);
    if (kind == "cancelling integer")
      return new TestCancellingInteger(context, name);
    return new TestMeasure(context, name, kind == "failing measure");
  }
  std::string name, kind;
};

} // namespace

void SettingsTest::SetUp() {
  // Both names are given explicitly, so the store does not depend on the names set on the
  // application object.
  QSettings settings(QStringLiteral("Tulip"), QStringLiteral("VelmoraViz"));
  settings.clear();
  settings.sync();
}

void SettingsTest::TearDown() {
  SetUp();
}

ScopedPlugin::ScopedPlugin(const std::string &name, const std::string &kind) : name(name), registered(true) {
  tlp::PluginLister::registerPlugin(new TestFactory(name, kind));
}

ScopedPlugin::~ScopedPlugin() {
  remove();
}

// The flag makes a second call do nothing. A test can remove the plug-in early, and the destructor
// then leaves alone another plug-in registered under the same name since.
void ScopedPlugin::remove() {
  if (registered)
    tlp::PluginLister::removePlugin(name);
  registered = false;
}

RecordedMessages::RecordedMessages() {
  // The hook keeps a pointer to this object, so the recorder must stay where it was built for as
  // long as the hook is set.
  vvplatform::CriticalMessage::setHook([this](QWidget *, const QString &title, const QString &text) {
    // Both lists grow together: titles[i] and texts[i] belong to the same message.
    titles.push_back(title);
    texts.push_back(text);
  });
}

RecordedMessages::~RecordedMessages() {
  // An empty hook is set, not the one that was there before. Recorders should therefore not be
  // nested: the end of the inner one would also stop the outer one.
  vvplatform::CriticalMessage::setHook(vvplatform::CriticalMessage::Hook());
}

// An empty vector still writes an entry, so hasSetting then answers true; that is not the same as
// a key that was not written.
void writeSetting(const char *key, const std::vector<std::string> &names) {
  QStringList list;
  for (const std::string &name : names)
    list << QString::fromStdString(name);
  QSettings settings(QStringLiteral("Tulip"), QStringLiteral("VelmoraViz"));
  settings.setValue(QString::fromLatin1(key), QVariant(list));
  settings.sync();
}

bool hasSetting(const char *key) {
  QSettings settings(QStringLiteral("Tulip"), QStringLiteral("VelmoraViz"));
  return settings.contains(QString::fromLatin1(key));
}

// A missing key gives an invalid value and so an empty result, just like a stored empty list; use
// hasSetting to tell the two apart.
std::vector<std::string> readSetting(const char *key) {
  QSettings settings(QStringLiteral("Tulip"), QStringLiteral("VelmoraViz"));
  std::vector<std::string> names;
  for (const QString &name : settings.value(QString::fromLatin1(key)).toStringList())
    names.push_back(name.toStdString());
  return names;
}

bool registered(const std::string &name) {
  return tlp::PluginLister::pluginExists(name);
}
