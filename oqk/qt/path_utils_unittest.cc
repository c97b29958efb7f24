// Copyright Orvo Studio authors.
#include "oqk/qt/path_utils.h"

#include <gtest/gtest.h>
#include <QtCore/QString>
#include <QtCore/QUrl>

namespace oqk {
namespace {

TEST(PathUtilsTest, OnlyLocalFileUrlsGiveAPath) {
  struct Case {
    const char* url;
    std::optional<std::string> path;
  } cases[] = {
      {"file:///tmp/session.json", "/tmp/session.json"},
      {"file:///tmp/with%20blank/Sc%C3%A8ne.json", "/tmp/with blank/Sc\xC3\xA8ne.json"},
      {"https://example.com/session.json", std::nullopt},
      {"qrc:/Orvo/Shell/Main.qml", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<base::FilePath> path = toFilePath(QUrl(QString::fromUtf8(c.url)));
    ASSERT_EQ(path.has_value(), c.path.has_value()) << c.url;
    if (path) {
      EXPECT_EQ(path->value(), *c.path) << c.url;
    }
  }
}

TEST(PathUtilsTest, PlatformPathStringIsUtf8) {
  EXPECT_EQ(toPlatformPathString(QString::fromUtf8("/tmp/Sc\xC3\xA8ne")), "/tmp/Sc\xC3\xA8ne");
}

}  // namespace
}  // namespace oqk
