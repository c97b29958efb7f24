// Copyright Orvo Studio authors.
#include "Backend/StingerBrowser.h"

#include <QtCore/QTimer>

namespace Orvo {

StingerBrowser::StingerBrowser(QQuickItem* parent) : QQuickItem(parent) { }

StingerBrowser::~StingerBrowser() = default;

void StingerBrowser::setSourceKind(int kind)
{
    if (m_sourceKind == kind)
        return;
    m_sourceKind = kind;
    emit sourceKindChanged();
}

void StingerBrowser::setSource(const QString& source)
{
    if (m_source == source)
        return;
    m_source = source;
    emit sourceChanged();
}

void StingerBrowser::setDurationMs(double durationMs)
{
    if (m_durationMs == durationMs)
        return;
    m_durationMs = durationMs;
    emit durationMsChanged();
}

void StingerBrowser::setMidPointMs(double midPointMs)
{
    if (m_midPointMs == midPointMs)
        return;
    m_midPointMs = midPointMs;
    emit midPointMsChanged();
}

void StingerBrowser::beginConfiguration() { ++m_generation; }

void StingerBrowser::prewarm() { }

void StingerBrowser::prepare()
{
    if (m_ready) {
        m_ready = false;
        emit readyChanged();
    }
    reportUnavailableLater();
}

void StingerBrowser::start() { reportUnavailableLater(); }

void StingerBrowser::reportUnavailableLater()
{
    // Reported on a later turn: the caller is still setting up the wait or
    // the animation.
    const int generation = m_generation;
    QTimer::singleShot(0, this, [this, generation] {
        if (generation == m_generation)
            emit failed(QStringLiteral("Stinger playback is not available."));
    });
}

void StingerBrowser::stop()
{
    ++m_generation;
    const bool wasReady = m_ready;
    const bool wasRunning = m_running;
    m_ready = false;
    m_running = false;
    if (wasReady)
        emit readyChanged();
    if (wasRunning)
        emit runningChanged();
}

} // namespace Orvo
