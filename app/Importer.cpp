// Copyright Orvo Studio authors.
#include "Importer.h"

#include <QtCore/QFile>

#include "ObsSceneCollectionReader.h"
#include "SceneCollectionImporter.h"
#include "base/json/json_reader.h"
#include "base/logging.h"
#include "streamcore/error.h"

namespace Orvo {

Importer::Importer()
    : QObject(nullptr)
{
    m_interactionBlock.emplace();
}

Importer::~Importer() = default;

void Importer::setStatusMessage(const QString& message)
{
    if (m_statusMessage == message)
        return;
    LOG(INFO) << "OBS importer status: " << message.toStdString();
    m_statusMessage = message;
    emit statusMessageChanged();
}

// static
bool Importer::CanImportOBSSceneCollection()
{
    return !obs::SceneCollectionReader::GetAllSceneCollections(
        obs::SceneCollectionReader::BaseFolder())
                .isEmpty();
}

// static
oqk::scoped_qptr<Importer> Importer::CreateImporterForLastModifiedOBSSceneCollection(
    scoped_refptr<streamcore::RestoreContext> context, ImportedAudioTracks* audioTracks)
{
    const std::optional<QString> path = obs::SceneCollectionReader::FindMostRecentlyModifiedFile(
        obs::SceneCollectionReader::GetAllSceneCollections(obs::SceneCollectionReader::BaseFolder()));
    if (!path) {
        context->LogError(SceneCollectionImporter::ImportError(
            "Failed to find most recently modified scene collection file.",
            streamcore::Error::Category::kMissingResource));
        return {};
    }
    std::optional<base::Value::Dict> collection;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly)) {
        LOG(ERROR) << "Failed to read OBS session file: " << path->toStdString();
    } else {
        const QByteArray bytes = file.readAll();
        collection = base::JSONReader::ReadDict(
            std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())),
            base::JSON_PARSE_CHROMIUM_EXTENSIONS, 200);
    }
    if (!collection) {
        context->LogError(SceneCollectionImporter::ImportError(
            QStringLiteral("Failed to load scene collection from file: %0").arg(*path).toStdString(),
            streamcore::Error::Category::kMissingResource));
        return {};
    }
    return CreateImporterOBSSceneCollection(std::move(context), *collection, audioTracks);
}

// static
oqk::scoped_qptr<Importer> Importer::CreateImporterOBSSceneCollection(
    scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& collection,
    ImportedAudioTracks* audioTracks)
{
    return oqk::make_qptr<SceneCollectionImporter>(std::move(context), collection, audioTracks);
}

} // namespace Orvo
