// Copyright Orvo Studio authors.
#include "oqk/qt/tree_to_list_proxy_model.h"

#include <functional>
#include <memory>

#include <QtCore/QPersistentModelIndex>
#include <QtCore/QStringListModel>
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

constexpr int kCustomRole = Qt::UserRole + 44;

// "name/depth" for every row.
QStringList Rows(const TreeToListProxyModel& proxy) {
  QStringList rows;
  for (int row = 0; row < proxy.rowCount(); ++row) {
    rows.append(proxy.index(row, 0).data().toString() + QLatin1Char('/') +
                QString::number(proxy.data(proxy.index(row, 0), 254).toInt()));
  }
  return rows;
}

// Records the proxy's row signals as short texts, and checks the proxy with
// QAbstractItemModelTester from the start.
class TreeToListProxyModelTestBase : public testing::Test {
 public:
  void Watch() {
    tester_ = std::make_unique<QAbstractItemModelTester>(
        &proxy_, QAbstractItemModelTester::FailureReportingMode::Warning);
    QObject::connect(&proxy_, &QAbstractItemModel::rowsInserted, &receiver_,
                     [this](const QModelIndex&, int first, int last) {
                       log_.append(QStringLiteral("inserted %1-%2").arg(first).arg(last));
                     });
    QObject::connect(&proxy_, &QAbstractItemModel::rowsRemoved, &receiver_,
                     [this](const QModelIndex&, int first, int last) {
                       log_.append(QStringLiteral("removed %1-%2").arg(first).arg(last));
                     });
    QObject::connect(&proxy_, &QAbstractItemModel::rowsMoved, &receiver_,
                     [this](const QModelIndex&, int first, int last, const QModelIndex&, int to) {
                       log_.append(
                           QStringLiteral("moved %1-%2 to %3").arg(first).arg(last).arg(to));
                     });
    QObject::connect(&proxy_, &QAbstractItemModel::modelReset, &receiver_,
                     [this] { log_.append(QStringLiteral("reset")); });
    QObject::connect(&proxy_, &QAbstractItemModel::layoutChanged, &receiver_,
                     [this] { log_.append(QStringLiteral("layout")); });
    QObject::connect(&proxy_, &TreeToListProxyModel::rootIndexChanged, &receiver_,
                     [this] { log_.append(QStringLiteral("root")); });
    QObject::connect(
        &proxy_, &QAbstractItemModel::dataChanged, &receiver_,
        [this](const QModelIndex& top_left, const QModelIndex& bottom_right,
               const QList<int>& roles) {
          QStringList role_texts;
          for (int role : roles)
            role_texts.append(QString::number(role));
          log_.append(QStringLiteral("changed %1-%2 [%3]")
                          .arg(top_left.row())
                          .arg(bottom_right.row())
                          .arg(role_texts.join(QLatin1Char(','))));
        });
  }

  void TearDown() override { EXPECT_THAT(messages_.TextsOf("qt.modeltest"), IsEmpty()); }

  test::QtMessageRecorder messages_;
  TreeToListProxyModel proxy_;
  QObject receiver_;
  std::unique_ptr<QAbstractItemModelTester> tester_;
  QStringList log_;
};

// Source tree A (A1 (A1a), A2), B in a QStandardItemModel.
class TreeToListProxyModelTest : public TreeToListProxyModelTestBase {
 public:
  TreeToListProxyModelTest() {
    a_ = Add(nullptr, "A");
    a1_ = Add(a_, "A1");
    a1a_ = Add(a1_, "A1a");
    a2_ = Add(a_, "A2");
    b_ = Add(nullptr, "B");
  }
  ~TreeToListProxyModelTest() override {
    // The tester reads the proxy while it is torn down, and the recorders
    // capture the tests' locals: let them go before the source does.
    tester_.reset();
    QObject::disconnect(&proxy_, nullptr, &receiver_, nullptr);
    proxy_.setSourceModel(nullptr);
  }

  QStandardItem* Add(QStandardItem* parent, const char* name) {
    auto* item = new QStandardItem(QString::fromLatin1(name));
    (parent ? parent : source_.invisibleRootItem())->appendRow(item);
    return item;
  }
  QModelIndex IndexOf(QStandardItem* item) const { return item ? item->index() : QModelIndex(); }

  QStandardItemModel source_;
  QStandardItem* a_;
  QStandardItem* a1_;
  QStandardItem* a1a_;
  QStandardItem* a2_;
  QStandardItem* b_;
};

TEST(TreeToListProxyModelEmptyTest, WithoutSourceItIsAnEmptyListWithItsOwnRolesOnly) {
  TreeToListProxyModel proxy;

  EXPECT_EQ(proxy.rowCount(), 0);
  EXPECT_EQ(proxy.columnCount(), 0);
  EXPECT_EQ(proxy.count(), 0);
  EXPECT_FALSE(proxy.index(0, 0).isValid());
  const QHash<int, QByteArray> expected{{254, "depth"}, {255, "sourceIndex"}};
  EXPECT_EQ(proxy.roleNames(), expected);
}

TEST_F(TreeToListProxyModelTest, ListsTheTreeBelowTheRootInPreOrderWithDepths) {
  struct Case {
    const char* name;
    std::function<QStandardItem*(TreeToListProxyModelTest*)> root;
    QStringList rows;
  };
  const Case cases[] = {
      {"no root", [](auto*) -> QStandardItem* { return nullptr; },
       {"A/0", "A1/1", "A1a/2", "A2/1", "B/0"}},
      {"root A", [](auto* t) { return t->a_; }, {"A1/0", "A1a/1", "A2/0"}},
      {"root A1", [](auto* t) { return t->a1_; }, {"A1a/0"}},
      {"root B (no children)", [](auto* t) { return t->b_; }, {}},
  };
  proxy_.setSourceModel(&source_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    proxy_.setRootIndex(IndexOf(c.root(this)));
    EXPECT_EQ(Rows(proxy_), c.rows);
    EXPECT_EQ(proxy_.count(), c.rows.size());
  }
}

TEST_F(TreeToListProxyModelTest, RowsMapToTheirSourceItemsAndBack) {
  proxy_.setSourceModel(&source_);

  EXPECT_EQ(proxy_.mapToSource(proxy_.index(2, 0)), IndexOf(a1a_));
  EXPECT_EQ(proxy_.sourceIndexForRow(3), IndexOf(a2_));
  EXPECT_EQ(proxy_.data(proxy_.index(3, 0), 255).value<QPersistentModelIndex>(), IndexOf(a2_));
  EXPECT_EQ(proxy_.mapFromSource(IndexOf(b_)), proxy_.index(4, 0));
  EXPECT_EQ(proxy_.rowForSourceIndex(IndexOf(a1_)), 1);
  EXPECT_EQ(proxy_.depthForRow(2), 2);
  EXPECT_EQ(proxy_.depthForRow(5), -1);
  EXPECT_FALSE(proxy_.mapToSource(proxy_.index(9, 0)).isValid());

  proxy_.setRootIndex(IndexOf(a_));
  EXPECT_FALSE(proxy_.isSourceIndexVisible(IndexOf(a_)));
  EXPECT_FALSE(proxy_.mapFromSource(IndexOf(b_)).isValid());
  EXPECT_EQ(proxy_.rowForSourceIndex(IndexOf(b_)), -1);
  EXPECT_TRUE(proxy_.isSourceIndexVisible(IndexOf(a2_)));
}

TEST_F(TreeToListProxyModelTest, WritesGoToTheSourceExceptTheProxysOwnRoles) {
  proxy_.setSourceModel(&source_);

  EXPECT_TRUE(proxy_.setData(proxy_.index(1, 0), QStringLiteral("First"), Qt::DisplayRole));
  EXPECT_EQ(a1_->text(), QStringLiteral("First"));
  EXPECT_FALSE(proxy_.setData(proxy_.index(1, 0), 7, 254));
  EXPECT_FALSE(proxy_.setData(proxy_.index(1, 0), QVariant(), 255));
  EXPECT_FALSE(proxy_.setData(proxy_.index(8, 0), QStringLiteral("x"), Qt::DisplayRole));
  EXPECT_EQ(proxy_.flags(proxy_.index(1, 0)), source_.flags(IndexOf(a1_)));
  EXPECT_EQ(proxy_.flags(QModelIndex()), Qt::NoItemFlags);
}

TEST_F(TreeToListProxyModelTest, InsertedSourceRowsBecomeOneBlockWithTheirSubtrees) {
  struct Case {
    const char* name;
    std::function<QStandardItem*(TreeToListProxyModelTest*)> root;
    // Inserts into the source.
    std::function<void(TreeToListProxyModelTest*)> insert;
    QStringList log;
    QStringList rows;
  };
  const auto make_x_with_y = [] {
    auto* x = new QStandardItem(QStringLiteral("X"));
    x->appendRow(new QStandardItem(QStringLiteral("Y")));
    return x;
  };
  const Case cases[] = {
      {"X with child Y as A1's second child",
       [](auto*) -> QStandardItem* { return nullptr; },
       [&](auto* t) { t->a1_->appendRow(make_x_with_y()); },
       {"inserted 3-4"},
       {"A/0", "A1/1", "A1a/2", "X/2", "Y/3", "A2/1", "B/0"}},
      {"top level between A and B",
       [](auto*) -> QStandardItem* { return nullptr; },
       [&](auto* t) { t->source_.insertRow(1, make_x_with_y()); },
       {"inserted 4-5"},
       {"A/0", "A1/1", "A1a/2", "A2/1", "X/0", "Y/1", "B/0"}},
      {"first child of the root",
       [](auto* t) { return t->a_; },
       [&](auto* t) { t->a_->insertRow(0, make_x_with_y()); },
       {"inserted 0-1"},
       {"X/0", "Y/1", "A1/0", "A1a/1", "A2/0"}},
      {"first child of a childless item",
       [](auto*) -> QStandardItem* { return nullptr; },
       [](auto* t) { t->b_->appendRow(new QStandardItem(QStringLiteral("X"))); },
       {"inserted 5-5"},
       {"A/0", "A1/1", "A1a/2", "A2/1", "B/0", "X/1"}},
      {"outside the root",
       [](auto* t) { return t->a_; },
       [&](auto* t) { t->b_->appendRow(make_x_with_y()); },
       {},
       {"A1/0", "A1a/1", "A2/0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TreeToListProxyModelTest* t = this;
    proxy_.setSourceModel(nullptr);
    source_.clear();
    a_ = Add(nullptr, "A");
    a1_ = Add(a_, "A1");
    a1a_ = Add(a1_, "A1a");
    a2_ = Add(a_, "A2");
    b_ = Add(nullptr, "B");
    proxy_.setSourceModel(&source_);
    proxy_.setRootIndex(IndexOf(c.root(t)));
    if (!tester_)
      Watch();
    log_.clear();

    c.insert(t);

    EXPECT_EQ(log_, c.log);
    EXPECT_EQ(Rows(proxy_), c.rows);
  }
}

TEST_F(TreeToListProxyModelTest, RemovalIsAnnouncedWhileTheSourceStillHoldsTheRows) {
  proxy_.setSourceModel(&source_);
  Watch();
  int source_rows_at_removal = -1;
  QObject::connect(&proxy_, &QAbstractItemModel::rowsRemoved, &receiver_,
                   [&] { source_rows_at_removal = source_.rowCount(IndexOf(a_)); });

  a_->removeRow(0);

  EXPECT_EQ(log_, QStringList{"removed 1-2"});
  EXPECT_EQ(source_rows_at_removal, 2);
  EXPECT_EQ(Rows(proxy_), (QStringList{"A/0", "A2/1", "B/0"}));
}

TEST_F(TreeToListProxyModelTest, RemovalOutsideTheRootChangesNothing) {
  proxy_.setSourceModel(&source_);
  proxy_.setRootIndex(IndexOf(a_));
  Watch();

  source_.removeRow(1);  // B

  EXPECT_THAT(log_, IsEmpty());
  EXPECT_EQ(Rows(proxy_), (QStringList{"A1/0", "A1a/1", "A2/0"}));
}

TEST_F(TreeToListProxyModelTest, LosingTheRootFallsBackToTheWholeTree) {
  struct Case {
    const char* name;
    std::function<QStandardItem*(TreeToListProxyModelTest*)> root;
  };
  const Case cases[] = {
      {"the root item itself", [](auto* t) { return t->a_; }},
      {"an ancestor of the root item", [](auto* t) { return t->a1_; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    source_.clear();
    a_ = Add(nullptr, "A");
    a1_ = Add(a_, "A1");
    a1a_ = Add(a1_, "A1a");
    b_ = Add(nullptr, "B");
    proxy_.setSourceModel(&source_);
    proxy_.setRootIndex(IndexOf(c.root(this)));
    if (!tester_)
      Watch();
    log_.clear();

    source_.removeRow(0);  // A

    EXPECT_EQ(log_, (QStringList{"reset", "root"}));
    EXPECT_FALSE(proxy_.rootIndex().isValid());
    EXPECT_EQ(Rows(proxy_), QStringList{"B/0"});
  }
}

TEST_F(TreeToListProxyModelTest, DataChangesCoverTheChangedItemsWholeBlock) {
  proxy_.setSourceModel(&source_);
  Watch();

  a_->setData(QStringLiteral("value"), kCustomRole);
  a1a_->setData(QStringLiteral("value"), kCustomRole);
  b_->setData(QStringLiteral("value"), kCustomRole);

  const QString role = QString::number(kCustomRole);
  EXPECT_EQ(log_, (QStringList{"changed 0-3 [" + role + "]", "changed 2-2 [" + role + "]",
                               "changed 4-4 [" + role + "]"}));
}

TEST_F(TreeToListProxyModelTest, ALayoutChangeKeepsPersistentIndexesOnTheirItems) {
  proxy_.setSourceModel(&source_);
  Watch();
  QList<QPersistentModelIndex> persistent;
  for (int row = 0; row < proxy_.rowCount(); ++row)
    persistent.append(proxy_.index(row, 0));

  source_.sort(0, Qt::DescendingOrder);

  EXPECT_EQ(log_, QStringList{"layout"});
  EXPECT_EQ(Rows(proxy_), (QStringList{"B/0", "A/0", "A2/1", "A1/1", "A1a/2"}));
  for (const QPersistentModelIndex& index : persistent)
    EXPECT_TRUE(index.isValid());
  EXPECT_EQ(persistent[0].data().toString(), QStringLiteral("A"));
  EXPECT_EQ(persistent[1].data().toString(), QStringLiteral("A1"));
  EXPECT_EQ(persistent[2].data().toString(), QStringLiteral("A1a"));
  EXPECT_EQ(persistent[3].data().toString(), QStringLiteral("A2"));
  EXPECT_EQ(persistent[4].data().toString(), QStringLiteral("B"));
}

TEST_F(TreeToListProxyModelTest, ALayoutChangeInvalidatesIndexesOfItemsThatLeft) {
  proxy_.setSourceModel(&source_);
  proxy_.setRootIndex(IndexOf(a_));
  Watch();
  const QPersistentModelIndex on_a1a = proxy_.index(1, 0);
  const QPersistentModelIndex on_a2 = proxy_.index(2, 0);

  // A layout change that takes A2 out from under the root: the source keeps
  // its own indexes up to date but tells only the layout signals.
  emit source_.layoutAboutToBeChanged();
  {
    const QSignalBlocker blocker(&source_);
    const QList<QStandardItem*> taken = a_->takeRow(1);
    b_->appendRow(taken);
  }
  emit source_.layoutChanged();

  EXPECT_EQ(Rows(proxy_), (QStringList{"A1/0", "A1a/1"}));
  EXPECT_EQ(on_a1a.row(), 1);
  // Left on row 2 it would point past the end, or at another item.
  EXPECT_FALSE(on_a2.isValid());
}

TEST_F(TreeToListProxyModelTest, ASourceResetRebuildsAndReportsTheLostRoot) {
  proxy_.setSourceModel(&source_);
  proxy_.setRootIndex(IndexOf(a_));
  Watch();

  source_.clear();
  Add(nullptr, "C");

  EXPECT_EQ(log_, (QStringList{"reset", "root", "inserted 0-0"}));
  EXPECT_FALSE(proxy_.rootIndex().isValid());
  EXPECT_EQ(Rows(proxy_), QStringList{"C/0"});
}

TEST_F(TreeToListProxyModelTest, CountFollowsRowChangesButNotMoves) {
  QList<int> counts;
  QObject::connect(&proxy_, &TreeToListProxyModel::countChanged, &receiver_,
                   [&] { counts.append(proxy_.count()); });

  proxy_.setSourceModel(&source_);   // 5
  a_->removeRow(0);                  // 3
  b_->appendRow(new QStandardItem(QStringLiteral("X")));  // 4
  source_.sort(0, Qt::DescendingOrder);                    // 4, no signal
  proxy_.setRootIndex(IndexOf(a_));                        // 1

  EXPECT_THAT(counts, ElementsAre(5, 3, 4, 1));
}

TEST_F(TreeToListProxyModelTest, RefusesARootIndexOfAnotherModel) {
  proxy_.setSourceModel(&source_);
  Watch();
  QStringListModel other({QStringLiteral("x")});

  proxy_.setRootIndex(other.index(0, 0));

  EXPECT_THAT(log_, IsEmpty());
  EXPECT_EQ(messages_.TextsOf("oqk.TreeToListProxyModel"),
            QStringList{"setRootIndex: index belongs to different model"});
  EXPECT_FALSE(proxy_.rootIndex().isValid());
  EXPECT_EQ(proxy_.rowCount(), 5);
}

TEST_F(TreeToListProxyModelTest, SettingTheSameSourceAgainDoesNothing) {
  proxy_.setSourceModel(&source_);
  Watch();
  int source_changes = 0;
  QObject::connect(&proxy_, &TreeToListProxyModel::sourceModelChanged, &receiver_,
                   [&] { ++source_changes; });

  proxy_.setSourceModel(&source_);

  EXPECT_THAT(log_, IsEmpty());
  EXPECT_EQ(source_changes, 0);
}

TEST_F(TreeToListProxyModelTest, DestroyingTheSourceLeavesAnEmptyProxy) {
  auto source = std::make_unique<QStandardItemModel>();
  source->appendRow(new QStandardItem(QStringLiteral("A")));
  proxy_.setSourceModel(source.get());
  Watch();
  int source_changes = 0;
  QObject::connect(&proxy_, &TreeToListProxyModel::sourceModelChanged, &receiver_,
                   [&] { ++source_changes; });

  source.reset();

  EXPECT_EQ(proxy_.sourceModel(), nullptr);
  EXPECT_EQ(proxy_.rowCount(), 0);
  EXPECT_EQ(proxy_.columnCount(), 0);
  EXPECT_EQ(source_changes, 1);
  EXPECT_EQ(log_, (QStringList{"reset", "root"}));
}

TEST_F(TreeToListProxyModelTest, DumpWritesOneLinePerRow) {
  proxy_.setSourceModel(&source_);

  proxy_.dump();

  const QStringList lines = messages_.TextsOf("oqk.TreeToListProxyModel");
  ASSERT_EQ(lines.size(), 11);
  EXPECT_EQ(lines.first(), QStringLiteral("=== TreeToListProxyModel Dump ==="));
  EXPECT_EQ(lines[2], QStringLiteral("Root index valid: false"));
  EXPECT_EQ(lines[3], QStringLiteral("Item count: 5"));
  EXPECT_EQ(lines[7], QStringLiteral("[  2]     depth=2 data=A1a"));
  EXPECT_EQ(lines.last(), QStringLiteral("================================="));
}

// Moves need a source that reports them as moves: the QObject tree model,
// whose positional re-parenting becomes rowsMoved. Tree R (A (A1 (A1a), A2),
// B), listed below R.
class TreeToListProxyModelMoveTest : public TreeToListProxyModelTestBase {
 public:
  TreeToListProxyModelMoveTest() {
    r_.setObjectName(QStringLiteral("R"));
    a_ = Make(&r_, "A");
    a1_ = Make(a_, "A1");
    a1a_ = Make(a1_, "A1a");
    a2_ = Make(a_, "A2");
    b_ = Make(&r_, "B");
    tree_ = std::make_unique<QObjectTreeModel>(&r_, nullptr);
    tree_tester_ = std::make_unique<QAbstractItemModelTester>(
        tree_.get(), QAbstractItemModelTester::FailureReportingMode::Warning);
    proxy_.setSourceModel(tree_.get());
  }
  ~TreeToListProxyModelMoveTest() override {
    tester_.reset();
    tree_tester_.reset();
    QObject::disconnect(&proxy_, nullptr, &receiver_, nullptr);
    proxy_.setSourceModel(nullptr);
  }

  static QObject* Make(QObject* parent, const char* name) {
    auto* object = new QObject(parent);
    object->setObjectName(QString::fromLatin1(name));
    return object;
  }

  QObject r_;
  QObject* a_;
  QObject* a1_;
  QObject* a1a_;
  QObject* a2_;
  QObject* b_;
  std::unique_ptr<QObjectTreeModel> tree_;
  std::unique_ptr<QAbstractItemModelTester> tree_tester_;
};

TEST_F(TreeToListProxyModelMoveTest, SourceMovesBecomeBlockMovesOrRemovalsAndInsertions) {
  struct Case {
    const char* name;
    std::function<QObject*(TreeToListProxyModelMoveTest*)> root;
    std::function<void(TreeToListProxyModelMoveTest*)> move;
    QStringList log;
    QStringList rows;
  };
  const Case cases[] = {
      {"B becomes A's first child",
       [](auto* t) { return &t->r_; },
       [](auto* t) { SetParentAt(t->b_, t->a_, 0); },
       {"moved 4-4 to 1"},
       {"A/0", "B/1", "A1/1", "A1a/2", "A2/1"}},
      {"A2 before A1 among the same siblings",
       [](auto* t) { return &t->r_; },
       [](auto* t) { SetParentAt(t->a2_, t->a_, 0); },
       {"moved 3-3 to 1"},
       {"A/0", "A2/1", "A1/1", "A1a/2", "B/0"}},
      {"A with its subtree after B",
       [](auto* t) { return &t->r_; },
       [](auto* t) { SetParentAt(t->a_, &t->r_, 1); },
       {"moved 0-3 to 5"},
       {"B/0", "A/0", "A1/1", "A1a/2", "A2/1"}},
      {"A1a up one level, on its own row",
       [](auto* t) { return &t->r_; },
       [](auto* t) { SetParentAt(t->a1a_, t->a_, 1); },
       {"removed 2-2", "inserted 2-2"},
       {"A/0", "A1/1", "A1a/1", "A2/1", "B/0"}},
      {"B into the root A from outside",
       [](auto* t) { return t->a_; },
       [](auto* t) { SetParentAt(t->b_, t->a_, 0); },
       {"inserted 0-0"},
       {"B/0", "A1/0", "A1a/1", "A2/0"}},
      {"A1 with its child out of the root A",
       [](auto* t) { return t->a_; },
       [](auto* t) { SetParentAt(t->a1_, t->b_, 0); },
       {"removed 0-1"},
       {"A2/0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Back to the starting tree (moves here are the tree model's own).
    SetParentAt(a_, &r_, 0);
    SetParentAt(a1_, a_, 0);
    SetParentAt(a1a_, a1_, 0);
    SetParentAt(a2_, a_, 1);
    SetParentAt(b_, &r_, 1);
    proxy_.setRootIndex(tree_->indexOf(c.root(this)));
    if (!tester_)
      Watch();
    log_.clear();

    c.move(this);

    EXPECT_EQ(log_, c.log);
    EXPECT_EQ(Rows(proxy_), c.rows);
    EXPECT_EQ(proxy_.count(), c.rows.size());
  }
}

}  // namespace
}  // namespace oqk
