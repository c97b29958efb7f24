// Copyright Orvo Studio authors.
#include "oqk/qt/meta_type_filter_proxy_model.h"

#include <functional>
#include <memory>

#include <QtTest/QAbstractItemModelTester>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "oqk/qt/qobject_tree_model.h"
#include "oqk/qt/test/qt_gtest_printers.h"
#include "oqk/qt/test/qt_message_recorder.h"
#include "oqk/qt/tree_to_table_model.h"

namespace oqk {
namespace {

using testing::IsEmpty;

class Node : public QObject {
  Q_OBJECT

 public:
  Node(QObject* parent, const char* name) : QObject(parent) {
    setObjectName(QString::fromLatin1(name));
  }
};

class SpecialNode : public Node {
  Q_OBJECT

 public:
  using Node::Node;
};

class Other : public QObject {
  Q_OBJECT

 public:
  Other(QObject* parent, const char* name) : QObject(parent) {
    setObjectName(QString::fromLatin1(name));
  }
};

QStringList Rows(const QAbstractItemModel& model) {
  QStringList rows;
  for (int row = 0; row < model.rowCount(); ++row)
    rows.append(model.index(row, 0).data().toString());
  return rows;
}

// The stack the audio graph uses: the QObject tree of R (A: Node, B: Other,
// C: SpecialNode) as a table, filtered to Nodes at the tree's object role.
class MetaTypeFilterProxyModelTest : public testing::Test {
 public:
  MetaTypeFilterProxyModelTest() {
    root_.setObjectName(QStringLiteral("R"));
    a_ = new Node(&root_, "A");
    b_ = new Other(&root_, "B");
    c_ = new SpecialNode(&root_, "C");
    tree_ = std::make_unique<QObjectTreeModel>(&root_, nullptr);
    table_.setModel(tree_.get());
    proxy_.setFilterRole(QObjectTreeModel::kObjectRole);
    proxy_.setSourceModel(&table_);
    tester_ = std::make_unique<QAbstractItemModelTester>(
        &proxy_, QAbstractItemModelTester::FailureReportingMode::Warning);
  }
  ~MetaTypeFilterProxyModelTest() override {
    tester_.reset();
    proxy_.setSourceModel(nullptr);
    table_.setModel(nullptr);
  }

  void TearDown() override { EXPECT_THAT(messages_.TextsOf("qt.modeltest"), IsEmpty()); }

  QStringList Children() const {
    QStringList names;
    for (const QObject* child : root_.children())
      names.append(child->objectName());
    return names;
  }

  test::QtMessageRecorder messages_;
  QObject root_;
  Node* a_;
  Other* b_;
  SpecialNode* c_;
  std::unique_ptr<QObjectTreeModel> tree_;
  TreeToTableModel table_;
  MetaTypeFilterProxyModel proxy_{QMetaType::fromType<Node*>()};
  std::unique_ptr<QAbstractItemModelTester> tester_;
};

TEST_F(MetaTypeFilterProxyModelTest, ShowsOnlyObjectsOfTheClassAndItsSubclasses) {
  EXPECT_EQ(Rows(proxy_), (QStringList{"A", "C"}));
  EXPECT_EQ(proxy_.count(), 2);
}

TEST_F(MetaTypeFilterProxyModelTest, FindsTheRowsOfVisibleObjectsOnly) {
  QObject stranger;

  EXPECT_EQ(proxy_.indexOf(a_), proxy_.index(0, 0));
  EXPECT_EQ(proxy_.indexOf(c_), proxy_.index(1, 0));
  EXPECT_FALSE(proxy_.indexOf(b_).isValid());
  EXPECT_FALSE(proxy_.indexOf(&stranger).isValid());
  EXPECT_FALSE(proxy_.indexOf(nullptr).isValid());
}

TEST_F(MetaTypeFilterProxyModelTest, MovesAskTheSourceAcrossHiddenRows) {
  struct Case {
    const char* name;
    std::function<void(MetaTypeFilterProxyModel&)> move;
    QStringList children;
    QStringList rows;
  };
  const Case cases[] = {
      {"A down, before the source's row 2", [](auto& p) { p.moveDown(0); }, {"B", "A", "C"},
       {"A", "C"}},
      {"C up, before B", [](auto& p) { p.moveUp(1); }, {"A", "C", "B"}, {"A", "C"}},
      {"A by move(0, 2)", [](auto& p) { p.move(0, 2); }, {"B", "A", "C"}, {"A", "C"}},
      {"the first row up: nowhere to go", [](auto& p) { p.moveUp(0); }, {"A", "B", "C"},
       {"A", "C"}},
      {"a row that does not exist", [](auto& p) { p.moveDown(5); }, {"A", "B", "C"},
       {"A", "C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    a_->setParent(nullptr);
    b_->setParent(nullptr);
    c_->setParent(nullptr);
    a_->setParent(&root_);
    b_->setParent(&root_);
    c_->setParent(&root_);

    c.move(proxy_);

    EXPECT_EQ(Children(), c.children);
    EXPECT_EQ(Rows(proxy_), c.rows);
  }
}

TEST_F(MetaTypeFilterProxyModelTest, CountChangesWithRowsThatPassTheFilter) {
  int changes = 0;
  // The connection ends with this test body: the fixture's tear-down resets the
  // proxy again, after `changes` is gone.
  QObject receiver;
  QObject::connect(&proxy_, &MetaTypeFilterProxyModel::countChanged, &receiver,
                   [&] { ++changes; });

  new Other(&root_, "hidden");
  EXPECT_EQ(changes, 0);
  // Made before it joins the tree: during construction with a parent the
  // object is still a plain QObject when the tree reports it.
  auto* d = new Node(nullptr, "D");
  d->setParent(&root_);
  EXPECT_EQ(changes, 1);
  delete d;
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(proxy_.count(), 2);
}

TEST(MetaTypeFilterProxyModelDeathTest, NeedsAQObjectClass) {
  EXPECT_DEATH(MetaTypeFilterProxyModel(QMetaType::fromType<int>()), "m_metaType.metaObject\\(\\)");
}

}  // namespace
}  // namespace oqk

#include "meta_type_filter_proxy_model_unittest.moc"
