// Copyright Orvo Studio authors.
#pragma once

// The "Voice Clarity" effect: removes background noise from a voice with
// one of four named strengths and can level it with automatic gain control.
//
// Threading: main thread only; the engine applies both under its own lock.
// Ownership: owns its engine node and its ports.

#include <optional>

#include <QtCore/QStringList>

#include "Model/Audio/AudioInOutNode.h"

namespace Orvo {

class NoiseSuppressionNode : public AudioInOutNode
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QStringList levelModel READ levelModel CONSTANT)
    Q_PROPERTY(QString level READ level WRITE setLevel RESET resetLevel NOTIFY levelChanged)
    Q_PROPERTY(bool enableAgc READ enableAgc WRITE setEnableAgc NOTIFY enableAgcChanged)

public:
    // The level texts; a text's index is the engine's suppression level.
    static const QStringList kLevels;
    static const QString kLevelDefault;

    NoiseSuppressionNode(DirtyCallback dirty, RestoreContextProvider* provider,
        blink::AudioContext* engineContext, base::UnguessableToken id, QObject* parent);
    explicit NoiseSuppressionNode(QObject* parent);
    ~NoiseSuppressionNode() override;

    QStringList levelModel() const { return kLevels; }
    QString level() const { return m_level; }
    // A text outside the table is kept and notified but not applied.
    void setLevel(const QString& level);
    // Back to the default text only; the engine keeps its level.
    void resetLevel() { m_level = kLevelDefault; }
    bool enableAgc() const { return m_enableAgc; }
    void setEnableAgc(bool enable);
    QJsonObject schema() const override;
    QString defaultBaseName() const override { return QStringLiteral("Voice Clarity"); }

    static int FindLevelIndex(const QString& level) { return kLevels.indexOf(level); }
    static std::optional<QString> LevelIndexToString(int index);

signals:
    void levelChanged();
    void enableAgcChanged();

protected:
    void storeToImpl(base::Value::Dict& dict, bool withId) const override;
    // Applies the stored values without any signal.
    void restoreFromImpl(
        scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict) override;

private:
    void applyLevel(int index);
    void applyAgc(bool enable);

    QString m_level = kLevelDefault;
    bool m_enableAgc = true;
};

} // namespace Orvo
