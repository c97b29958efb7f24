// Copyright Orvo Studio authors.
#include "oqk/qt/scoped_connection.h"

#include <array>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <QtCore/QObject>

namespace oqk {
namespace {

// Emits objectNameChanged on demand and counts what a connection delivered.
struct Fixture {
  QObject sender;
  int calls = 0;
  void Emit() { sender.setObjectName(sender.objectName() + "x"); }
  ScopedConnection Connect() {
    return ScopedConnection(&sender, &QObject::objectNameChanged, &sender, [this] { ++calls; });
  }
};

TEST(ScopedConnectionTest, DisconnectsWhenDestroyed) {
  Fixture f;
  {
    ScopedConnection connection = f.Connect();
    f.Emit();
  }
  f.Emit();
  EXPECT_EQ(f.calls, 1);
}

TEST(ScopedConnectionTest, DisconnectsTheOldConnectionWhenReplaced) {
  Fixture f;
  ScopedConnection connection = f.Connect();
  int replacement_calls = 0;
  connection =
      ScopedConnection(&f.sender, &QObject::objectNameChanged, [&] { ++replacement_calls; });
  f.Emit();
  EXPECT_EQ(f.calls, 0);
  EXPECT_EQ(replacement_calls, 1);
}

TEST(ScopedConnectionTest, MovingHandsTheConnectionOver) {
  Fixture f;
  ScopedConnection source = f.Connect();
  std::vector<ScopedConnection> connections;
  connections.push_back(std::move(source));
  EXPECT_FALSE(static_cast<bool>(source));  // NOLINT(bugprone-use-after-move)
  f.Emit();
  EXPECT_EQ(f.calls, 1);
  connections.clear();
  f.Emit();
  EXPECT_EQ(f.calls, 1);
}

TEST(ScopedConnectionTest, AnArrayIsResetByAssigningEmptyOnes) {
  Fixture f;
  std::array<ScopedConnection, 2> connections = {f.Connect(), f.Connect()};
  f.Emit();
  EXPECT_EQ(f.calls, 2);
  connections = {};
  f.Emit();
  EXPECT_EQ(f.calls, 2);
}

TEST(ScopedConnectionTest, ConnectsThroughAGuardedSender) {
  Fixture f;
  weak_qptr<QObject> sender = &f.sender;
  ScopedConnection connection(sender, &QObject::objectNameChanged, [&] { ++f.calls; });
  f.Emit();
  EXPECT_EQ(f.calls, 1);
}

}  // namespace
}  // namespace oqk
