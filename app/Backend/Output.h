// Copyright Orvo Studio authors.
#pragma once

// One output of the session: a stream, a recording, the clipper or a preset,
// with the description the outputs controller and the root window's checks
// read (enabled, auto-start, destination, key, the canvases it takes and the
// platform account).
//
// The description only: no encoders, muxers, statistics or persistence yet.
// Tests describe an output through setForTesting().
//
// Threading: main thread only.
// Ownership: owned by the outputs controller (its QObject parent); QML sees
// it natively owned.

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace Orvo {

class Output : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(Orvo::Output::OutputType outputType READ outputType CONSTANT)
    Q_PROPERTY(bool isEnabled READ isEnabled NOTIFY isEnabledChanged)
    Q_PROPERTY(bool autoStart READ autoStart NOTIFY autoStartChanged)
    Q_PROPERTY(QString uri READ uri NOTIFY uriChanged)
    Q_PROPERTY(QString streamKey READ streamKey NOTIFY streamKeyChanged)
    Q_PROPERTY(bool hasVerticalTracks READ hasVerticalTracks NOTIFY tracksChanged)
    Q_PROPERTY(bool hasHorizontalTracks READ hasHorizontalTracks NOTIFY tracksChanged)
    Q_PROPERTY(QObject* integration READ integration NOTIFY integrationChanged)

public:
    enum class OutputType {
        Preset = 0,
        Stream = 1,
        Recording = 2,
        Clipper = 3,
    };
    Q_ENUM(OutputType)

    // The container an output writes. Stored by key name: never rename.
    enum class VideoFormat {
        FLV = 0,
        Matroska = 1,
        MOV = 2,
        MP4 = 3,
    };
    Q_ENUM(VideoFormat)

    // The folder recordings go to by default, as a file URL: the user's
    // movies folder (~/Videos), created when missing.
    static QString GetDefaultRecordingDirUrl();

    Output(const QString& id, OutputType type, QObject* parent);
    ~Output() override;

    QString id() const { return m_id; }
    OutputType outputType() const { return m_outputType; }
    bool isEnabled() const { return m_isEnabled; }
    bool autoStart() const { return m_autoStart; }
    QString uri() const { return m_uri; }
    QString streamKey() const { return m_streamKey; }
    bool hasVerticalTracks() const { return m_hasVerticalTracks; }
    bool hasHorizontalTracks() const { return m_hasHorizontalTracks; }
    // The platform account (with `platform`), or null for a custom server.
    QObject* integration() const { return m_integration; }

    // Sets the named description fields ("isEnabled", "autoStart", "uri",
    // "streamKey", "hasVerticalTracks", "hasHorizontalTracks",
    // "integration"); any other key is reported and ignored. A test seam:
    // QML in the application cannot reach it.
    void setForTesting(const QVariantMap& fields);

signals:
    void isEnabledChanged();
    void autoStartChanged();
    void uriChanged();
    void streamKeyChanged();
    void tracksChanged();
    void integrationChanged();

private:
    const QString m_id;
    const OutputType m_outputType;
    bool m_isEnabled = true;
    bool m_autoStart = true;
    QString m_uri;
    QString m_streamKey;
    bool m_hasVerticalTracks = false;
    bool m_hasHorizontalTracks = true;
    QPointer<QObject> m_integration;
};

} // namespace Orvo
