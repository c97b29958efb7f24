// Copyright Orvo Studio authors.
#include "base/at_exit.h"

#include <string>

#include <gtest/gtest.h>

#include "base/functional/bind.h"

namespace base {
namespace {

void AppendChar(void* param) {
  static_cast<std::string*>(param)->push_back('c');
}

TEST(AtExitTest, CallbacksRunLastRegisteredFirstAndOnlyOnce) {
  std::string order;
  {
    ShadowingAtExitManager manager;
    AtExitManager::RegisterTask(BindOnce([](std::string* s) { s->push_back('1'); }, &order));
    AtExitManager::RegisterCallback(&AppendChar, &order);
    AtExitManager::RegisterTask(BindOnce([](std::string* s) { s->push_back('3'); }, &order));
    EXPECT_EQ(order, "");
    AtExitManager::ProcessCallbacksNow();
    EXPECT_EQ(order, "3c1");
    AtExitManager::ProcessCallbacksNow();
    EXPECT_EQ(order, "3c1");
    AtExitManager::RegisterTask(BindOnce([](std::string* s) { s->push_back('4'); }, &order));
  }
  EXPECT_EQ(order, "3c14") << "the rest runs when the manager ends";
}

TEST(AtExitTest, ACallbackRegisteredWhileProcessingAlsoRuns) {
  std::string order;
  {
    ShadowingAtExitManager manager;
    AtExitManager::RegisterTask(BindOnce(
        [](std::string* s) {
          s->push_back('a');
          AtExitManager::RegisterTask(BindOnce([](std::string* t) { t->push_back('b'); }, s));
        },
        &order));
  }
  EXPECT_EQ(order, "ab");
}

TEST(AtExitTest, ShadowsNestAndKeepTheirOwnCallbacks) {
  std::string order;
  {
    ShadowingAtExitManager outer;
    AtExitManager::RegisterTask(BindOnce([](std::string* s) { s->push_back('o'); }, &order));
    {
      ShadowingAtExitManager inner;
      AtExitManager::RegisterTask(BindOnce([](std::string* s) { s->push_back('i'); }, &order));
    }
    EXPECT_EQ(order, "i");
  }
  EXPECT_EQ(order, "io");
}

TEST(AtExitDeathTest, RegisteringWithoutAManagerIsABug) {
  EXPECT_DEATH(AtExitManager::RegisterTask(BindOnce([] {})), "without an AtExitManager");
}

TEST(AtExitDeathTest, ASecondNonShadowingManagerIsABug) {
  EXPECT_DEATH(
      {
        AtExitManager first;
        AtExitManager second;
      },
      "already alive");
}

}  // namespace
}  // namespace base
