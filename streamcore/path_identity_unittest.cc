// Copyright Orvo Studio authors.
#include "streamcore/path_identity.h"

#include <gtest/gtest.h>

#include "base/files/file_path.h"
#include "base/files/file_util.h"
#include "base/files/scoped_temp_dir.h"

namespace streamcore {
namespace {

class PathIdentityTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.CreateUniqueTempDir());
    ASSERT_TRUE(base::CreateDirectory(Path("dir")));
    ASSERT_TRUE(base::CreateDirectory(Path("other")));
    ASSERT_TRUE(base::CreateSymbolicLink(Path("dir"), Path("link")));
  }
  base::FilePath Path(const char* name) const { return temp_.GetPath().Append(name); }

  base::ScopedTempDir temp_;
};

TEST_F(PathIdentityTest, PathsReferToTheSameLocationBySpellingOrByIdentity) {
  struct Case {
    base::FilePath a;
    base::FilePath b;
    bool same;
  } cases[] = {
      {Path("dir"), Path("dir"), true},
      {Path("dir"), base::FilePath(Path("dir").value() + "/"), true},
      {Path("link"), Path("dir"), true},
      {Path("dir"), Path("other"), false},
      // Missing paths have no identity: only their spellings compare.
      {Path("missing"), base::FilePath(Path("missing").value() + "/"), true},
      {Path("missing"), Path("dir"), false},
      {base::FilePath(), Path("dir"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a.value() + " vs " + c.b.value());
    EXPECT_EQ(PathsReferToSameLocation(c.a, c.b), c.same);
    EXPECT_EQ(PathsReferToSameLocation(c.b, c.a), c.same);
  }
}

TEST_F(PathIdentityTest, TheCanonicalFormResolvesLinksOrKeepsTheSpelling) {
  const std::optional<PathIdentity> dir = GetPathIdentity(Path("dir"));
  ASSERT_TRUE(dir);
  EXPECT_EQ(GetCanonicalPath(Path("link")), dir->canonical);
  EXPECT_EQ(GetCanonicalPath(base::FilePath(Path("dir").value() + "/")), dir->canonical);
  EXPECT_FALSE(GetPathIdentity(Path("missing")));
  EXPECT_EQ(GetCanonicalPath(base::FilePath(Path("missing").value() + "/")), Path("missing"));
}

TEST(MsixPackageFamilyTest, ParsesTheFamilyNameOfAPackagedDataPath) {
  struct Case {
    const char* text;
    std::optional<std::string> name;
  } cases[] = {
      {"/Users/a/AppData/Local/Packages/Studio_1a2b/LocalCache/Local/OrvoStudio", "studio"},
      {"C:\\Users\\b\\appdata\\local\\packages\\studio_9z8y\\localcache\\local\\orvostudio\\",
       "studio"},
      {"AppData/Local/Packages/My_Studio_1a2b/LocalCache/Local/OrvoStudio", "my_studio"},
      // The last occurrence of the packages folder counts.
      {"/AppData/Local/Packages/x_1/AppData/Local/Packages/Other_2/LocalCache/Local/OrvoStudio",
       "other"},
      {"\\\\server\\AppData\\Local\\Packages\\Studio_1\\LocalCache\\Local\\OrvoStudio",
       std::nullopt},
      {"/AppData/Local/Packages/Studio/LocalCache/Local/OrvoStudio", std::nullopt},
      {"/AppData/Local/Packages/_1a2b/LocalCache/Local/OrvoStudio", std::nullopt},
      {"/AppData/Local/Packages/Studio_/LocalCache/Local/OrvoStudio", std::nullopt},
      {"/AppData/Local/Packages/Studio_1/LocalCache/Local/OrvoStudio/extra", std::nullopt},
      {"/AppData/Local/Packages/Studio_1/LocalCache/Local", std::nullopt},
      {"/home/a/.local/share/OrvoStudio", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseMsixPackageFamilyName(c.text), c.name);
  }
}

TEST(MsixPackageFamilyTest, PathsOfOneFamilyUnderDifferentProfilesAreEquivalent) {
  EXPECT_TRUE(MsixPackageFamilyEquivalent(
      "/old/AppData/Local/Packages/Studio_1a2b/LocalCache/Local/OrvoStudio",
      "\\new\\appdata\\local\\packages\\studio_9z8y\\localcache\\local\\orvostudio"));
  EXPECT_FALSE(MsixPackageFamilyEquivalent(
      "/old/AppData/Local/Packages/Studio_1a2b/LocalCache/Local/OrvoStudio",
      "/new/AppData/Local/Packages/Other_1a2b/LocalCache/Local/OrvoStudio"));
  EXPECT_FALSE(MsixPackageFamilyEquivalent("/a/OrvoStudio", "/a/OrvoStudio"));
}

}  // namespace
}  // namespace streamcore
