// Copyright Orvo Studio authors.
#include "oqk/qt/set_parent_at.h"

#include <QtCore/QChildEvent>
#include <QtCore/QThread>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "oqk/qt/test/qt_gtest_printers.h"
namespace oqk {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

QObject* Make(QObject* parent, const char* name) {
  auto* object = new QObject(parent);
  object->setObjectName(QString::fromLatin1(name));
  return object;
}

QStringList Names(const QObject* parent) {
  QStringList names;
  for (const QObject* child : parent->children())
    names.append(child->objectName());
  return names;
}

// Writes the child events its watched objects receive as
// "<receiver> added|removed <child> (<child's parent then>)".
class ChildEventLog : public QObject {
 public:
  void Watch(QObject* object) { object->installEventFilter(this); }
  QStringList events;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved) {
      QObject* child = static_cast<QChildEvent*>(event)->child();
      events.append(QStringLiteral("%1 %2 %3 (%4)")
                        .arg(watched->objectName(),
                             event->type() == QEvent::ChildAdded ? QStringLiteral("added")
                                                                 : QStringLiteral("removed"),
                             child->objectName(),
                             child->parent() ? child->parent()->objectName()
                                             : QStringLiteral("none")));
    }
    return false;
  }
};

class SetParentAtTest : public testing::Test {
 public:
  SetParentAtTest() {
    b_.setObjectName(QStringLiteral("b"));
    c_.setObjectName(QStringLiteral("c"));
    x_ = Make(&b_, "x");
    y_ = Make(&b_, "y");
    z_ = Make(&b_, "z");
    a_ = Make(&c_, "a");
    log_.Watch(&b_);
    log_.Watch(&c_);
  }

  QObject b_;
  QObject c_;
  QObject* x_;
  QObject* y_;
  QObject* z_;
  QObject* a_;
  ChildEventLog log_;
};

TEST_F(SetParentAtTest, PlacesAChildAmongItsSiblings) {
  struct Case {
    const char* name;
    const char* child;
    int index;
    QStringList order;
  };
  const Case cases[] = {
      {"first to the middle", "x", 1, {"y", "x", "z"}},
      {"last to the front", "z", 0, {"z", "x", "y"}},
      {"an index past the end appends", "y", 5, {"x", "z", "y"}},
      {"-1 appends", "x", -1, {"y", "z", "x"}},
      {"-2 stands before the last", "x", -2, {"y", "x", "z"}},
      {"far below zero goes to the front", "z", -9, {"z", "x", "y"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    x_->setParent(nullptr);
    y_->setParent(nullptr);
    z_->setParent(nullptr);
    x_->setParent(&b_);
    y_->setParent(&b_);
    z_->setParent(&b_);
    log_.events.clear();

    SetParentAt(b_.findChild<QObject*>(QString::fromLatin1(c.child)), &b_, c.index);

    EXPECT_EQ(Names(&b_), c.order);
    // A reorder tells the parent, with the new order already in place.
    EXPECT_EQ(log_.events.size(), 2);
  }
}

TEST_F(SetParentAtTest, TheOwnPlaceChangesNothingAndSendsNothing) {
  SetParentAt(y_, &b_, 1);

  EXPECT_EQ(Names(&b_), (QStringList{"x", "y", "z"}));
  EXPECT_THAT(log_.events, IsEmpty());
}

TEST_F(SetParentAtTest, TheOldParentHearsOfTheMoveWithTheNewParentInPlace) {
  SetParentAt(a_, &b_, 0);

  EXPECT_EQ(Names(&b_), (QStringList{"a", "x", "y", "z"}));
  EXPECT_THAT(Names(&c_), IsEmpty());
  EXPECT_THAT(log_.events, ElementsAre("c removed a (b)", "b added a (b)"));
}

TEST_F(SetParentAtTest, ANullParentDetaches) {
  SetParentAt(a_, nullptr, 0);

  EXPECT_EQ(a_->parent(), nullptr);
  EXPECT_THAT(log_.events, ElementsAre("c removed a (c)"));
  delete a_;
}

TEST_F(SetParentAtTest, AParentlessObjectIsOnlyAdded) {
  QObject* w = Make(nullptr, "w");

  SetParentAt(w, &b_, 2);

  EXPECT_EQ(Names(&b_), (QStringList{"x", "y", "w", "z"}));
  EXPECT_THAT(log_.events, ElementsAre("b added w (b)"));
}

TEST_F(SetParentAtTest, ACircularHierarchyStopsTheProcess) {
  QObject* x1 = Make(x_, "x1");
  EXPECT_DEATH(SetParentAt(x_, x_, 0), "setParent would result in circular heirarchy.");
  EXPECT_DEATH(SetParentAt(x_, x1, 0), "setParent would result in circular heirarchy.");
}

TEST_F(SetParentAtTest, AParentInAnotherThreadStopsTheProcess) {
  QThread thread;
  QObject elsewhere;
  elsewhere.moveToThread(&thread);
  EXPECT_DEATH(SetParentAt(a_, &elsewhere, 0), "Cannot set parent, new parent is in a different thread");
}

}  // namespace
}  // namespace oqk
