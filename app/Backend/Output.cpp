// Copyright Orvo Studio authors.
#include "Backend/Output.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QUrl>

namespace Orvo {

Output::Output(const QString& id, OutputType type, QObject* parent)
    : QObject(parent)
    , m_id(id)
    , m_outputType(type)
{
}

Output::~Output() = default;

QString Output::GetDefaultRecordingDirUrl()
{
    const QString path = QDir::homePath() + QStringLiteral("/Videos");
    if (!QDir().mkpath(path))
        qWarning() << "Could not create the recording folder" << path;
    return QUrl::fromLocalFile(path).toString();
}

void Output::setForTesting(const QVariantMap& fields)
{
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        const QString& key = it.key();
        const QVariant& value = it.value();
        if (key == QLatin1String("isEnabled")) {
            m_isEnabled = value.toBool();
            emit isEnabledChanged();
        } else if (key == QLatin1String("autoStart")) {
            m_autoStart = value.toBool();
            emit autoStartChanged();
        } else if (key == QLatin1String("uri")) {
            m_uri = value.toString();
            emit uriChanged();
        } else if (key == QLatin1String("streamKey")) {
            m_streamKey = value.toString();
            emit streamKeyChanged();
        } else if (key == QLatin1String("hasVerticalTracks")) {
            m_hasVerticalTracks = value.toBool();
            emit tracksChanged();
        } else if (key == QLatin1String("hasHorizontalTracks")) {
            m_hasHorizontalTracks = value.toBool();
            emit tracksChanged();
        } else if (key == QLatin1String("integration")) {
            m_integration = value.value<QObject*>();
            emit integrationChanged();
        } else {
            qWarning() << "Output has no test field" << key;
        }
    }
}

} // namespace Orvo
