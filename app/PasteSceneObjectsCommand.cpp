// Copyright Orvo Studio authors.
#include "PasteSceneObjectsCommand.h"

#include <cmath>

#include <QtCore/QJsonObject>
#include <QtCore/QRect>
#include <QtCore/QVariantMap>

#include "AppApiRequests.h"
#include "ClipboardDocument.h"
#include "Core/DestroySoonHelper.h"
#include "Core/ScopedObjectPtr.h"
#include "Model/ItemSelectionModel.h"
#include "Model/ItemTreeModel.h"
#include "Model/Object.h"
#include "Model/Scene.h"
#include "Model/SceneObject.h"
#include "Model/SessionServices.h"
#include "UserActions.h"
#include "base/functional/callback_helpers.h"
#include "base/logging.h"

namespace Orvo {
namespace {

template <typename T> T* FindObject(const base::UnguessableToken& id)
{
    return qobject_cast<T*>(Object::GetObjectWithId(id));
}

// Rounds halves away from zero, as the scene's size is compared.
int RoundedSide(double side) { return static_cast<int>(std::lround(side)); }

// Centres a layer that does not lie wholly inside the canvas, its
// descendants moving with it.
void CentreIfOutside(ItemTreeModel& layers, Item& layer, double sceneWidth, double sceneHeight)
{
    const QRect box(static_cast<int>(layer.x()), static_cast<int>(layer.y()),
        static_cast<int>(layer.width()), static_cast<int>(layer.height()));
    const QRect canvas(0, 0, static_cast<int>(sceneWidth), static_cast<int>(sceneHeight));
    if (canvas.contains(box))
        return;
    const double x = sceneWidth / 2 - layer.width() / 2;
    const double y = sceneHeight / 2 - layer.height() / 2;
    const double dx = x - layer.x();
    const double dy = y - layer.y();
    layer.setPosition(QPointF(x, y));
    for (Item* child : layers.allChildren(&layer))
        child->setPosition(QPointF(child->x() + dx, child->y() + dy));
}

} // namespace

PasteSceneObjectsCommand::PasteSceneObjectsCommand(base::UnguessableToken sceneId,
    base::UnguessableToken parentId, std::optional<int> row, std::optional<int> sourceWidth,
    std::optional<int> sourceHeight, base::Value::List layers)
    : m_sceneId(sceneId)
    , m_parentId(parentId)
    , m_row(row)
    , m_sourceWidth(sourceWidth)
    , m_sourceHeight(sourceHeight)
    , m_layers(std::move(layers))
{
}

PasteSceneObjectsCommand::~PasteSceneObjectsCommand() = default;

// static
QString PasteSceneObjectsCommand::MaxGroupDepthMessage(int max)
{
    return QStringLiteral(
        "The items cannot be pasted here as it would exceed the maximum group depth of %0.")
        .arg(max);
}

bool PasteSceneObjectsCommand::execute()
{
    Scene* scene = FindObject<Scene>(m_sceneId);
    if (!scene) {
        notifyStackCorruption();
        return false;
    }
    const bool firstExecution = !m_savedLayers.has_value();
    const base::Value::List& layers = firstExecution ? m_layers : *m_savedLayers;
    if (layers.empty())
        return false;
    Item* parent = FindObject<Item>(m_parentId);
    if (!parent) {
        notifyStackCorruption();
        return false;
    }
    ItemTreeModel& model = *scene->layers();
    const QModelIndex parentIndex = model.indexOf(parent);

    const int maxDepth = ItemTreeModel::MaxGroupDepth();
    if (maxDepth >= 1) {
        const int parentDepth = model.depthOfItem(parent);
        const int pasteDepth = ClipboardDocument::LayerListDepth(layers);
        if (parentDepth + pasteDepth > maxDepth) {
            const QString message = MaxGroupDepthMessage(maxDepth);
            AppApiRequests::OpenMessageDialog(
                QVariantMap { { QStringLiteral("title"), QStringLiteral("Cannot Paste Items") },
                    { QStringLiteral("message"), message } });
            LOG(WARNING) << message.toStdString();
            RecordInteraction(u"pasteFailedDueToMaxGroupDepth",
                QJsonObject { { QStringLiteral("parentDepth"), parentDepth },
                    { QStringLiteral("maxPasteDepth"), pasteDepth } });
            return false;
        }
    }

    const double sceneWidth = scene->width();
    const double sceneHeight = scene->height();
    const bool reposition = !(m_sourceWidth && m_sourceHeight
        && *m_sourceWidth == RoundedSide(sceneWidth) && *m_sourceHeight == RoundedSide(sceneHeight));

    scoped_refptr<streamcore::RestoreContext> context
        = SessionServices::CurrentRestoreContextProvider()->createContext(base::DoNothing());
    const int firstRow = m_row.value_or(0);
    QItemSelection inserted;
    int insertedCount = 0;
    for (const base::Value& entry : layers) {
        base::expected<SceneObject*, streamcore::Error> created
            = SceneObject::CreateFromDict(context, entry.GetDict(), firstExecution);
        if (!created.has_value()) {
            LOG(WARNING) << "A pasted layer could not be made: " << created.error().ToString();
            return false;
        }
        scoped_object_ptr<Item> layer(*created);
        const base::UnguessableToken id = layer->id();
        ItemTreeModel::InsertResult result
            = model.InsertItem(std::move(layer), parentIndex, firstRow + insertedCount);
        if (!result.item) {
            continue;
        }
        ++insertedCount;
        if (firstExecution)
            m_pastedIds.push_back(id);
        inserted.select(result.index, result.index);
        if (reposition)
            CentreIfOutside(model, *result.item.get(), sceneWidth, sceneHeight);
    }
    if (insertedCount == 0)
        return false;
    ItemSelectionModel* selection = scene->selectionModel();
    selection->select(
        selection->computeCorrectedSelection(inserted), QItemSelectionModel::ClearAndSelect);
    return true;
}

void PasteSceneObjectsCommand::revert()
{
    Scene* scene = FindObject<Scene>(m_sceneId);
    if (!scene) {
        notifyStackCorruption();
        return;
    }
    if (m_pastedIds.empty())
        return;
    scene->selectionModel()->clear();
    const bool firstRevert = !m_savedLayers.has_value();
    if (firstRevert) {
        m_savedLayers.emplace();
        m_layers.clear();
    }
    for (const base::UnguessableToken& id : m_pastedIds) {
        Item* layer = FindObject<Item>(id);
        if (!layer || !scene->layers()->contains(layer)) {
            notifyStackCorruption();
            continue;
        }
        ItemTreeModel::TakeResult taken = scene->layers()->TakeItem(layer);
        if (firstRevert) {
            base::Value::Dict stored;
            taken.item->storeTo(stored, /*withId=*/true);
            m_savedLayers->Append(std::move(stored));
        }
        DestroySoonHelper::DestroySoon(taken.item.release());
    }
}

} // namespace Orvo
