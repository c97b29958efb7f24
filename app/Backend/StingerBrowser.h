// Copyright Orvo Studio authors.
#pragma once

// Plays a stinger clip (a media file or a web page) offscreen for a scene
// transition, and keeps an audio track for its sound while allowed.
//
// This build cannot play stinger clips yet: prepare() reports failed() on
// the next turn of the event loop ("Stinger playback is not available."),
// so a transition that waits for a stinger cuts to its target instead of
// waiting; prewarm() loads nothing and `ready` never becomes true.
//
// Threading: main thread only.
// Ownership: an item of the scene switcher.

#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

namespace Orvo {

class StingerBrowser : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int sourceKind READ sourceKind WRITE setSourceKind NOTIFY sourceKindChanged)
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(double durationMs READ durationMs WRITE setDurationMs NOTIFY durationMsChanged)
    Q_PROPERTY(double midPointMs READ midPointMs WRITE setMidPointMs NOTIFY midPointMsChanged)
    Q_PROPERTY(bool ready READ isReady NOTIFY readyChanged)
    Q_PROPERTY(bool running READ isRunning NOTIFY runningChanged)
    Q_PROPERTY(QString audioTrackName MEMBER m_audioTrackName NOTIFY audioTrackNameChanged)
    Q_PROPERTY(QString audioTrackKey MEMBER m_audioTrackKey NOTIFY audioTrackKeyChanged)
    Q_PROPERTY(bool audioTracksInitialized MEMBER m_audioTracksInitialized NOTIFY
            audioTracksInitializedChanged)
    Q_PROPERTY(bool audioEnabled MEMBER m_audioEnabled NOTIFY audioEnabledChanged)

public:
    explicit StingerBrowser(QQuickItem* parent = nullptr);
    ~StingerBrowser() override;

    int sourceKind() const { return m_sourceKind; }
    void setSourceKind(int kind);
    QString source() const { return m_source; }
    void setSource(const QString& source);
    double durationMs() const { return m_durationMs; }
    void setDurationMs(double durationMs);
    double midPointMs() const { return m_midPointMs; }
    void setMidPointMs(double midPointMs);
    bool isReady() const { return m_ready; }
    bool isRunning() const { return m_running; }

    Q_INVOKABLE void beginConfiguration();
    Q_INVOKABLE void prewarm();
    Q_INVOKABLE void prepare();
    Q_INVOKABLE void start();
    Q_INVOKABLE void stop();

signals:
    void sourceKindChanged();
    void sourceChanged();
    void durationMsChanged();
    void midPointMsChanged();
    void readyChanged();
    void runningChanged();
    void audioTrackNameChanged();
    void audioTrackKeyChanged();
    void audioTracksInitializedChanged();
    void audioEnabledChanged();
    void completed();
    void failed(const QString& message);

private:
    void reportUnavailableLater();

    int m_sourceKind = 0;
    QString m_source;
    double m_durationMs = 0;
    double m_midPointMs = 0;
    bool m_ready = false;
    bool m_running = false;
    QString m_audioTrackName;
    QString m_audioTrackKey;
    bool m_audioTracksInitialized = false;
    bool m_audioEnabled = false;
    // A failure posted for an older configuration is not reported.
    int m_generation = 0;
};

} // namespace Orvo
