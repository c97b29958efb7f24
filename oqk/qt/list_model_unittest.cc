// Copyright Orvo Studio authors.
#include "oqk/qt/list_model.h"

#include <memory>

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtQml/QJSEngine>
#include <QtQml/QQmlEngine>
#include <QtTest/QAbstractItemModelTester>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "oqk/qt/test/qt_gtest_printers.h"
#include "oqk/qt/test/qt_message_recorder.h"
#include "oqk/qt/test/scoped_log_capture.h"

namespace oqk {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Item : public QObject {
  Q_OBJECT

 public:
  explicit Item(const char* name = "") { setObjectName(QString::fromLatin1(name)); }
};

class OtherItem : public QObject {
  Q_OBJECT
};

void RunDeferredDeletions() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A model of three items a, b, c checked by QAbstractItemModelTester from the
// start, with its signals recorded as texts.
class ListModelTest : public testing::Test {
 public:
  ListModelTest() {
    a_ = model_.Append(make_qptr<Item>("a"));
    b_ = model_.Append(make_qptr<Item>("b"));
    c_ = model_.Append(make_qptr<Item>("c"));
    tester_ = std::make_unique<QAbstractItemModelTester>(
        &model_, QAbstractItemModelTester::FailureReportingMode::Warning);
    QObject::connect(&model_, &QAbstractItemModel::rowsInserted, &receiver_,
                     [this](const QModelIndex&, int first, int last) {
                       log_.append(QStringLiteral("inserted %1-%2").arg(first).arg(last));
                     });
    QObject::connect(&model_, &QAbstractItemModel::rowsRemoved, &receiver_,
                     [this](const QModelIndex&, int first, int last) {
                       log_.append(QStringLiteral("removed %1-%2").arg(first).arg(last));
                     });
    QObject::connect(&model_, &QAbstractItemModel::rowsMoved, &receiver_,
                     [this](const QModelIndex&, int first, int last, const QModelIndex&, int to) {
                       log_.append(
                           QStringLiteral("moved %1-%2 to %3").arg(first).arg(last).arg(to));
                     });
    QObject::connect(&model_, &ListModelBase::countChanged, &receiver_,
                     [this] { log_.append(QStringLiteral("count %1").arg(model_.count())); });
    QObject::connect(&model_, &ListModelBase::cppItemWasInsertedAt, &receiver_,
                     [this](int index, QObject* item) {
                       log_.append(
                           QStringLiteral("item %1 at %2").arg(item->objectName()).arg(index));
                     });
  }
  ~ListModelTest() override {
    tester_.reset();
    RunDeferredDeletions();
  }

  void TearDown() override { EXPECT_THAT(messages_.TextsOf("qt.modeltest"), IsEmpty()); }

  QStringList Names() const {
    QStringList names;
    for (int row = 0; row < model_.rowCount(); ++row) {
      names.append(
          model_.data(model_.index(row, 0), ListModelBase::kItemRole).value<QObject*>()->objectName());
    }
    return names;
  }

  test::QtMessageRecorder messages_;
  ListModel<Item> model_;
  Item* a_;
  Item* b_;
  Item* c_;
  std::unique_ptr<QAbstractItemModelTester> tester_;
  QObject receiver_;
  QStringList log_;
};

TEST_F(ListModelTest, ItemsAreChildrenOfTheModelUnderOneRole) {
  EXPECT_EQ(model_.objectName(),
            QStringLiteral("ListModel[%1]").arg(QLatin1String(Item::staticMetaObject.className())));
  EXPECT_EQ(a_->parent(), &model_);
  EXPECT_EQ(Names(), (QStringList{"a", "b", "c"}));
  const QHash<int, QByteArray> roles{{256, "qtObject"}};
  EXPECT_EQ(model_.roleNames(), roles);
  EXPECT_FALSE(model_.data(model_.index(0, 0), Qt::DisplayRole).isValid());
  EXPECT_EQ(model_.count(), 3);
  EXPECT_EQ(model_.size(), 3);
  EXPECT_FALSE(model_.empty());
  EXPECT_EQ(model_.roleForName(QStringLiteral("qtObject")), -1);
}

TEST_F(ListModelTest, InsertingAnnouncesTheRowTheItemAndTheCount) {
  model_.InsertAt(1, make_qptr<Item>("x"));

  EXPECT_EQ(log_, (QStringList{"item x at 1", "inserted 1-1", "count 4"}));
  EXPECT_EQ(Names(), (QStringList{"a", "x", "b", "c"}));
}

TEST_F(ListModelTest, TakingAnItemHandsItBackParentlessAndNativelyOwned) {
  scoped_qptr<Item> taken = model_.TakeItemAt(1);

  EXPECT_EQ(taken.get(), b_);
  EXPECT_EQ(taken->parent(), nullptr);
  EXPECT_EQ(QJSEngine::objectOwnership(taken.get()), QJSEngine::CppOwnership);
  EXPECT_EQ(log_, (QStringList{"removed 1-1", "count 2"}));
  EXPECT_EQ(Names(), (QStringList{"a", "c"}));
}

TEST_F(ListModelTest, RemovingDefersTheDeletionAndClearingDoesNot) {
  QPointer<Item> a = a_;
  QPointer<Item> c = c_;

  model_.remove(QJSValue(0));
  EXPECT_FALSE(a.isNull());
  EXPECT_EQ(a->parent(), nullptr);
  RunDeferredDeletions();
  EXPECT_TRUE(a.isNull());

  log_.clear();
  model_.clear();
  EXPECT_TRUE(c.isNull());
  EXPECT_EQ(log_, (QStringList{"removed 0-1", "count 0"}));

  log_.clear();
  model_.clear();
  EXPECT_THAT(log_, IsEmpty());
}

TEST_F(ListModelTest, MovingAnnouncesQtsDestinationRow) {
  struct Case {
    int from;
    int to;
    QStringList log;
    QStringList names;
  };
  const Case cases[] = {
      {0, 2, {"moved 0-0 to 3"}, {"b", "c", "a"}},
      {2, 0, {"moved 2-2 to 0"}, {"c", "a", "b"}},
      {1, 1, {}, {"a", "b", "c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
    model_.MoveItem(model_.FindItemIndex(a_).value(), 0);
    model_.MoveItem(model_.FindItemIndex(b_).value(), 1);
    log_.clear();

    model_.MoveItem(c.from, c.to);

    EXPECT_EQ(log_, c.log);
    EXPECT_EQ(Names(), c.names);
  }
}

TEST_F(ListModelTest, FindsItemsByIdentity) {
  Item stranger;

  EXPECT_EQ(model_.FindItemIndex(c_).value(), 2);
  EXPECT_EQ(model_.FindItemIndex(&stranger).error(),
            QStringLiteral("The item we're looking for in the list was not found."));
  EXPECT_TRUE(model_.Contains(b_));
  EXPECT_FALSE(model_.Contains(&stranger));
}

TEST_F(ListModelTest, NativeMisuseStopsTheProcess) {
  Item stranger;
  OtherItem other;
  EXPECT_DEATH(model_.Remove(&stranger), "Item was not found in model");
  EXPECT_DEATH(model_.Contains(&other), "Check failed");
  EXPECT_DEATH(model_.GetItemAt(3), "Check failed");
}

TEST_F(ListModelTest, DestroyingTheModelDestroysItsItems) {
  QPointer<Item> item;
  {
    ListModel<Item> model;
    item = model.Append(make_qptr<Item>("x"));
  }
  RunDeferredDeletions();
  EXPECT_TRUE(item.isNull());
}

// QML calls, through a real engine: bad arguments become JavaScript errors
// with fixed texts and leave the model as it was.
class ListModelQmlTest : public ListModelTest {
 public:
  ListModelQmlTest() {
    QJSEngine::setObjectOwnership(&model_, QJSEngine::CppOwnership);
    model_.setQmlEngine(&engine_);
    engine_.globalObject().setProperty(QStringLiteral("model"), engine_.newQObject(&model_));
  }

  // Runs `code` and returns the message of what it threw, or "no error".
  QString ErrorOf(const QString& code) {
    const QJSValue result = engine_.evaluate(
        QStringLiteral("(function() { try { %1; return 'no error'; } "
                       "catch (e) { return e.message; } })()")
            .arg(code));
    return result.toString();
  }

  QQmlEngine engine_;
};

TEST_F(ListModelQmlTest, BadArgumentsAreThrownAsErrors) {
  struct Case {
    const char* code;
    const char* error;
  };
  const Case cases[] = {
      {"model.get('a')",
       " Expected remove to receive an index specifying a numeric value, but got: a"},
      {"model.get(3)", "Expected list index 3 to be in range [0, 3)"},
      {"model.get(-1)", "Expected list index -1 to be in range [0, 3)"},
      {"model.get(4294967296)", "Expected list index 4294967296 to be in range [0, 3)"},
      {"model.insert(4, model.get(0))", "Expected list index 4 to be in range [0, 4)"},
      {"model.insert(0, 42)", "Expected to receive a QObject*, but got: 42"},
      {"model.append('text')", "Expected to receive a QObject*, but got: text"},
      {"model.moveUp(0)",
       "Unable to move the first item in the list up (was given item at index 0, tried to move "
       "to index -1"},
      {"model.moveDown(2)", "Expected list index 3 to be in range [0, 3)"},
      {"model.move(0, 5)", "Expected list index 5 to be in range [0, 3)"},
      {"model.remove(3)", "Expected list index 3 to be in range [0, 3)"},
      {"model.remove(null)",
       " Expected remove to receive an index specifying a numeric value, but got: null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    log_.clear();

    EXPECT_EQ(ErrorOf(QString::fromLatin1(c.code)), QString::fromLatin1(c.error));

    EXPECT_THAT(log_, IsEmpty());
    EXPECT_EQ(Names(), (QStringList{"a", "b", "c"}));
  }
}

TEST_F(ListModelQmlTest, ItemsThatCannotBeOwnedAreRefused) {
  OtherItem other;
  QJSEngine::setObjectOwnership(&other, QJSEngine::CppOwnership);
  engine_.globalObject().setProperty(QStringLiteral("other"), engine_.newQObject(&other));

  const std::string wrong_class =
      std::string("Expected to receive a ") + Item::staticMetaObject.className() + "*, but got: ";
  EXPECT_THAT(ErrorOf(QStringLiteral("model.append(other)")).toStdString(),
              testing::StartsWith(wrong_class));
  // Already this model's (or anyone's) child: a second owner would delete it
  // twice.
  EXPECT_THAT(ErrorOf(QStringLiteral("model.append(model.get(0))")).toStdString(),
              testing::StartsWith("Expected to receive an object without a parent"));
  EXPECT_THAT(ErrorOf(QStringLiteral("model.indexOf(other)")).toStdString(),
              testing::StartsWith(wrong_class));
  EXPECT_EQ(Names(), (QStringList{"a", "b", "c"}));
}

TEST_F(ListModelQmlTest, OperationsWork) {
  auto* x = new Item("x");
  engine_.globalObject().setProperty(QStringLiteral("x"), engine_.newQObject(x));

  EXPECT_EQ(ErrorOf(QStringLiteral("model.insert(3, x)")), QStringLiteral("no error"));
  EXPECT_EQ(x->parent(), &model_);
  EXPECT_EQ(QJSEngine::objectOwnership(x), QJSEngine::CppOwnership) << "the list owns it now";
  EXPECT_EQ(engine_.evaluate(QStringLiteral("model.indexOf(x)")).toInt(), 3);
  EXPECT_TRUE(engine_.evaluate(QStringLiteral("model.contains(x)")).toBool());
  EXPECT_EQ(engine_.evaluate(QStringLiteral("model.get(3).objectName")).toString(),
            QStringLiteral("x"));
  EXPECT_EQ(engine_.evaluate(QStringLiteral("model.count")).toInt(), 4);

  log_.clear();
  engine_.evaluate(QStringLiteral("model.moveUp(3); model.moveDown(0)"));
  EXPECT_EQ(log_, (QStringList{"moved 3-3 to 2", "moved 0-0 to 2"}));
  EXPECT_EQ(Names(), (QStringList{"b", "a", "x", "c"}));

  engine_.evaluate(QStringLiteral("model.remove(2)"));
  EXPECT_EQ(Names(), (QStringList{"b", "a", "c"}));
}

TEST_F(ListModelQmlTest, AnItemNotInTheListIsNotFound) {
  Item stranger;
  QJSEngine::setObjectOwnership(&stranger, QJSEngine::CppOwnership);
  engine_.globalObject().setProperty(QStringLiteral("stranger"), engine_.newQObject(&stranger));

  EXPECT_EQ(engine_.evaluate(QStringLiteral("model.indexOf(stranger)")).toInt(), -1);
  EXPECT_FALSE(engine_.evaluate(QStringLiteral("model.contains(stranger)")).toBool());

  EXPECT_EQ(messages_.TextsOf("default"),
            QStringList{"The item we're looking for in the list was not found."});
}

TEST_F(ListModelTest, WithoutAnEngineBadArgumentsAreLoggedAsErrors) {
  test::ScopedLogCapture log;

  EXPECT_EQ(model_.get(QJSValue(QStringLiteral("a"))), nullptr);
  model_.moveUp(QJSValue(0));

  EXPECT_TRUE(log.Contains(logging::LOGGING_ERROR,
                           " Expected remove to receive an index specifying a numeric value, but "
                           "got: a"));
  EXPECT_TRUE(log.Contains(logging::LOGGING_ERROR,
                           "Unable to move the first item in the list up (was given item at "
                           "index 0, tried to move to index -1"));
  EXPECT_EQ(Names(), (QStringList{"a", "b", "c"}));
}

}  // namespace
}  // namespace oqk

#include "list_model_unittest.moc"
