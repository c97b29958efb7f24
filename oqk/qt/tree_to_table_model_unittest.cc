// Copyright Orvo Studio authors.
#include "oqk/qt/tree_to_table_model.h"

#include <functional>
#include <memory>

#include <QtCore/QSortFilterProxyModel>
#include <QtGui/QStandardItemModel>
#include <QtTest/QAbstractItemModelTester>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "oqk/qt/qobject_tree_model.h"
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

QStringList Rows(const QAbstractItemModel& table) {
  QStringList rows;
  for (int row = 0; row < table.rowCount(); ++row)
    rows.append(table.index(row, 0).data().toString());
  return rows;
}

// A table over the QObject tree R (A (A1), B), as the audio graph uses it,
// checked by QAbstractItemModelTester from the start.
class TreeToTableModelTest : public testing::Test {
 public:
  TreeToTableModelTest() {
    root_.setObjectName(QStringLiteral("R"));
    a_ = Make(&root_, "A");
    a1_ = Make(a_, "A1");
    b_ = Make(&root_, "B");
    tree_ = std::make_unique<QObjectTreeModel>(&root_, nullptr);
    tester_ = std::make_unique<QAbstractItemModelTester>(
        &table_, QAbstractItemModelTester::FailureReportingMode::Warning);
  }
  ~TreeToTableModelTest() override {
    tester_.reset();
    table_.setModel(nullptr);
  }

  void TearDown() override { EXPECT_THAT(messages_.TextsOf("qt.modeltest"), IsEmpty()); }

  test::QtMessageRecorder messages_;
  QObject root_;
  QObject* a_;
  QObject* a1_;
  QObject* b_;
  std::unique_ptr<QObjectTreeModel> tree_;
  TreeToTableModel table_;
  std::unique_ptr<QAbstractItemModelTester> tester_;
};

TEST_F(TreeToTableModelTest, AModelThatHoldsATreeIsListedWholeAtOnce) {
  table_.setModel(tree_.get());

  EXPECT_EQ(Rows(table_), (QStringList{"R", "A", "A1", "B"}));
  EXPECT_EQ(table_.count(), 4);
  EXPECT_TRUE(table_.testConsistency());
}

TEST_F(TreeToTableModelTest, RowsThatArriveOrMoveShowExpanded) {
  struct Case {
    const char* name;
    std::function<void(QObject* root, QObject* a1, QObject* b)> change;
    QStringList rows;
  };
  const Case cases[] = {
      {"a subtree below a leaf",
       [](QObject*, QObject* a1, QObject*) {
         QObject* x = Make(nullptr, "X");
         Make(x, "Y");
         x->setParent(a1);
       },
       {"R", "A", "A1", "X", "Y", "B"}},
      {"a subtree at the top of the root",
       [](QObject* root, QObject*, QObject*) {
         QObject* x = Make(nullptr, "X");
         Make(Make(x, "Y"), "Z");
         SetParentAt(x, root, 0);
       },
       {"R", "X", "Y", "Z", "A", "A1", "B"}},
      {"a row moved below a leaf",
       [](QObject*, QObject* a1, QObject* b) {
         Make(b, "B1");
         SetParentAt(b, a1, 0);
       },
       {"R", "A", "A1", "B", "B1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QObject root;
    root.setObjectName(QStringLiteral("R"));
    QObject* a1 = Make(Make(&root, "A"), "A1");
    QObject* b = Make(&root, "B");
    QObjectTreeModel tree(&root, nullptr);
    table_.setModel(&tree);

    c.change(&root, a1, b);

    EXPECT_EQ(Rows(table_), c.rows);
    EXPECT_EQ(table_.count(), c.rows.size());
    EXPECT_TRUE(table_.testConsistency());
    table_.setModel(nullptr);
  }
}

TEST_F(TreeToTableModelTest, AResetModelShowsExpanded) {
  QStandardItemModel items;
  auto* a = new QStandardItem(QStringLiteral("A"));
  a->appendRow(new QStandardItem(QStringLiteral("A1")));
  items.appendRow(a);
  QSortFilterProxyModel resetting;
  table_.setModel(&resetting);
  EXPECT_THAT(Rows(table_), IsEmpty());

  // A proxy that is given a source resets to the source's whole tree.
  resetting.setSourceModel(&items);

  EXPECT_EQ(Rows(table_), (QStringList{"A", "A1"}));
  table_.setModel(nullptr);
}

TEST_F(TreeToTableModelTest, CountFollowsTheTable) {
  int changes = 0;
  QObject receiver;  // Ends the connection with this body, before the fixture's tear-down.
  QObject::connect(&table_, &TreeToTableModel::countChanged, &receiver, [&] { ++changes; });
  EXPECT_EQ(table_.count(), 0);

  struct Step {
    const char* name;
    std::function<void(TreeToTableModelTest*)> change;
    int count;
    bool announced;
  };
  const Step steps[] = {
      {"a model", [](auto* t) { t->table_.setModel(t->tree_.get()); }, 4, true},
      {"an insertion", [](auto* t) { Make(t->b_, "B1"); }, 5, true},
      {"a removal", [](auto* t) { delete t->a_; }, 3, true},
      {"a move", [](auto* t) { SetParentAt(t->b_, &t->root_, 0); }, 3, false},
      {"no model", [](auto* t) { t->table_.setModel(nullptr); }, 0, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    changes = 0;

    step.change(this);

    EXPECT_EQ(table_.count(), step.count);
    EXPECT_EQ(table_.rowCount(), step.count);
    EXPECT_EQ(changes > 0, step.announced);
  }
}

TEST_F(TreeToTableModelTest, MapsRowsToTreeIndexesAndBack) {
  table_.setModel(tree_.get());

  EXPECT_EQ(table_.mapToSource(table_.index(2, 0)), tree_->indexOf(a1_));
  EXPECT_EQ(table_.mapFromSource(tree_->indexOf(b_)), table_.index(3, 0));
}

TEST_F(TreeToTableModelTest, MovesRowsAmongTheItemsSiblings) {
  struct Case {
    const char* name;
    int row;
    int destination;
    QList<int> tree_move;  // First row and destination among the siblings.
    QStringList rows;
  };
  const Case cases[] = {
      {"one down", 1, 3, {0, 2}, {"R", "C1", "C0", "C2"}},
      {"to the end of the table", 1, 4, {0, 3}, {"R", "C1", "C2", "C0"}},
      {"up", 3, 1, {2, 0}, {"R", "C2", "C0", "C1"}},
  };
  // R with flat children: rows R, C0, C1, C2.
  delete a_;
  delete b_;
  QObject* c0 = Make(&root_, "C0");
  QObject* c1 = Make(&root_, "C1");
  QObject* c2 = Make(&root_, "C2");
  table_.setModel(tree_.get());
  QList<int> tree_move;
  QObject::connect(tree_.get(), &QAbstractItemModel::rowsMoved, &table_,
                   [&](const QModelIndex&, int first, int, const QModelIndex&, int row) {
                     tree_move = {first, row};
                   });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetParentAt(c0, &root_, 0);
    SetParentAt(c1, &root_, 1);
    SetParentAt(c2, &root_, 2);
    tree_move.clear();

    EXPECT_TRUE(table_.moveRows(QModelIndex(), c.row, 1, QModelIndex(), c.destination));

    EXPECT_EQ(tree_move, c.tree_move);
    EXPECT_EQ(Rows(table_), c.rows);
  }
}

TEST_F(TreeToTableModelTest, AMoveBeyondTheSiblingsIsRefusedByTheTree) {
  table_.setModel(tree_.get());

  // Table row 1 (A) to the end of the table is three siblings on, past B.
  EXPECT_FALSE(table_.moveRows(QModelIndex(), 1, 1, QModelIndex(), 4));

  EXPECT_EQ(Rows(table_), (QStringList{"R", "A", "A1", "B"}));
}

TEST_F(TreeToTableModelTest, RefusesMovesItCannotMap) {
  struct Case {
    const char* name;
    bool with_model;
    std::function<bool(TreeToTableModel&)> move;
    const char* warning;
  };
  const Case cases[] = {
      {"different parents", true,
       [](auto& table) { return table.moveRows(QModelIndex(), 1, 1, table.index(0, 0), 3); },
       "Unable to move rows, both source and destination parents must be the same."},
      {"no model", false,
       [](auto& table) { return table.moveRows(QModelIndex(), 1, 1, QModelIndex(), 3); },
       "Unable to move rows, TreeToTableModel does not have a associated model."},
      {"no such row", true,
       [](auto& table) { return table.moveRows(QModelIndex(), 7, 1, QModelIndex(), 3); },
       "Unable to move rows, sourceRow / sourceParent combo invalid."},
      {"past the end", true,
       [](auto& table) { return table.moveRows(QModelIndex(), 1, 1, QModelIndex(), 5); },
       "Unable to move rows, destination is past the end of the model."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    table_.setModel(c.with_model ? tree_.get() : nullptr);
    messages_.Clear();

    EXPECT_FALSE(c.move(table_));

    EXPECT_EQ(messages_.TextsOf("default"), QStringList{QString::fromLatin1(c.warning)});
  }
  EXPECT_EQ(Rows(table_), (QStringList{"R", "A", "A1", "B"}));
}

}  // namespace
}  // namespace oqk
