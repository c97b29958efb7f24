// Copyright Orvo Studio authors.
// Product links, web-address pastes and external actions that reach the
// session: action links of the application's schemes become pastes (held
// while a restore runs), pasted web addresses become web layers, and the
// two external requests a document can carry are checked and handed on.
//
// An external output request is checked in full; adding or updating the
// output itself waits for external outputs in the outputs controller, so a
// valid request is only logged for now.

#include <QtCore/QJsonObject>
#include <QtCore/QMimeData>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>
#include <QtCore/QVariantMap>

#include "Core/DestroySoonHelper.h"
#include "Core/ScopedObjectPtr.h"
#include "AppApiRequests.h"
#include "Model/ItemSelectionModel.h"
#include "Model/Plugin.h"
#include "Model/Scene.h"
#include "Model/SceneObject.h"
#include "Model/SceneObjectSource.h"
#include "ProductLink.h"
#include "Session.h"
#include "base/logging.h"
#include "base/strings/redact_for_logging.h"

namespace Orvo {

namespace {

constexpr int kMaxExternalIdLength = 256;

bool IsStreamUri(const std::string& text)
{
    const QUrl url(QString::fromStdString(text), QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("rtmp") || scheme == QLatin1String("rtmps"));
}

} // namespace

QVariantMap Session::resolveWebLayerUrl(const QString& url)
{
    const std::optional<ProductLink::WebLayerInsertion> insertion
        = ProductLink::ResolveWebLayerInsertionFromRawUrl(url);
    return QVariantMap {
        { QStringLiteral("handled"), insertion.has_value() },
        { QStringLiteral("sceneObjectSourceName"),
            insertion ? insertion->sceneObjectSourceName : QString() },
        { QStringLiteral("initialProps"), insertion ? insertion->initialProps : QVariantMap() },
    };
}

void Session::handleOrvoUrlOpenRequested(const QUrl& url)
{
    const QUrl action = ProductLink::ActionUrl(url);
    if (!action.isValid() || !action.hasQuery())
        return;
    const QUrlQuery query(action);
    const QString mimeType = query.queryItemValue(QStringLiteral("mime-type"), QUrl::FullyDecoded);
    const QString data = query.queryItemValue(QStringLiteral("data"), QUrl::FullyDecoded);
    VLOG(1) << "Link action " << base::RedactUrlForLogging(url.toString().toStdString());
    auto mime = std::make_unique<QMimeData>();
    mime->setData(mimeType, data.toUtf8());
    if (m_isRestoreInProgress) {
        m_pendingPasteData = std::move(mime);
        connect(this, &Session::restoreInProgressChanged, this,
            &Session::handlePasteActionAtStartup, Qt::SingleShotConnection);
        return;
    }
    pasteImpl(focusedScene(), mime.get());
}

void Session::handlePasteActionAtStartup()
{
    std::unique_ptr<QMimeData> pending = std::move(m_pendingPasteData);
    if (pending)
        pasteImpl(currentScene(), pending.get());
}

bool Session::pasteWebLayer(
    Scene* scene, const QMimeData* mime, const ItemSelectionModel::InsertionPoint& insertion)
{
    const std::optional<ProductLink::WebLayerInsertion> web
        = ProductLink::ResolveWebLayerInsertionFromRawUrl(ProductLink::ExtractRawUrlFromMimeData(mime));
    if (!web)
        return false;
    Plugin* plugin
        = m_pluginManager.get() ? m_pluginManager->getPluginByName(QStringLiteral("OrvoStudio")) : nullptr;
    SceneObjectSource* kind
        = plugin ? plugin->findSceneObjectSourceByName(web->sceneObjectSourceName) : nullptr;
    if (!kind)
        return false;
    SceneObject* created = kind->CreateSceneObjectImpl(base::UnguessableToken(), web->initialProps);
    if (!created)
        return false;
    ItemTreeModel::InsertResult result = scene->layers()->InsertItem(
        scoped_object_ptr<Item>(created), insertion.parent, insertion.row);
    if (!result.item)
        return true;
    scene->selectionModel()->select(
        result.index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    return true;
}

void Session::addOrUpdateOutputFromExternalAction(const base::Value::Dict& data)
{
    const std::string* externalId = data.FindString("externalId");
    if (!externalId) {
        LOG(WARNING) << "Cannot add external Output without a string externalId.";
        return;
    }
    const QString id = QString::fromStdString(*externalId);
    if (id.isEmpty() || id.size() > kMaxExternalIdLength) {
        LOG(WARNING) << "Cannot add external Output with an invalid externalId.";
        return;
    }
    const std::string* platformText = data.FindString("platform");
    if (!platformText) {
        LOG(WARNING) << "Cannot add external Output without a string platform.";
        return;
    }
    const QString platform = QString::fromStdString(*platformText).trimmed().toUpper();
    if (platform.isEmpty()) {
        LOG(WARNING) << "Cannot add external Output with an empty platform.";
        return;
    }
    for (const char* key : { "name", "uri", "streamKey" }) {
        const base::Value* value = data.Find(key);
        if (value && !value->is_string()) {
            LOG(WARNING) << "Cannot add external Output with a non-string output field.";
            return;
        }
    }
    const std::string* uri = data.FindString("uri");
    if (uri && !uri->empty() && !IsStreamUri(*uri)) {
        LOG(WARNING) << "Cannot add external Output with an invalid stream URI.";
        return;
    }
    for (const char* key : { "autoStart", "isEnabled" }) {
        const base::Value* value = data.Find(key);
        if (value && !value->is_bool()) {
            LOG(WARNING) << "Cannot add external Output with a non-boolean output field.";
            return;
        }
    }
    LOG(WARNING) << "External outputs are unavailable; the request for platform "
                 << platform.toStdString() << " is not applied.";
}

void Session::pastOrvo2OrvoOutput(const base::Value::Dict* data)
{
    const std::string* roomId = data ? data->FindString("room-id") : nullptr;
    if (!roomId)
        return;
    AppApiRequests::OpenOrvo2OrvoInviteDialog(QString::fromStdString(*roomId));
}

} // namespace Orvo
