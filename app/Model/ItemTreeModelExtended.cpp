// Copyright Orvo Studio authors.
#include "Model/ItemTreeModelExtended.h"

#include <QtCore/QLoggingCategory>

#include "Model/Item.h"
#include "Model/ItemSelectionModel.h"
#include "Model/ItemTreeModel.h"
#include "base/check.h"

namespace Orvo {

namespace {

using Roles = ItemTreeModelExtended::ExtendedRoles;

int RoleValue(Roles role) { return static_cast<int>(role); }

const QList<int>& SelectionRoles()
{
    static const QList<int> roles { RoleValue(Roles::IsSelected), RoleValue(Roles::IsSelectionTop),
        RoleValue(Roles::IsSelectionBottom), RoleValue(Roles::IsSelectionMiddle),
        RoleValue(Roles::HasSelectedChild), RoleValue(Roles::HasSelectedDirectParent),
        RoleValue(Roles::HasTopLevelSelectedChild) };
    return roles;
}

// Group layers are the one kind whose rows fold; they say so through their
// "expanded" property.
constexpr const char* kGroupClass = "Orvo::GroupSceneObject";

Q_LOGGING_CATEGORY(lcExtended, "orvo.ItemTreeModelExtended", QtInfoMsg)

QString Flag(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

} // namespace

ItemTreeModelExtended::ItemTreeModelExtended(oqk::weak_qptr<ItemTreeModel> tree,
    oqk::weak_qptr<ItemSelectionModel> selection, oqk::weak_qptr<ItemSelectionModel> hover,
    QObject* parent)
    : QIdentityProxyModel(parent)
    , m_sourceTreeModel(std::move(tree))
    , m_selectionModel(std::move(selection))
    , m_hoverSelectionModel(std::move(hover))
{
    CHECK(m_sourceTreeModel) << "sourceTreeModel";
    CHECK(m_selectionModel) << "selectionModel";
    CHECK(m_hoverSelectionModel) << "hoverSelectionModel";
    ItemTreeModel* treeModel = m_sourceTreeModel.get();
    setSourceModel(treeModel);
    connect(m_selectionModel.get(), &QItemSelectionModel::selectionChanged, this,
        &ItemTreeModelExtended::handleSelectionChanged);
    connect(m_hoverSelectionModel.get(), &QItemSelectionModel::selectionChanged, this,
        &ItemTreeModelExtended::handleHoverSelectionChanged);
    connect(treeModel, &QAbstractItemModel::rowsInserted, this,
        &ItemTreeModelExtended::handleRowsInserted);
    connect(treeModel, &QAbstractItemModel::rowsAboutToBeRemoved, this,
        &ItemTreeModelExtended::handleRowsAboutToBeRemoved);
    connect(treeModel, &QAbstractItemModel::rowsRemoved, this,
        &ItemTreeModelExtended::handleTreeChanged);
    connect(
        treeModel, &QAbstractItemModel::rowsMoved, this, &ItemTreeModelExtended::handleTreeChanged);
    connect(treeModel, &QAbstractItemModel::layoutChanged, this,
        &ItemTreeModelExtended::handleTreeChanged);
    connect(
        treeModel, &QAbstractItemModel::modelReset, this, &ItemTreeModelExtended::handleModelReset);
    connectToGroups(QModelIndex(), 0, treeModel->rowCount() - 1);
    updateMaxExpandedDepth();
}

ItemTreeModelExtended::~ItemTreeModelExtended()
{
    for (QObject* model : { static_cast<QObject*>(m_sourceTreeModel.get()),
             static_cast<QObject*>(m_selectionModel.get()),
             static_cast<QObject*>(m_hoverSelectionModel.get()) }) {
        if (model)
            disconnect(model, nullptr, this, nullptr);
    }
}

ItemSelectionModel* ItemTreeModelExtended::selectionModel() const { return m_selectionModel.get(); }

ItemSelectionModel* ItemTreeModelExtended::hoverSelectionModel() const
{
    return m_hoverSelectionModel.get();
}

QHash<int, QByteArray> ItemTreeModelExtended::roleNames() const
{
    QHash<int, QByteArray> names = QIdentityProxyModel::roleNames();
    names.insert(RoleValue(Roles::IsSelected), "isSelected");
    names.insert(RoleValue(Roles::IsSelectionTop), "isSelectionTop");
    names.insert(RoleValue(Roles::IsSelectionBottom), "isSelectionBottom");
    names.insert(RoleValue(Roles::IsSelectionMiddle), "isSelectionMiddle");
    names.insert(RoleValue(Roles::IsHovered), "isHovered");
    names.insert(RoleValue(Roles::HasSelectedChild), "hasSelectedChild");
    names.insert(RoleValue(Roles::HasSelectedDirectParent), "hasSelectedDirectParent");
    names.insert(RoleValue(Roles::HasTopLevelSelectedChild), "hasTopLevelSelectedChild");
    names.insert(RoleValue(Roles::IsExpanded), "isExpanded");
    return names;
}

QVariant ItemTreeModelExtended::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    switch (static_cast<Roles>(role)) {
    case Roles::IsSelected:
        return isSelected(index);
    case Roles::IsSelectionTop:
        return isSelectionTop(index);
    case Roles::IsSelectionBottom:
        return isSelectionBottom(index);
    case Roles::IsSelectionMiddle:
        return isSelectionMiddle(index);
    case Roles::IsHovered:
        return isHovered(index);
    case Roles::HasSelectedChild:
        return hasSelectedChild(index);
    case Roles::HasSelectedDirectParent:
        return hasSelectedDirectParent(index);
    case Roles::HasTopLevelSelectedChild:
        return hasTopLevelSelectedChild(index);
    case Roles::IsExpanded:
        return isExpanded(index);
    }
    return QIdentityProxyModel::data(index, role);
}

// static
bool ItemTreeModelExtended::IsGroupExpanded(const Item* item)
{
    return item && item->inherits(kGroupClass) && item->property("expanded").toBool();
}

template <typename Visit>
bool ItemTreeModelExtended::walkVisible(const QModelIndex& parent, Visit& visit) const
{
    const ItemTreeModel* tree = m_sourceTreeModel.get();
    for (int row = 0; row < tree->rowCount(parent); ++row) {
        const QModelIndex child = tree->index(row, 0, parent);
        if (!visit(child))
            return false;
        if (IsGroupExpanded(tree->get(child)) && !walkVisible(child, visit))
            return false;
    }
    return true;
}

int ItemTreeModelExtended::sourceIndexToVisualRow(const QModelIndex& sourceIndex) const
{
    if (!sourceIndex.isValid() || !m_sourceTreeModel)
        return -1;
    const Item* target = m_sourceTreeModel->get(sourceIndex);
    if (!target)
        return -1;
    int visited = 0;
    int found = -1;
    auto visit = [&](const QModelIndex& index) {
        if (m_sourceTreeModel->get(index) == target) {
            found = visited;
            return false;
        }
        ++visited;
        return true;
    };
    walkVisible(QModelIndex(), visit);
    return found;
}

QModelIndex ItemTreeModelExtended::visualRowToSourceIndex(int row) const
{
    if (row < 0 || !m_sourceTreeModel)
        return {};
    int visited = 0;
    QModelIndex found;
    auto visit = [&](const QModelIndex& index) {
        if (visited++ == row) {
            found = index;
            return false;
        }
        return true;
    };
    walkVisible(QModelIndex(), visit);
    return found;
}

int ItemTreeModelExtended::totalVisibleRowCount() const
{
    if (!m_sourceTreeModel)
        return 0;
    int visited = 0;
    auto visit = [&](const QModelIndex&) {
        ++visited;
        return true;
    };
    walkVisible(QModelIndex(), visit);
    return visited;
}

bool ItemTreeModelExtended::isSourceSelected(const QModelIndex& sourceIndex) const
{
    return sourceIndex.isValid() && m_selectionModel && m_selectionModel->isSelected(sourceIndex);
}

bool ItemTreeModelExtended::isSelected(const QModelIndex& proxyIndex) const
{
    return proxyIndex.isValid() && isSourceSelected(mapToSource(proxyIndex));
}

bool ItemTreeModelExtended::isSelectionTop(const QModelIndex& proxyIndex) const
{
    if (!isSelected(proxyIndex))
        return false;
    const int visual = sourceIndexToVisualRow(mapToSource(proxyIndex));
    if (visual < 0)
        return false;
    return visual == 0 || !isSourceSelected(visualRowToSourceIndex(visual - 1));
}

bool ItemTreeModelExtended::isSelectionBottom(const QModelIndex& proxyIndex) const
{
    if (!isSelected(proxyIndex))
        return false;
    const int visual = sourceIndexToVisualRow(mapToSource(proxyIndex));
    if (visual < 0)
        return false;
    return visual >= totalVisibleRowCount() - 1
        || !isSourceSelected(visualRowToSourceIndex(visual + 1));
}

bool ItemTreeModelExtended::isSelectionMiddle(const QModelIndex& proxyIndex) const
{
    if (!isSelected(proxyIndex))
        return false;
    const int visual = sourceIndexToVisualRow(mapToSource(proxyIndex));
    if (visual <= 0 || visual >= totalVisibleRowCount() - 1)
        return false;
    return isSourceSelected(visualRowToSourceIndex(visual - 1))
        && isSourceSelected(visualRowToSourceIndex(visual + 1));
}

bool ItemTreeModelExtended::isHovered(const QModelIndex& proxyIndex) const
{
    if (!proxyIndex.isValid() || !m_hoverSelectionModel)
        return false;
    return m_hoverSelectionModel->isSelected(mapToSource(proxyIndex));
}

bool ItemTreeModelExtended::hasSelectedChildRecursive(const QModelIndex& sourceIndex) const
{
    const ItemTreeModel* tree = m_sourceTreeModel.get();
    for (int row = 0; row < tree->rowCount(sourceIndex); ++row) {
        const QModelIndex child = tree->index(row, 0, sourceIndex);
        if (isSourceSelected(child) || hasSelectedChildRecursive(child))
            return true;
    }
    return false;
}

bool ItemTreeModelExtended::hasSelectedChild(const QModelIndex& proxyIndex) const
{
    if (!proxyIndex.isValid() || !m_sourceTreeModel || !m_selectionModel)
        return false;
    return hasSelectedChildRecursive(mapToSource(proxyIndex));
}

bool ItemTreeModelExtended::hasSelectedDirectParent(const QModelIndex& proxyIndex) const
{
    if (!proxyIndex.isValid() || !m_selectionModel)
        return false;
    const QModelIndex parentIndex = mapToSource(proxyIndex).parent();
    return parentIndex.isValid() && isSourceSelected(parentIndex);
}

bool ItemTreeModelExtended::hasTopLevelSelectedChild(const QModelIndex& proxyIndex) const
{
    if (!proxyIndex.isValid() || !m_selectionModel)
        return false;
    const QModelIndex row = mapToSource(proxyIndex);
    for (const QModelIndex& selected : m_selectionModel->topLevelSelectedIndexes()) {
        for (QModelIndex ancestor = selected.parent(); ancestor.isValid();
             ancestor = ancestor.parent()) {
            if (ancestor == row)
                return true;
        }
    }
    return false;
}

bool ItemTreeModelExtended::isExpanded(const QModelIndex& proxyIndex) const
{
    if (!proxyIndex.isValid() || !m_sourceTreeModel)
        return false;
    return IsGroupExpanded(m_sourceTreeModel->get(mapToSource(proxyIndex)));
}

int ItemTreeModelExtended::calculateMaxExpandedDepth(const QModelIndex& parent, int depth) const
{
    if (!m_sourceTreeModel)
        return depth;
    int deepest = depth;
    const ItemTreeModel* tree = m_sourceTreeModel.get();
    for (int row = 0; row < tree->rowCount(parent); ++row) {
        deepest = std::max(deepest, depth + 1);
        const QModelIndex child = tree->index(row, 0, parent);
        if (IsGroupExpanded(tree->get(child)))
            deepest = std::max(deepest, calculateMaxExpandedDepth(child, depth + 1));
    }
    return deepest;
}

void ItemTreeModelExtended::updateMaxExpandedDepth()
{
    const int depth = calculateMaxExpandedDepth(QModelIndex(), 0);
    if (depth == m_maxExpandedDepth)
        return;
    m_maxExpandedDepth = depth;
    emit maxExpandedDepthChanged();
}

void ItemTreeModelExtended::emitDataChangedRecursive(
    const QModelIndex& parent, const QList<int>& roles)
{
    for (int row = 0; row < rowCount(parent); ++row) {
        const QModelIndex child = index(row, 0, parent);
        emit dataChanged(child, child, roles);
        emitDataChangedRecursive(child, roles);
    }
}

void ItemTreeModelExtended::connectToGroups(const QModelIndex& sourceIndex, int first, int last)
{
    ItemTreeModel* tree = m_sourceTreeModel.get();
    if (!tree)
        return;
    for (int row = first; row <= last; ++row) {
        const QModelIndex child = tree->index(row, 0, sourceIndex);
        Item* item = tree->get(child);
        if (item && item->inherits(kGroupClass)) {
            // Re-connecting a group that is connected already adds nothing.
            connect(item, SIGNAL(expandedChanged()), this, SLOT(handleGroupExpandedChanged()),
                Qt::UniqueConnection);
        }
        connectToGroups(child, 0, tree->rowCount(child) - 1);
    }
}

void ItemTreeModelExtended::disconnectFromGroups(
    const QModelIndex& sourceIndex, int first, int last)
{
    ItemTreeModel* tree = m_sourceTreeModel.get();
    if (!tree)
        return;
    for (int row = first; row <= last; ++row) {
        const QModelIndex child = tree->index(row, 0, sourceIndex);
        if (Item* item = tree->get(child); item && item->inherits(kGroupClass))
            disconnect(item, SIGNAL(expandedChanged()), this, SLOT(handleGroupExpandedChanged()));
        disconnectFromGroups(child, 0, tree->rowCount(child) - 1);
    }
}

void ItemTreeModelExtended::dump() const
{
    qCInfo(lcExtended).noquote() << "========== ItemTreeModelExtended Dump ==========";
    qCInfo(lcExtended).noquote() << "Total visible rows:" << totalVisibleRowCount();
    qCInfo(lcExtended).noquote() << "Max expanded depth:" << m_maxExpandedDepth;
    qCInfo(lcExtended).noquote() << "";
    if (rowCount() == 0)
        qCInfo(lcExtended).noquote() << "(empty tree)";
    else
        dumpRows(QModelIndex(), 0);
    qCInfo(lcExtended).noquote() << QString(48, QLatin1Char('='));
}

void ItemTreeModelExtended::dumpRows(const QModelIndex& parent, int depth) const
{
    const QString indent(2 * depth, QLatin1Char(' '));
    for (int row = 0; row < rowCount(parent); ++row) {
        const QModelIndex index = this->index(row, 0, parent);
        const QModelIndex source = mapToSource(index);
        const Item* item = m_sourceTreeModel ? m_sourceTreeModel->get(source) : nullptr;
        const bool isGroup = item && item->inherits(kGroupClass);
        auto line = [&](const QString& text) { qCInfo(lcExtended).noquote() << indent << text; };
        line(QStringLiteral("[%1] \"%2\"").arg(row).arg(item ? item->name() : QString()));
        line(QStringLiteral("  ItemTreeModel roles:"));
        line(QStringLiteral("    IsExpanded=%0").arg(Flag(!isGroup || IsGroupExpanded(item))));
        line(QStringLiteral("  ExtendedRoles:"));
        line(QStringLiteral("    IsSelected=%1 | IsSelectionTop=%2 | IsSelectionBottom=%3 | "
                            "IsSelectionMiddle=%4")
                 .arg(Flag(isSelected(index)), Flag(isSelectionTop(index)),
                     Flag(isSelectionBottom(index)), Flag(isSelectionMiddle(index))));
        line(QStringLiteral("    IsHovered=%1 | HasSelectedChild=%2 | HasSelectedDirectParent=%3 | "
                            "HasTopLevelSelectedChild=%4")
                 .arg(Flag(isHovered(index)), Flag(hasSelectedChild(index)),
                     Flag(hasSelectedDirectParent(index)), Flag(hasTopLevelSelectedChild(index))));
        line(QStringLiteral("  VisualRow=%1 | IsGroup=%2%3")
                 .arg(sourceIndexToVisualRow(source))
                 .arg(Flag(isGroup),
                     isGroup ? QStringLiteral(" (expanded=%1)").arg(Flag(IsGroupExpanded(item)))
                             : QString()));
        line(QString());
        dumpRows(index, depth + 1);
    }
}

void ItemTreeModelExtended::handleSelectionChanged()
{
    emitDataChangedRecursive(QModelIndex(), SelectionRoles());
}

void ItemTreeModelExtended::handleHoverSelectionChanged()
{
    emitDataChangedRecursive(QModelIndex(), { RoleValue(Roles::IsHovered) });
}

void ItemTreeModelExtended::handleRowsInserted(const QModelIndex& parent, int first, int last)
{
    connectToGroups(parent, first, last);
    emitDataChangedRecursive(QModelIndex(), SelectionRoles());
    updateMaxExpandedDepth();
}

void ItemTreeModelExtended::handleRowsAboutToBeRemoved(
    const QModelIndex& parent, int first, int last)
{
    disconnectFromGroups(parent, first, last);
}

void ItemTreeModelExtended::handleTreeChanged()
{
    emitDataChangedRecursive(QModelIndex(), SelectionRoles());
    updateMaxExpandedDepth();
}

void ItemTreeModelExtended::handleModelReset()
{
    if (m_sourceTreeModel)
        connectToGroups(QModelIndex(), 0, m_sourceTreeModel->rowCount() - 1);
    handleTreeChanged();
}

void ItemTreeModelExtended::handleGroupExpandedChanged()
{
    auto* group = qobject_cast<Item*>(sender());
    if (group && m_sourceTreeModel) {
        const QModelIndex row = mapFromSource(m_sourceTreeModel->indexOf(group));
        if (row.isValid())
            emit dataChanged(row, row, { RoleValue(Roles::IsExpanded) });
    }
    handleTreeChanged();
}

} // namespace Orvo
