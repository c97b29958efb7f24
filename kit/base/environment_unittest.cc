// Copyright Orvo Studio authors.
#include "base/environment.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace base {
namespace {

TEST(EnvironmentTest, SetGetAndUnsetVariables) {
  auto env = Environment::Create();
  const char kName[] = "ORVO_ENVIRONMENT_TEST_VAR";
  ASSERT_TRUE(env->UnSetVar(kName));
  EXPECT_FALSE(env->HasVar(kName));
  EXPECT_FALSE(env->GetVar(kName).has_value());

  ASSERT_TRUE(env->SetVar(kName, "value with spaces=and equals"));
  EXPECT_TRUE(env->HasVar(kName));
  EXPECT_EQ(env->GetVar(kName), "value with spaces=and equals");

  ASSERT_TRUE(env->SetVar(kName, ""));
  EXPECT_TRUE(env->HasVar(kName)) << "set to empty is still set";
  EXPECT_EQ(env->GetVar(kName), "");

  ASSERT_TRUE(env->UnSetVar(kName));
  EXPECT_FALSE(env->HasVar(kName));
}

TEST(EnvironmentTest, BadNamesAreRefused) {
  auto env = Environment::Create();
  for (const char* name : {"", "A=B", "=A"}) {
    EXPECT_FALSE(env->SetVar(name, "x")) << name;
    EXPECT_FALSE(env->HasVar(name)) << name;
  }
}

TEST(EnvironmentTest, GetVarFallsBackToTheOtherCase) {
  auto env = Environment::Create();
  env->UnSetVar("orvo_case_test");
  ASSERT_TRUE(env->SetVar("ORVO_CASE_TEST", "upper"));
  EXPECT_EQ(env->GetVar("orvo_case_test"), "upper");
  ASSERT_TRUE(env->SetVar("orvo_case_test", "lower"));
  EXPECT_EQ(env->GetVar("orvo_case_test"), "lower") << "the exact name comes first";
  env->UnSetVar("ORVO_CASE_TEST");
  env->UnSetVar("orvo_case_test");
}

TEST(EnvironmentTest, AlterEnvironmentAddsReplacesAndRemoves) {
  const char* const base_env[] = {"A=1", "B=2", "C=3", nullptr};
  const EnvironmentMap changes = {{"B", "two"}, {"C", ""}, {"D", "4=four"}};
  const std::unique_ptr<char*[]> result = AlterEnvironment(base_env, changes);
  std::vector<std::string> entries;
  for (size_t i = 0; result[i]; ++i) entries.push_back(result[i]);
  EXPECT_EQ(entries, (std::vector<std::string>{"A=1", "B=two", "D=4=four"}));

  const char* const empty_env[] = {nullptr};
  const std::unique_ptr<char*[]> empty = AlterEnvironment(empty_env, {});
  EXPECT_EQ(empty[0], nullptr);
}

}  // namespace
}  // namespace base
