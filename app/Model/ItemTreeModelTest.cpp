// Copyright Orvo Studio authors.
#include "Model/ItemTreeModel.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include "Model/ItemSelectionModel.h"
#include "Model/ItemTreeModelExtended.h"
#include "Model/ItemTreeToTableModel.h"
#include "Model/ModelTestSupport.h"
#include "base/command_line.h"
#include "base/test/scoped_command_line.h"
#include "base/test/scoped_log_capture.h"
#include "oqk/qt/test/qt_message_recorder.h"

namespace Orvo {
namespace {

using Tester = QAbstractItemModelTester;

class ItemTreeModelTest : public test::ModelTest
{
protected:
    // A parentless item named `name` with `children` below it.
    static scoped_object_ptr<Item> MakeItem(
        const QString& name, std::vector<scoped_object_ptr<Item>> children = {})
    {
        scoped_object_ptr<Item> item(new Item(base::UnguessableToken::Create(), nullptr));
        item->setName(name);
        item->appendChildren(std::move(children));
        return item;
    }

    QStringList NamesUnder(const QModelIndex& parent) const
    {
        QStringList names;
        for (int row = 0; row < m_model.rowCount(parent); ++row)
            names.append(m_model.index(row, 0, parent).data().toString());
        return names;
    }

    static QModelIndex IndexOfName(const ItemTreeModel& model, const QString& name)
    {
        for (Item* item : model.items()) {
            if (item->name() == name)
                return model.indexOf(item);
        }
        return {};
    }
    QModelIndex IndexOfName(const QString& name) const { return IndexOfName(m_model, name); }

    // Root with A (children A0, A1 (child A1x)) and B.
    void BuildTree() { BuildTree(m_model); }
    static void BuildTree(ItemTreeModel& model)
    {
        std::vector<scoped_object_ptr<Item>> a1;
        a1.push_back(MakeItem(QStringLiteral("A1x")));
        std::vector<scoped_object_ptr<Item>> a;
        a.push_back(MakeItem(QStringLiteral("A0")));
        a.push_back(MakeItem(QStringLiteral("A1"), std::move(a1)));
        model.AppendItem(MakeItem(QStringLiteral("A"), std::move(a)));
        model.AppendItem(MakeItem(QStringLiteral("B")));
    }

    scoped_object_ptr<Item> m_root = MakeItem(QStringLiteral("root"));
    ItemTreeModel m_model { m_root.get() };
    ItemSelectionModel* m_selection = new ItemSelectionModel(&m_model);
    ItemSelectionModel* m_hover = new ItemSelectionModel(&m_model);
    Tester m_treeTester { &m_model, Tester::FailureReportingMode::Fatal };
};

TEST_F(ItemTreeModelTest, MirrorsInsertsAndRegistersWholeSubtrees)
{
    BuildTree();
    EXPECT_EQ(NamesUnder({}), QStringList({ "A", "B" }));
    EXPECT_EQ(NamesUnder(IndexOfName("A")), QStringList({ "A0", "A1" }));
    Item* grandChild = m_model.items().at(3);
    EXPECT_EQ(grandChild->name(), "A1x");
    EXPECT_EQ(m_model.FindById(grandChild->id()), grandChild);
    EXPECT_EQ(m_model.findById(grandChild->idString()), grandChild);
    EXPECT_EQ(m_model.findById(QStringLiteral("not an id")), nullptr);
    EXPECT_EQ(m_model.depthOfItem(grandChild), 2);
    EXPECT_EQ(m_model.depthOfItem(m_root.get()), -1);
    EXPECT_TRUE(m_model.isDescendantOf(grandChild, m_model.items().at(0)));
    EXPECT_TRUE(m_model.isDescendantOf(grandChild, grandChild));
    EXPECT_FALSE(m_model.isDescendantOf(m_model.items().at(0), grandChild));

    // A model made over an existing tree finds it all at once.
    ItemTreeModel second(m_root.get());
    Tester secondTester(&second, Tester::FailureReportingMode::Fatal);
    EXPECT_EQ(second.FindById(grandChild->id()), grandChild);
}

TEST_F(ItemTreeModelTest, NewLayersTakeANameUniqueAmongTheirSiblings)
{
    struct Case
    {
        QStringList siblings;
        QString name;
        QString expected;
    };
    const Case cases[] = {
        { { "Camera", "Camera 2" }, "Camera", "Camera 3" },
        { { "Camera" }, "Camera", "Camera 1" },
        { { "Camera 2" }, "Camera", "Camera" },
        { { "" }, "", "Item 1" },
    };
    for (const Case& c : cases) {
        scoped_object_ptr<Item> root = MakeItem(QStringLiteral("root"));
        ItemTreeModel model(root.get());
        for (const QString& sibling : c.siblings)
            model.AppendItem(MakeItem(sibling));
        ItemTreeModel::InsertResult result = model.InsertItem(MakeItem(c.name), {}, 99);
        EXPECT_EQ(result.item->name(), c.expected) << c.siblings.join(',').toStdString();
        EXPECT_EQ(result.index.row(), c.siblings.size());
    }
}

TEST_F(ItemTreeModelTest, LeavingLayersAreUnregisteredBeforeTheirRowsGo)
{
    BuildTree();
    Item* a = m_model.items().at(0);
    Item* a1x = m_model.items().at(3);
    bool foundDuringRemoval = true;
    QVariant dataDuringRemoval;
    QObject::connect(&m_model, &QAbstractItemModel::rowsAboutToBeRemoved, &m_model,
        [&](const QModelIndex& parent, int first) {
            foundDuringRemoval = m_model.indexOf(a).isValid();
            dataDuringRemoval = m_model.index(first, 0, parent).data();
        });
    ItemTreeModel::TakeResult taken = m_model.TakeItem(a);
    EXPECT_FALSE(foundDuringRemoval);
    EXPECT_EQ(dataDuringRemoval.toString(), "A");
    EXPECT_EQ(taken.row, 0);
    EXPECT_FALSE(taken.parentId.has_value());
    EXPECT_EQ(m_model.FindById(a1x->id()), nullptr);
    EXPECT_EQ(NamesUnder({}), QStringList({ "B" }));
}

TEST_F(ItemTreeModelTest, TakeItemsByIdTakesRunsFromTheLastAndKeepsRowsFromBefore)
{
    for (const char* name : { "L0", "L1", "L2", "L3", "L4" })
        m_model.AppendItem(MakeItem(QString::fromLatin1(name)));
    const QList<Item*> items = m_model.items();
    QSignalSpy removals(&m_model, &QAbstractItemModel::rowsRemoved);
    base::test::ScopedLogCapture log;
    std::vector<ItemTreeModel::TakeResult> results = m_model.TakeItemsByID({ items[4]->id(),
        items[1]->id(), items[2]->id(), items[1]->id(), base::UnguessableToken::Create() });
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(removals.count(), 2);
    EXPECT_EQ(results[0].row, 4);
    EXPECT_EQ(results[1].row, 1);
    EXPECT_EQ(results[2].row, 2);
    EXPECT_EQ(results[1].item->name(), "L1");
    EXPECT_EQ(log.CountContaining("Item with ID not found in model during TakeItemsByID."), 1u);
    EXPECT_EQ(NamesUnder({}), QStringList({ "L0", "L3" }));
}

TEST_F(ItemTreeModelTest, MovesFollowQtsDestinationRule)
{
    BuildTree();
    m_model.AppendItem(MakeItem(QStringLiteral("C")));
    // Within the top level: A to the end, then inside its own range.
    EXPECT_TRUE(m_model.MoveItems({}, 0, 1, {}, 3));
    EXPECT_EQ(NamesUnder({}), QStringList({ "B", "C", "A" }));
    QSignalSpy moves(&m_model, &QAbstractItemModel::rowsMoved);
    EXPECT_TRUE(m_model.MoveItems({}, 1, 1, {}, 2));
    EXPECT_EQ(moves.count(), 0);
    // Between parents: C into A, at its first row.
    EXPECT_TRUE(m_model.moveRows({}, 1, 1, IndexOfName("A"), 0));
    EXPECT_EQ(NamesUnder(IndexOfName("A")), QStringList({ "C", "A0", "A1" }));
    // Refusals change nothing.
    EXPECT_FALSE(m_model.MoveItems({}, -1, 1, {}, 0));
    EXPECT_FALSE(m_model.MoveItems({}, 0, 0, {}, 0));
    EXPECT_FALSE(m_model.MoveItems({}, 1, 5, {}, 0));
    base::test::ScopedLogCapture log;
    EXPECT_FALSE(m_model.MoveItems({}, 1, 1, IndexOfName("A1"), 0));
    EXPECT_TRUE(log.Contains("Attempted to move an item into one of its own descendants."));
    EXPECT_EQ(NamesUnder({}), QStringList({ "B", "A" }));
}

TEST_F(ItemTreeModelTest, MovesBeyondTheMaximumGroupDepthAreRefused)
{
    struct Case
    {
        const char* limit; // null: the default of 3
        const char* moving;
        const char* destination; // null: the top level
        bool allowed;
    };
    // A is at depth 0 with children to depth 2 (A1x); B has none.
    const Case cases[] = {
        { nullptr, "B", "A1x", true }, // 2 + 0 + 1 = 3
        { "2", "B", "A1x", false }, { "2", "B", "A1", true }, { "0", "B", "A1x", true },
        { "1", "A", nullptr, false }, // reordering at the top still counts A's depth
    };
    for (const Case& c : cases) {
        scoped_object_ptr<Item> root = MakeItem(QStringLiteral("root"));
        ItemTreeModel model(root.get());
        Tester tester(&model, Tester::FailureReportingMode::Fatal);
        BuildTree(model);
        base::test::ScopedCommandLine commandLine;
        if (c.limit)
            commandLine.GetProcessCommandLine()->AppendSwitchASCII("max-group-depth", c.limit);
        base::test::ScopedLogCapture log;
        QSignalSpy refusals(&model, &ItemTreeModel::moveRefused);
        const QModelIndex moving = IndexOfName(model, QString::fromLatin1(c.moving));
        const QModelIndex destination = c.destination
            ? IndexOfName(model, QString::fromLatin1(c.destination))
            : QModelIndex();
        EXPECT_EQ(model.MoveItems(moving.parent(), moving.row(), 1, destination, 0), c.allowed)
            << c.moving << " into " << (c.destination ? c.destination : "top");
        EXPECT_EQ(refusals.count(), c.allowed ? 0 : 1);
        if (!c.allowed) {
            EXPECT_TRUE(log.Contains("Cannot move items as the maximum group depth of"));
        }
    }
}

TEST_F(ItemTreeModelTest, RemovingALayerOfAnotherTreeOnlyWarns)
{
    BuildTree();
    scoped_object_ptr<Item> stranger = MakeItem(QStringLiteral("stranger"));
    base::test::ScopedLogCapture log;
    m_model.RemoveItem(stranger.get());
    EXPECT_TRUE(log.Contains("Attempted to remove an item that is not in the model."));
    m_model.RemoveItem(m_model.items().at(0));
    EXPECT_EQ(NamesUnder({}), QStringList({ "B" }));
}

TEST_F(ItemTreeModelTest, FlatListAndExtendedModelFollowEveryEdit)
{
    ItemTreeModelExtended extended(&m_model, m_selection, m_hover);
    ItemTreeToTableModel list;
    list.setSourceModel(&extended);
    Tester extendedTester(&extended, Tester::FailureReportingMode::Fatal);
    Tester listTester(&list, Tester::FailureReportingMode::Fatal);

    BuildTree();
    ASSERT_EQ(list.count(), 5);
    EXPECT_EQ(list.get(1)->name(), "A0");
    EXPECT_EQ(list.get(5), nullptr);
    EXPECT_EQ(list.indexOf(m_model.items().at(3)).row(), 3);
    EXPECT_EQ(list.mapToUnderlyingSource(list.index(3, 0)), IndexOfName("A1x"));

    EXPECT_TRUE(m_model.MoveItems(IndexOfName("A"), 0, 1, {}, 2));
    EXPECT_TRUE(m_model.MoveItems({}, 2, 1, IndexOfName("A1"), 1));
    m_model.AppendItem(MakeItem(QStringLiteral("C")), IndexOfName("A"));
    m_model.RemoveItem(m_model.FindById(m_model.items().at(0)->id()));
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(list.get(0)->name(), "B");
}

TEST_F(ItemTreeModelTest, CorrectedSelectKeepsAGroupsSubtreeSelected)
{
    BuildTree();
    const QModelIndex a = IndexOfName("A");
    m_selection->autoCorrectedSelect(a, QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(m_selection->selectedIds().size(), 4u);
    EXPECT_EQ(m_selection->topLevelSelectedIndexes(), QModelIndexList({ a }));

    QSignalSpy changes(m_selection, &QItemSelectionModel::selectionChanged);
    m_selection->autoCorrectedSelect(IndexOfName("A0"), QItemSelectionModel::Toggle);
    EXPECT_EQ(changes.count(), 0);

    m_selection->autoCorrectedSelect(a, QItemSelectionModel::Toggle);
    EXPECT_EQ(m_selection->topLevelSortedSelectedIndexes(),
        QModelIndexList({ IndexOfName("A0"), IndexOfName("A1") }));

    m_selection->autoCorrectedSelect(IndexOfName("B"), QItemSelectionModel::ClearAndSelect);
    ItemSelectionModel::InsertionPoint point = m_selection->insertionPoint();
    EXPECT_FALSE(point.parent.isValid());
    EXPECT_EQ(point.row, 1);
    m_selection->clearSelection();
    EXPECT_EQ(m_selection->insertionPoint().row, 0);
}

TEST_F(ItemTreeModelTest, SelectionRunsAreTopBottomAndMiddleOfVisibleRows)
{
    for (const char* name : { "A", "B", "C", "D", "E" })
        m_model.AppendItem(MakeItem(QString::fromLatin1(name)));
    ItemTreeModelExtended extended(&m_model, m_selection, m_hover);
    for (const char* name : { "A", "B", "D" })
        m_selection->select(IndexOfName(QString::fromLatin1(name)), QItemSelectionModel::Select);
    struct Row
    {
        const char* name;
        bool top, bottom, middle;
    };
    const Row rows[] = {
        { "A", true, false, false },
        { "B", false, true, false },
        { "C", false, false, false },
        { "D", true, true, false },
    };
    for (const Row& r : rows) {
        const QModelIndex row = extended.mapFromSource(IndexOfName(QString::fromLatin1(r.name)));
        EXPECT_EQ(extended.isSelectionTop(row), r.top) << r.name;
        EXPECT_EQ(extended.isSelectionBottom(row), r.bottom) << r.name;
        EXPECT_EQ(extended.isSelectionMiddle(row), r.middle) << r.name;
    }
    m_selection->select(IndexOfName("C"), QItemSelectionModel::Select);
    EXPECT_TRUE(extended.isSelectionMiddle(extended.mapFromSource(IndexOfName("B"))));
    EXPECT_EQ(extended.maxExpandedDepth(), 1);
}

TEST_F(ItemTreeModelTest, DumpListsEveryRowWithItsRoles)
{
    ItemTreeModelExtended extended(&m_model, m_selection, m_hover);
    {
        oqk::test::QtMessageRecorder messages;
        extended.dump();
        EXPECT_EQ(messages.TextsOf("orvo.ItemTreeModelExtended"),
            QStringList(
                { "========== ItemTreeModelExtended Dump ==========", "Total visible rows: 0",
                    "Max expanded depth: 0", "", "(empty tree)", QString(48, QLatin1Char('=')) }));
    }
    BuildTree();
    m_selection->select(IndexOfName("B"), QItemSelectionModel::Select);
    oqk::test::QtMessageRecorder messages;
    extended.dump();
    const QStringList lines = messages.TextsOf("orvo.ItemTreeModelExtended");
    EXPECT_TRUE(lines.contains(QStringLiteral(" [1] \"B\"")));
    EXPECT_TRUE(lines.contains(QStringLiteral("     [0] \"A1x\"")));
    EXPECT_TRUE(lines.contains(
        QStringLiteral("     IsSelected=true | IsSelectionTop=true | IsSelectionBottom=true | "
                       "IsSelectionMiddle=false")));
}

} // namespace
} // namespace Orvo
