// The fuzz targets' seed corpora and every input that once made a target
// fail, run through the same target bodies in the normal test suite.
#include "FuzzTarget.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

std::vector<std::string> names() {
  std::vector<std::string> all;
  for (const auto &entry : vvfuzz::targets())
    all.push_back(entry.first);
  return all;
}

class FuzzReplay : public ::testing::TestWithParam<std::string> {};

TEST_P(FuzzReplay, SeedsAndFormerFailuresPass) {
  const std::string &name = GetParam();
  vvfuzz::Entry entry = vvfuzz::targets().at(name);
  int inputs = 0;
  for (const char *folder : {"corpus", "regressions"}) {
    QDir dir(QString(VV_SOURCE_DIR "/fuzz/%1/%2").arg(folder, QString::fromStdString(name)));
    for (const QString &file : dir.entryList(QDir::Files, QDir::Name)) {
      QFile input(dir.filePath(file));
      ASSERT_TRUE(input.open(QIODevice::ReadOnly)) << file.toStdString();
      const QByteArray bytes = input.readAll();
      SCOPED_TRACE(std::string(folder) + "/" + name + "/" + file.toStdString());
      // A failing input aborts the binary; a passing one returns 0.
      EXPECT_EQ(entry(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size())),
                0);
      ++inputs;
    }
  }
  EXPECT_GT(inputs, 0) << "no seed for " << name;
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(names()),
                         [](const ::testing::TestParamInfo<std::string> &info) {
                           return info.param;
                         });

} // namespace
