// Copyright Orvo Studio authors.
#pragma once

// An output's live muxer statistics as QML reads them: the muxer's record
// (bytes, bitrates, buffer, state) by value, with the large counts cut to
// the 32-bit ints QML has and the rates in kbit/s.
//
// Threading: a value; any thread.

#include <QtCore/QObject>
#include <QtCore/QString>

#include "streamcore/ffmpeg_stats.h"

namespace Orvo {

class OutputStatistics
{
    Q_GADGET
    Q_PROPERTY(double uptime READ uptime CONSTANT)
    Q_PROPERTY(bool isLive READ isLive CONSTANT)
    Q_PROPERTY(double bufferUsage READ bufferUsage CONSTANT)
    Q_PROPERTY(int bytesSent READ bytesSentInt CONSTANT)
    Q_PROPERTY(double audioBitrateKbps READ audioBitrateKbps CONSTANT)
    Q_PROPERTY(double videoBitrateKbps READ videoBitrateKbps CONSTANT)
    Q_PROPERTY(int bytesBuffered READ bytesBufferedInt CONSTANT)
    Q_PROPERTY(int bufferSize READ bufferSizeInt CONSTANT)
    Q_PROPERTY(QString state READ stateString CONSTANT)
    Q_PROPERTY(QString protocol READ protocolString CONSTANT)
    Q_PROPERTY(QString container READ containerString CONSTANT)
    Q_PROPERTY(int lastError READ lastError_qml CONSTANT)

public:
    OutputStatistics() = default;
    explicit OutputStatistics(const streamcore::StreamStats& stats)
        : m_stats(stats)
    {
    }

    double uptime() const { return m_stats.uptime; }
    bool isLive() const { return m_stats.is_live; }
    double bufferUsage() const { return m_stats.buffer_usage; }
    streamcore::StreamState state() const { return m_stats.state; }
    QString stateString() const { return QString::fromLatin1(streamcore::StreamStateToString(m_stats.state)); }
    QString protocolString() const { return QString::fromStdString(m_stats.protocol); }
    QString containerString() const { return QString::fromStdString(m_stats.container); }
    std::optional<streamcore::StreamStats::ErrorType> lastError() const { return m_stats.error_type; }
    int lastError_qml() const { return m_stats.error_type ? static_cast<int>(*m_stats.error_type) : -1; }
    int bytesSentInt() const { return static_cast<int>(m_stats.bytes_sent); }
    double audioBitrateKbps() const { return m_stats.audio_bitrate / 1000.0; }
    double videoBitrateKbps() const { return m_stats.video_bitrate / 1000.0; }
    int bytesBufferedInt() const { return static_cast<int>(m_stats.bytes_buffered); }
    int bufferSizeInt() const { return static_cast<int>(m_stats.buffer_size); }

private:
    streamcore::StreamStats m_stats;
};

} // namespace Orvo
