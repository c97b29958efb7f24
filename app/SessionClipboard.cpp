// Copyright Orvo Studio authors.
// Copy and paste of layers and effects through the system clipboard, the
// clipboard flags that enable the Paste command, and the order in which a
// paste examines what it is given.
//
// Clipboard contents come from any program and are checked before use
// (ClipboardDocument). A document this process wrote itself may keep the
// local files its layers point at; one from elsewhere loses them, since
// the user did not choose those files here.

#include <QtCore/QJsonObject>
#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include "ClipboardDocument.h"
#include "Core/UndoSystem.h"
#include "Model/Effect.h"
#include "Model/EffectsModel.h"
#include "Model/ItemSelectionModel.h"
#include "Model/Scene.h"
#include "Model/SceneObject.h"
#include "Model/SceneObjectSource.h"
#include "PasteSceneObjectsCommand.h"
#include "ProductLink.h"
#include "Session.h"
#include "base/logging.h"

namespace Orvo {

namespace {

const QMimeData* ClipboardMimeData()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
}

std::optional<int> IntegerOf(const base::Value::Dict& dict, std::string_view key)
{
    const base::Value* value = dict.Find(key);
    return value && value->is_int() ? std::optional<int>(value->GetInt()) : std::nullopt;
}

} // namespace

// static
bool Session::clipboardContainsSceneObjectCheck()
{
    const QMimeData* mime = ClipboardMimeData();
    if (!mime)
        return false;
    if (mime->hasText() && ProductLink::IsOrvoUrlText(mime->text().trimmed()))
        return true;
    if (ProductLink::ResolveWebLayerInsertionFromRawUrl(ProductLink::ExtractRawUrlFromMimeData(mime)))
        return true;
    const std::optional<base::Value::Dict> document = ClipboardDocument::Read(mime);
    return document && ClipboardDocument::HasAction(*document, ClipboardDocument::kPasteSelection);
}

// static
bool Session::clipboardContainsEffectsCheck()
{
    const std::optional<base::Value::Dict> document = ClipboardDocument::Read(ClipboardMimeData());
    return document
        && ClipboardDocument::HasAction(*document, ClipboardDocument::kPasteEffectSelection);
}

void Session::setClipboardContainsSceneObjects(bool contains)
{
    if (m_clipboardContainsSceneObjects == contains)
        return;
    m_clipboardContainsSceneObjects = contains;
    emit clipboardContainsSceneObjectsChanged();
}

void Session::setClipboardContainsEffects(bool contains)
{
    if (m_clipboardContainsEffects == contains)
        return;
    m_clipboardContainsEffects = contains;
    emit clipboardContainsEffectsChanged();
}

void Session::onClipboardChanged()
{
    setClipboardContainsSceneObjects(clipboardContainsSceneObjectCheck());
    setClipboardContainsEffects(clipboardContainsEffectsCheck());
}

void Session::putDocumentOnClipboard(std::string_view action, base::Value data)
{
    std::optional<QByteArray> json = ClipboardDocument::Write(action, std::move(data));
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!json || !clipboard)
        return;
    m_lastWrittenClipboardDocument = *json;
    auto* mime = new QMimeData;
    mime->setData(QLatin1String(ClipboardDocument::kMimeType), *json);
    clipboard->setMimeData(mime, QClipboard::Clipboard);
}

void Session::copy(Scene* scene)
{
    if (!scene) {
        LOG(WARNING) << "Scene is null";
        return;
    }
    base::Value::List layers;
    for (const QModelIndex& index : scene->selectionModel()->topLevelSortedSelectedIndexes()) {
        auto* layer = qobject_cast<SceneObject*>(scene->layers()->get(index));
        if (!layer)
            continue;
        if (layer->sceneObjectSource()
            && layer->sceneObjectSource()->name() == QLatin1String("Replay Clip"))
            continue;
        base::Value::Dict stored;
        layer->storeTo(stored, /*withId=*/false);
        layers.Append(std::move(stored));
    }
    base::Value::Dict data;
    data.Set("sceneWidth", static_cast<int>(scene->width()));
    data.Set("sceneHeight", static_cast<int>(scene->height()));
    data.Set("sceneObjects", std::move(layers));
    putDocumentOnClipboard(ClipboardDocument::kPasteSelection, base::Value(std::move(data)));
}

void Session::copyEffects(const QList<Effect*>& effects)
{
    base::Value::List stored;
    for (const Effect* effect : effects) {
        if (!effect)
            continue;
        base::Value::Dict dict;
        effect->storeTo(dict, /*includeId=*/false);
        stored.Append(std::move(dict));
    }
    putDocumentOnClipboard(ClipboardDocument::kPasteEffectSelection, base::Value(std::move(stored)));
}

void Session::paste(Scene* scene)
{
    if (!scene) {
        LOG(WARNING) << "Scene is null";
        return;
    }
    LOG(INFO) << "paste() called with " << scene->name().toStdString();
    pasteImpl(scene, ClipboardMimeData());
}

void Session::pasteImpl(Scene* scene, const QMimeData* mime)
{
    if (!mime) {
        LOG(WARNING) << "mimeData is null";
        return;
    }
    std::optional<base::Value::Dict> document = ClipboardDocument::Read(mime);
    const std::string* app = document ? document->FindString("app") : nullptr;
    const std::string* action = document ? document->FindString("action") : nullptr;
    const bool ours = app && *app == ClipboardDocument::kApp && action;
    if (ours && *action == ClipboardDocument::kAddOutput) {
        if (const base::Value::Dict* data = document->FindDict("data"))
            addOrUpdateOutputFromExternalAction(*data);
        return;
    }
    if (!scene) {
        LOG(WARNING) << "Scene is null";
        return;
    }
    const ItemSelectionModel::InsertionPoint insertion = scene->selectionModel()->insertionPoint();
    if (mime->hasText() && ProductLink::IsOrvoUrlText(mime->text().trimmed())) {
        // A link's payload may itself be a link; following those would let
        // crafted text nest pastes without bound. One level is followed.
        if (m_pastingFromLink) {
            LOG(WARNING) << "A link inside a linked paste is not followed";
            return;
        }
        m_pastingFromLink = true;
        handleOrvoUrlOpenRequested(QUrl(mime->text().trimmed()));
        m_pastingFromLink = false;
        return;
    }
    if (pasteWebLayer(scene, mime, insertion))
        return;
    if (!ours)
        return;
    base::Value* data = document->Find("data");
    if (*action == ClipboardDocument::kPasteEffectSelection) {
        if (data && data->is_list())
            pasteEffects(scene, &data->GetList());
    } else if (*action == ClipboardDocument::kPasteOrvo2OrvoOutput) {
        if (data && data->is_dict())
            pastOrvo2OrvoOutput(&data->GetDict());
    } else if (*action == ClipboardDocument::kPasteSelection && data) {
        Item* parent = insertion.parent.isValid() ? scene->layers()->get(insertion.parent) : scene;
        CHECK(parent) << "Parent item should never be null when pasting scene objects.";
        // Only a document this process wrote keeps its local files.
        const bool trustLocalFiles = mime->data(QLatin1String(ClipboardDocument::kMimeType))
            == m_lastWrittenClipboardDocument;
        pasteSceneObjects(scene, parent, std::max(insertion.row, 0), std::move(*data),
            trustLocalFiles);
    }
}

void Session::pasteSceneObjects(Scene* destinationScene, Item* parentItem, std::optional<int> row,
    base::Value data, bool trustLocalFiles)
{
    CHECK(destinationScene);
    CHECK(parentItem);
    std::optional<int> sourceWidth;
    std::optional<int> sourceHeight;
    base::Value::List layers;
    if (data.is_list()) {
        layers = std::move(data.GetList());
    } else if (data.is_dict()) {
        sourceWidth = IntegerOf(data.GetDict(), "sceneWidth");
        sourceHeight = IntegerOf(data.GetDict(), "sceneHeight");
        base::Value::List* objects = data.GetDict().FindList("sceneObjects");
        if (!objects)
            return;
        layers = std::move(*objects);
    } else {
        return;
    }
    // A malformed payload is ignored whole: nothing of it is pasted.
    if (!ClipboardDocument::IsWellFormedLayerList(layers))
        return;
    if (const int removed = ClipboardDocument::SanitizeLayers(layers, trustLocalFiles)) {
        LOG(WARNING) << "Pasted layers lost " << removed
                     << " local file reference(s) that were not chosen here";
    }
    undoSystem()->executeCommand(std::make_unique<PasteSceneObjectsCommand>(destinationScene->id(),
        parentItem->id(), row, sourceWidth, sourceHeight, std::move(layers)));
}

void Session::pasteEffects(Scene* scene, const base::Value::List* effects)
{
    if (!scene || !effects)
        return;
    base::Value::List copy = effects->Clone();
    for (base::Value& effect : copy) {
        if (base::Value::Dict* dict = effect.GetIfDict())
            dict->Remove("id");
    }
    // One undo step per layer, each recording the layer before and after.
    for (const QModelIndex& index : scene->selectionModel()->selectedRows()) {
        auto* layer = qobject_cast<SceneObject*>(scene->layers()->get(index));
        if (!layer || !layer->effects())
            continue;
        std::unique_ptr<UndoCommand> command
            = Object::CreateMementoUndoCommand(layer, QStringLiteral("Paste Effects"));
        layer->effects()->appendFrom(copy);
        undoSystem()->executeCommand(std::move(command));
    }
}

} // namespace Orvo
