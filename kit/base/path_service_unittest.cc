// Copyright Orvo Studio authors.
#include "base/path_service.h"

#include <unistd.h>

#include <atomic>
#include <string>

#include <gtest/gtest.h>

#include "base/environment.h"
#include "base/files/file_util.h"
#include "base/files/scoped_temp_dir.h"

namespace base {
namespace {

// Keys of a provider registered by these tests only (a range nobody else uses).
enum TestPathKey {
  TEST_PATH_START = 9900,
  TEST_DIR_COUNTED = TEST_PATH_START,  // Counts how often it is computed.
  TEST_DIR_DERIVED,                    // Asks the service for DIR_TEMP itself.
  TEST_DIR_WITH_PARENT_REF,            // Answers a path containing "..".
  TEST_DIR_OVERRIDDEN,                 // Overridden by a test.
  TEST_PATH_END,
};

std::atomic<int> g_counted_calls{0};

bool TestProvider(int key, FilePath* result) {
  switch (key) {
    case TEST_DIR_COUNTED:
      ++g_counted_calls;
      *result = FilePath("/counted");
      return true;
    case TEST_DIR_DERIVED: {
      FilePath temp;
      if (!PathService::Get(DIR_TEMP, &temp)) return false;
      *result = temp.Append("derived");
      return true;
    }
    case TEST_DIR_WITH_PARENT_REF:
      *result = FilePath("/usr/../usr/bin");
      return true;
    case TEST_DIR_OVERRIDDEN:
      *result = FilePath("/provided");
      return true;
    default:
      return false;
  }
}

void RegisterTestProviderOnce() {
  static const bool registered = [] {
    PathService::RegisterProvider(&TestProvider, TEST_PATH_START, TEST_PATH_END);
    return true;
  }();
  (void)registered;
}

TEST(PathServiceTest, KitKeysAnswerForThisProcess) {
  FilePath exe;
  ASSERT_TRUE(PathService::Get(FILE_EXE, &exe));
  FilePath proc_exe;
  ASSERT_TRUE(ReadSymbolicLink(FilePath("/proc/self/exe"), &proc_exe));
  EXPECT_EQ(exe, proc_exe);

  FilePath dir;
  ASSERT_TRUE(PathService::Get(DIR_EXE, &dir));
  EXPECT_EQ(dir, exe.DirName());
  FilePath module;
  ASSERT_TRUE(PathService::Get(FILE_MODULE, &module));
  EXPECT_EQ(module, MakeAbsoluteFilePath(exe)) << "the kit is linked into the test binary";

  FilePath cwd;
  ASSERT_TRUE(GetCurrentDirectory(&cwd));
  ASSERT_TRUE(PathService::Get(DIR_CURRENT, &dir));
  EXPECT_EQ(dir, cwd);

  const int kKeys[] = {DIR_TEMP,     DIR_HOME,           DIR_USER_DESKTOP,
                       DIR_CACHE,    DIR_APP_DATA,       DIR_USER_DOCUMENTS,
                       DIR_USER_CONFIG, DIR_USER_VIDEOS, DIR_ASSETS};
  for (int key : kKeys) {
    FilePath path;
    EXPECT_TRUE(PathService::Get(key, &path)) << key;
    EXPECT_TRUE(path.IsAbsolute()) << key << " " << path;
  }
  FilePath untouched("/untouched");
  EXPECT_FALSE(PathService::Get(PATH_END + 1, &untouched));
  EXPECT_EQ(untouched, FilePath("/untouched"));
}

TEST(PathServiceTest, ProvidersAnswerTheirRangeOnceAndMayAskForOtherKeys) {
  RegisterTestProviderOnce();
  FilePath path;
  ASSERT_TRUE(PathService::Get(TEST_DIR_COUNTED, &path));
  EXPECT_EQ(path, FilePath("/counted"));
  const int calls_after_first = g_counted_calls;
  EXPECT_GE(calls_after_first, 1);
  ASSERT_TRUE(PathService::Get(TEST_DIR_COUNTED, &path));
  EXPECT_EQ(path, FilePath("/counted"));
  EXPECT_EQ(g_counted_calls, calls_after_first) << "the first answer is kept";

  FilePath temp;
  ASSERT_TRUE(PathService::Get(DIR_TEMP, &temp));
  ASSERT_TRUE(PathService::Get(TEST_DIR_DERIVED, &path));
  EXPECT_EQ(path, temp.Append("derived"));

  ASSERT_TRUE(PathService::Get(TEST_DIR_WITH_PARENT_REF, &path));
  EXPECT_FALSE(path.ReferencesParent());
  EXPECT_EQ(path, MakeAbsoluteFilePath(FilePath("/usr/bin")));

  EXPECT_FALSE(PathService::Get(TEST_PATH_END, &path));
}

TEST(PathServiceTest, OverridesWinCreateDirectoriesAndCanBeRemoved) {
  RegisterTestProviderOnce();
  ScopedTempDir temp_dir;
  ASSERT_TRUE(temp_dir.CreateUniqueTempDir());
  const FilePath wanted = temp_dir.GetPath().Append("over/ride");

  ASSERT_TRUE(PathService::Override(TEST_DIR_OVERRIDDEN, wanted));
  EXPECT_TRUE(DirectoryExists(wanted));
  EXPECT_TRUE(PathService::IsOverriddenForTesting(TEST_DIR_OVERRIDDEN));
  FilePath path;
  ASSERT_TRUE(PathService::Get(TEST_DIR_OVERRIDDEN, &path));
  EXPECT_EQ(path, MakeAbsoluteFilePath(wanted));

  // Without creation a missing path cannot be made absolute.
  EXPECT_FALSE(PathService::OverrideAndCreateIfNeeded(
      TEST_DIR_OVERRIDDEN, temp_dir.GetPath().Append("absent"), /*is_absolute=*/false,
      /*create=*/false));
  // Already absolute: taken as given, not created.
  ASSERT_TRUE(PathService::OverrideAndCreateIfNeeded(TEST_DIR_OVERRIDDEN, FilePath("/not/made"),
                                                     /*is_absolute=*/true, /*create=*/false));
  ASSERT_TRUE(PathService::Get(TEST_DIR_OVERRIDDEN, &path));
  EXPECT_EQ(path, FilePath("/not/made"));
  EXPECT_FALSE(PathExists(FilePath("/not/made")));
  EXPECT_FALSE(PathService::OverrideAndCreateIfNeeded(TEST_DIR_OVERRIDDEN, FilePath("relative"),
                                                      /*is_absolute=*/true, /*create=*/false));

  EXPECT_TRUE(PathService::RemoveOverrideForTests(TEST_DIR_OVERRIDDEN));
  EXPECT_FALSE(PathService::RemoveOverrideForTests(TEST_DIR_OVERRIDDEN));
  ASSERT_TRUE(PathService::Get(TEST_DIR_OVERRIDDEN, &path));
  EXPECT_EQ(path, FilePath("/provided"));
}

TEST(PathServiceTest, XdgDirectoriesFollowTheEnvironment) {
  // Only in a child: the answers are cached and HOME matters to other tests.
  // The exit code is the number of the first failing case.
  auto check = [] {
    ScopedTempDir home;
    if (!home.CreateUniqueTempDir()) _exit(10);
    auto env = Environment::Create();
    env->SetVar("HOME", home.GetPath().value());
    env->SetVar("XDG_DATA_HOME", "/xdg/data/");
    env->SetVar("XDG_CACHE_HOME", "relative/is/ignored");
    env->UnSetVar("XDG_CONFIG_HOME");
    if (!CreateDirectory(home.GetPath().Append(".config"))) _exit(11);
    if (!WriteFile(home.GetPath().Append(".config/user-dirs.dirs"),
                   "# comment\n"
                   "XDG_DESKTOP_DIR=\"$HOME/My Desk\"\n"
                   "XDG_DOCUMENTS_DIR=\"/abs/docs\"\n"
                   "XDG_VIDEOS_DIR=\"bad value\"\n")) {
      _exit(12);
    }
    PathService::DisableCache();
    const struct {
      int key;
      FilePath expected;
    } cases[] = {
        {DIR_HOME, home.GetPath()},
        {DIR_APP_DATA, FilePath("/xdg/data")},
        {DIR_CACHE, home.GetPath().Append(".cache")},
        {DIR_USER_CONFIG, home.GetPath().Append(".config")},
        {DIR_USER_DESKTOP, home.GetPath().Append("My Desk")},
        {DIR_USER_DOCUMENTS, FilePath("/abs/docs")},
        {DIR_USER_VIDEOS, home.GetPath().Append("Videos")},
    };
    int failed_case = 0;
    for (size_t i = 0; i < std::size(cases) && !failed_case; ++i) {
      FilePath path;
      if (!PathService::Get(cases[i].key, &path) || path != cases[i].expected) {
        failed_case = static_cast<int>(i) + 1;
      }
    }
    (void)home.Delete();
    _exit(failed_case);
  };
  EXPECT_EXIT(check(), testing::ExitedWithCode(0), "");
}

TEST(PathServiceDeathTest, OverlappingProviderRangesAreABug) {
  RegisterTestProviderOnce();
  EXPECT_DEATH(PathService::RegisterProvider(&TestProvider, TEST_PATH_START + 1, TEST_PATH_END + 5),
               "collision");
}

}  // namespace
}  // namespace base
