// Copyright Orvo Studio authors.
#include "oqk/qt/qobject_tree_model.h"

#include <functional>
#include <memory>

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtTest/QAbstractItemModelTester>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "oqk/qt/set_parent_at.h"
#include "oqk/qt/test/qt_gtest_printers.h"
#include "oqk/qt/test/qt_message_recorder.h"

namespace oqk {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

QObject* Make(QObject* parent, const char* name) {
  auto* object = new QObject(parent);
  object->setObjectName(QString::fromLatin1(name));
  return object;
}

// The mirrored tree as text: "name(child child(grandchild))".
QString Describe(const QAbstractItemModel& model, const QModelIndex& index) {
  QString text = index.data().toString();
  const int rows = model.rowCount(index);
  if (rows == 0)
    return text;
  QStringList children;
  for (int row = 0; row < rows; ++row)
    children.append(Describe(model, model.index(row, 0, index)));
  return text + QLatin1Char('(') + children.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QString Describe(const QObjectTreeModel& model) {
  QStringList top;
  for (int row = 0; row < model.rowCount(); ++row)
    top.append(Describe(model, model.index(row, 0)));
  return top.join(QLatin1Char(' '));
}

void RunDeferredDeletions() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Tree R (A (A1, A2, A3), B) mirrored by a model that QAbstractItemModelTester
// checks from the start; the model's row signals are recorded as texts.
class QObjectTreeModelTest : public testing::Test {
 public:
  QObjectTreeModelTest() {
    root_.setObjectName(QStringLiteral("R"));
    a_ = Make(&root_, "A");
    a1_ = Make(a_, "A1");
    a2_ = Make(a_, "A2");
    a3_ = Make(a_, "A3");
    b_ = Make(&root_, "B");
    model_ = std::make_unique<QObjectTreeModel>(&root_, nullptr);
    tester_ = std::make_unique<QAbstractItemModelTester>(
        model_.get(), QAbstractItemModelTester::FailureReportingMode::Warning);
    QObject::connect(model_.get(), &QAbstractItemModel::rowsInserted, &receiver_,
                     [this](const QModelIndex& parent, int first, int last) {
                       log_.append(QStringLiteral("inserted %1 %2-%3")
                                       .arg(parent.data().toString())
                                       .arg(first)
                                       .arg(last));
                     });
    QObject::connect(model_.get(), &QAbstractItemModel::rowsRemoved, &receiver_,
                     [this](const QModelIndex& parent, int first, int last) {
                       log_.append(QStringLiteral("removed %1 %2-%3")
                                       .arg(parent.data().toString())
                                       .arg(first)
                                       .arg(last));
                     });
    QObject::connect(
        model_.get(), &QAbstractItemModel::rowsMoved, &receiver_,
        [this](const QModelIndex& parent, int first, int last, const QModelIndex& destination,
               int row) {
          log_.append(QStringLiteral("moved %1 %2-%3 to %4 %5")
                          .arg(parent.data().toString())
                          .arg(first)
                          .arg(last)
                          .arg(destination.data().toString())
                          .arg(row));
        });
  }
  ~QObjectTreeModelTest() override {
    tester_.reset();
    model_.reset();
  }

  void TearDown() override { EXPECT_THAT(messages_.TextsOf("qt.modeltest"), IsEmpty()); }

  test::QtMessageRecorder messages_;
  QObject root_;
  QObject* a_;
  QObject* a1_;
  QObject* a2_;
  QObject* a3_;
  QObject* b_;
  std::unique_ptr<QObjectTreeModel> model_;
  std::unique_ptr<QAbstractItemModelTester> tester_;
  QObject receiver_;
  QStringList log_;
};

TEST(QObjectTreeModelOwnRootTest, WithoutAnObjectItMirrorsItsOwnEmptyRoot) {
  QObjectTreeModel model;

  ASSERT_EQ(model.rowCount(QModelIndex()), 1);
  const QModelIndex root = model.index(0, 0);
  EXPECT_EQ(root.data().toString(), QStringLiteral("Root"));
  EXPECT_EQ(model.rowCount(root), 0);
  EXPECT_EQ(model.root()->parent(), &model);
  EXPECT_EQ(model.indexOf(model.root()), root);
}

TEST_F(QObjectTreeModelTest, MirrorsTheTreeWithNamesAndObjects) {
  EXPECT_EQ(Describe(*model_), QStringLiteral("R(A(A1 A2 A3) B)"));
  const QModelIndex a2 = model_->indexOf(a2_);
  EXPECT_EQ(a2.row(), 1);
  EXPECT_EQ(a2.parent(), model_->indexOf(a_));
  EXPECT_EQ(model_->data(a2, QObjectTreeModel::kObjectRole).value<QObject*>(), a2_);
  EXPECT_FALSE(model_->data(a2, Qt::ToolTipRole).isValid());
  EXPECT_FALSE(model_->parent(model_->indexOf(&root_)).isValid());
  EXPECT_EQ(model_->roleNames().value(256), QByteArray("object"));
  EXPECT_EQ(model_->roleNames().value(Qt::DisplayRole), QByteArray("display"));
  QObject stranger;
  EXPECT_FALSE(model_->indexOf(&stranger).isValid());
  EXPECT_FALSE(model_->indexOf(nullptr).isValid());
}

TEST_F(QObjectTreeModelTest, RenamingAnObjectChangesItsDisplayOnly) {
  QList<int> roles;
  QModelIndex changed;
  QObject::connect(model_.get(), &QAbstractItemModel::dataChanged, &receiver_,
                   [&](const QModelIndex& top_left, const QModelIndex&, const QList<int>& r) {
                     changed = top_left;
                     roles = r;
                   });

  a2_->setObjectName(QStringLiteral("Second"));

  EXPECT_EQ(changed, model_->indexOf(a2_));
  EXPECT_THAT(roles, ElementsAre(Qt::DisplayRole));
  EXPECT_EQ(changed.data().toString(), QStringLiteral("Second"));
}

TEST_F(QObjectTreeModelTest, ObjectsAddedToTheTreeAppearAtTheirPlace) {
  struct Case {
    const char* name;
    std::function<void(QObjectTreeModelTest*)> add;
    QStringList log;
    const char* tree;
  };
  const Case cases[] = {
      {"a child constructed with its parent",
       [](auto* t) { Make(t->b_, "B1"); },
       {"inserted B 0-0"},
       "R(A(A1 A2 A3) B(B1))"},
      {"a parentless object placed among its siblings",
       [](auto* t) { SetParentAt(Make(nullptr, "X"), t->a_, 1); },
       {"inserted A 1-1"},
       "R(A(A1 X A2 A3) B)"},
      {"an object that brings its descendants, one block per parent",
       [](auto* t) {
         QObject* x = Make(nullptr, "X");
         Make(Make(x, "Y"), "Y1");
         Make(x, "Z");
         x->setParent(t->b_);
       },
       {"inserted B 0-0", "inserted X 0-1", "inserted Y 0-0"},
       "R(A(A1 A2 A3) B(X(Y(Y1) Z)))"},
      {"an object already scheduled for deletion",
       [](auto* t) {
         QObject* x = Make(nullptr, "X");
         x->deleteLater();
         x->setParent(t->b_);
       },
       {},
       "R(A(A1 A2 A3) B)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Back to the starting tree: copies, as deleting changes the lists.
    const QObjectList b_children = b_->children();
    qDeleteAll(b_children);
    const QObjectList a_children = a_->children();
    for (QObject* child : a_children) {
      if (child != a1_ && child != a2_ && child != a3_)
        delete child;
    }
    log_.clear();

    c.add(this);

    EXPECT_EQ(log_, c.log);
    EXPECT_EQ(Describe(*model_), QString::fromLatin1(c.tree));
  }
  RunDeferredDeletions();
}

TEST_F(QObjectTreeModelTest, PositionalReparentingIsOneMoveAndAnOrdinaryOneIsRemovalAndInsertion) {
  struct Case {
    const char* name;
    std::function<void(QObjectTreeModelTest*)> reparent;
    QStringList log;
    const char* tree;
  };
  const Case cases[] = {
      {"to another parent at a position",
       [](auto* t) { SetParentAt(t->a2_, t->b_, 0); },
       {"moved A 1-1 to B 0"},
       "R(A(A1 A3) B(A2))"},
      {"down among its siblings",
       [](auto* t) { SetParentAt(t->a1_, t->a_, 2); },
       {"moved A 0-0 to A 3"},
       "R(A(A2 A3 A1) B)"},
      {"up among its siblings",
       [](auto* t) { SetParentAt(t->a3_, t->a_, 0); },
       {"moved A 2-2 to A 0"},
       "R(A(A3 A1 A2) B)"},
      {"to its own place",
       [](auto* t) { SetParentAt(t->a2_, t->a_, 1); },
       {},
       "R(A(A1 A2 A3) B)"},
      {"with setParent() to another mirrored parent",
       [](auto* t) { t->a2_->setParent(t->b_); },
       {"removed A 1-1", "inserted B 0-0"},
       "R(A(A1 A3) B(A2))"},
      {"out of the tree",
       [](auto* t) { t->a2_->setParent(nullptr); },
       {"removed A 1-1"},
       "R(A(A1 A3) B)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetParentAt(a1_, a_, 0);
    SetParentAt(a2_, a_, 1);
    SetParentAt(a3_, a_, 2);
    log_.clear();

    c.reparent(this);

    EXPECT_EQ(log_, c.log);
    EXPECT_EQ(Describe(*model_), QString::fromLatin1(c.tree));
  }
}

TEST_F(QObjectTreeModelTest, MoveRowsReparentsTheObject) {
  struct Case {
    const char* name;
    int source_row;
    QObject* QObjectTreeModelTest::*destination;
    int destination_row;
    bool moved;
    const char* tree;
  };
  const Case cases[] = {
      {"one down: the row after the next sibling", 0, &QObjectTreeModelTest::a_, 2, true,
       "R(A(A2 A1 A3) B)"},
      {"to the end", 0, &QObjectTreeModelTest::a_, 3, true, "R(A(A2 A3 A1) B)"},
      {"up", 2, &QObjectTreeModelTest::a_, 0, true, "R(A(A3 A1 A2) B)"},
      {"onto itself", 1, &QObjectTreeModelTest::a_, 1, false, "R(A(A1 A2 A3) B)"},
      {"onto the row after itself", 1, &QObjectTreeModelTest::a_, 2, false, "R(A(A1 A2 A3) B)"},
      {"to another parent", 1, &QObjectTreeModelTest::b_, 0, true, "R(A(A1 A3) B(A2))"},
      {"a row past the end", 3, &QObjectTreeModelTest::a_, 0, false, "R(A(A1 A2 A3) B)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetParentAt(a1_, a_, 0);
    SetParentAt(a2_, a_, 1);
    SetParentAt(a3_, a_, 2);
    const QModelIndex a = model_->indexOf(a_);
    log_.clear();

    const bool moved = model_->moveRows(a, c.source_row, 1, model_->indexOf(this->*c.destination),
                                        c.destination_row);

    EXPECT_EQ(moved, c.moved);
    EXPECT_EQ(log_.size(), c.moved ? 1 : 0);
    EXPECT_EQ(Describe(*model_), QString::fromLatin1(c.tree));
  }
}

TEST_F(QObjectTreeModelTest, MoveRowsRefusesArgumentsThatNameNoMove) {
  struct Case {
    const char* name;
    std::function<bool(QObjectTreeModelTest*)> move;
  };
  const Case cases[] = {
      {"two rows",
       [](auto* t) {
         const QModelIndex a = t->model_->indexOf(t->a_);
         return t->model_->moveRows(a, 0, 2, a, 3);
       }},
      {"the top level",
       [](auto* t) { return t->model_->moveRows(QModelIndex(), 0, 1, QModelIndex(), 1); }},
      {"a negative destination",
       [](auto* t) {
         const QModelIndex a = t->model_->indexOf(t->a_);
         return t->model_->moveRows(a, 1, 1, a, -1);
       }},
      {"a destination past the end",
       [](auto* t) {
         const QModelIndex a = t->model_->indexOf(t->a_);
         return t->model_->moveRows(a, 0, 1, a, 9);
       }},
      {"below itself",
       [](auto* t) {
         const QModelIndex r = t->model_->indexOf(&t->root_);
         return t->model_->moveRows(r, 0, 1, t->model_->indexOf(t->a1_), 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages_.Clear();

    EXPECT_FALSE(c.move(this));

    EXPECT_THAT(log_, IsEmpty());
    EXPECT_EQ(messages_.TextsOf("default").size(), 1);
    EXPECT_EQ(Describe(*model_), QStringLiteral("R(A(A1 A2 A3) B)"));
  }
}

TEST_F(QObjectTreeModelTest, TheModelInsertsNothingItself) {
  const QModelIndex a = model_->indexOf(a_);

  EXPECT_FALSE(model_->insertRows(0, 1, a));
  EXPECT_FALSE(model_->insertColumns(0, 1, a));
  EXPECT_FALSE(model_->removeRows(0, 1, a));
  EXPECT_EQ(Describe(*model_), QStringLiteral("R(A(A1 A2 A3) B)"));
}

TEST_F(QObjectTreeModelTest, ADeferredDeletionRemovesTheRowBeforeTheObjectGoes) {
  Make(a2_, "A2a");
  QPointer<QObject> a2 = a2_;
  bool alive_at_removal = false;
  QObject::connect(model_.get(), &QAbstractItemModel::rowsRemoved, &receiver_,
                   [&] { alive_at_removal = !a2.isNull(); });
  log_.clear();

  a2_->deleteLater();
  EXPECT_EQ(Describe(*model_), QStringLiteral("R(A(A1 A2(A2a) A3) B)"));
  RunDeferredDeletions();

  EXPECT_TRUE(a2.isNull());
  EXPECT_TRUE(alive_at_removal);
  EXPECT_EQ(log_, QStringList{"removed A 1-1"});
  EXPECT_EQ(Describe(*model_), QStringLiteral("R(A(A1 A3) B)"));
}

TEST_F(QObjectTreeModelTest, ADeferredDeletionOfTheRootEmptiesTheModel) {
  auto* root = new QObject;
  Make(root, "child");
  QObjectTreeModel model(root, nullptr);
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);

  root->deleteLater();
  RunDeferredDeletions();

  EXPECT_EQ(model.rowCount(QModelIndex()), 0);
  EXPECT_FALSE(model.index(0, 0).isValid());
  EXPECT_EQ(model.root(), nullptr);
  EXPECT_THAT(model.TakeAllRows(QModelIndex()), IsEmpty());
}

TEST_F(QObjectTreeModelTest, AnObjectDeletedAtOnceTakesItsSubtreeWithIt) {
  Make(Make(a2_, "A2a"), "A2a1");
  log_.clear();

  delete a2_;

  EXPECT_EQ(log_, QStringList{"removed A 1-1"});
  EXPECT_EQ(Describe(*model_), QStringLiteral("R(A(A1 A3) B)"));
  // The model still follows the rest of the tree.
  Make(a1_, "A1a");
  EXPECT_EQ(Describe(*model_), QStringLiteral("R(A(A1(A1a) A3) B)"));
}

TEST_F(QObjectTreeModelTest, TakeRowsHandsOutParentlessObjectsInRowOrder) {
  Make(a2_, "A2a");
  log_.clear();

  const QList<QObject*> taken = model_->TakeRows(1, 2, model_->indexOf(a_));

  ASSERT_THAT(taken, ElementsAre(a2_, a3_));
  EXPECT_EQ(taken[0]->parent(), nullptr);
  EXPECT_EQ(taken[1]->parent(), nullptr);
  EXPECT_EQ(taken[0]->children().size(), 1);
  EXPECT_EQ(log_, QStringList{"removed A 1-2"});
  EXPECT_EQ(Describe(*model_), QStringLiteral("R(A(A1) B)"));
  // They are the caller's now: the model no longer watches them.
  Make(taken[0], "late");
  qDeleteAll(taken);
  EXPECT_EQ(log_.size(), 1);
}

TEST_F(QObjectTreeModelTest, TakeRowsRefusesBadArgumentsWithAWarning) {
  struct Case {
    const char* name;
    int row;
    int count;
    bool valid_parent;
    const char* warning;
  };
  const Case cases[] = {
      {"nothing to take", 0, 0, true, nullptr},
      {"a negative count", 0, -1, true, "TakeRows does not support negative counts (count = -1)"},
      {"a negative row", -2, 1, true,
       "QObjectTreeModel::TakeRows does not support negative row values (row = -2)"},
      {"the root's parent", 0, 1, false,
       "QObjectTreeModel::TakeRows does not support an invalid parent index. Removing the root "
       "object is prohibited."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages_.Clear();
    log_.clear();

    const QList<QObject*> taken =
        model_->TakeRows(c.row, c.count, c.valid_parent ? model_->indexOf(a_) : QModelIndex());

    EXPECT_THAT(taken, IsEmpty());
    EXPECT_THAT(log_, IsEmpty());
    if (c.warning)
      EXPECT_EQ(messages_.TextsOf("default"), QStringList{QString::fromLatin1(c.warning)});
    else
      EXPECT_THAT(messages_.messages(), IsEmpty());
    EXPECT_EQ(Describe(*model_), QStringLiteral("R(A(A1 A2 A3) B)"));
  }
}

TEST_F(QObjectTreeModelTest, TakeAllRowsOfTheTopLevelKeepsTheRoot) {
  const QList<QObject*> taken = model_->TakeAllRows(QModelIndex());

  EXPECT_THAT(taken, ElementsAre(a_, b_));
  EXPECT_EQ(Describe(*model_), QStringLiteral("R"));
  qDeleteAll(taken);
}

TEST_F(QObjectTreeModelTest, TakingRowsBeyondTheListStopsTheProcess) {
  EXPECT_DEATH(model_->TakeRows(2, 2, model_->indexOf(a_)), "row \\+ count <= siblings.size\\(\\)");
}

}  // namespace
}  // namespace oqk
