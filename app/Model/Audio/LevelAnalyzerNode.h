// Copyright Orvo Studio authors.
#pragma once

// Measures the level of the audio passing through it, for volume meters and
// for deciding whether a track is heard.
//
// Threading: main thread only.
// Ownership: owns its engine node and its ports.

#include "Model/Audio/AudioInOutNode.h"

namespace Orvo {

class LevelAnalyzerNode : public AudioInOutNode
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    LevelAnalyzerNode(DirtyCallback dirty, RestoreContextProvider* provider,
        blink::AudioContext* engineContext, base::UnguessableToken id, QObject* parent);
    explicit LevelAnalyzerNode(QObject* parent);
    ~LevelAnalyzerNode() override;

    QJsonObject schema() const override { return {}; }
    QString defaultBaseName() const override { return QStringLiteral("Level Analyzer"); }

    // The meter level of channel 0 or 1 on a scale linear in decibels: 1.0
    // at 0 dBFS, 0.0 at -60 dBFS and below; 0.0 for any other channel.
    Q_INVOKABLE double getPeakMeterLevel(int channel) const;
};

} // namespace Orvo
