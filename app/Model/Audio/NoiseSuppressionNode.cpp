// Copyright Orvo Studio authors.
#include "Model/Audio/NoiseSuppressionNode.h"

#include <utility>

#include <QtCore/QSignalBlocker>

#include "Model/Audio/AudioNodeInput.h"
#include "Model/Audio/AudioNodeOutput.h"
#include "Model/SessionServices.h"
#include "base/logging.h"
#include "streamcore/platform.h"
#include "streamcore/webaudio/audio_context.h"
#include "streamcore/webaudio/audio_processor_handler.h"
#include "streamcore/webaudio/audio_processor_node.h"

namespace Orvo {

const QStringList NoiseSuppressionNode::kLevels { "Low", "Moderate", "High", "Very High" };
const QString NoiseSuppressionNode::kLevelDefault = QStringLiteral("Very High");

NoiseSuppressionNode::NoiseSuppressionNode(DirtyCallback dirty, RestoreContextProvider* provider,
    blink::AudioContext* engineContext, base::UnguessableToken id, QObject* parent)
    : AudioInOutNode(dirty, provider, engineContext->createAudioProcessorNode(),
        NodeType::NoiseSuppressionNode, id, parent)
{
    // A new engine processor starts at level 1; gain control starts on, as
    // here.
    applyLevel(FindLevelIndex(kLevelDefault));
    connect(
        this, &NoiseSuppressionNode::levelChanged, this, &NoiseSuppressionNode::notifyStateWatcher);
    connect(this, &NoiseSuppressionNode::enableAgcChanged, this,
        &NoiseSuppressionNode::notifyStateWatcher);
}

NoiseSuppressionNode::NoiseSuppressionNode(QObject* parent)
    : NoiseSuppressionNode(SessionSaveCallback(), SessionServices::CurrentRestoreContextProvider(),
        streamcore::Platform::Current()->GetAudioContext(), {}, parent)
{
}

NoiseSuppressionNode::~NoiseSuppressionNode() = default;

// static
std::optional<QString> NoiseSuppressionNode::LevelIndexToString(int index)
{
    if (index < 0 || index >= kLevels.size())
        return std::nullopt;
    return kLevels[index];
}

void NoiseSuppressionNode::applyLevel(int index)
{
    static_cast<blink::AudioProcessorNode*>(impl())->GetHandler().SetNoiseSuppressionLevel(
        static_cast<blink::AudioProcessorHandler::NoiseSuppressionLevel>(index));
}

void NoiseSuppressionNode::applyAgc(bool enable)
{
    static_cast<blink::AudioProcessorNode*>(impl())->GetHandler().SetAgcEnabled(enable);
}

void NoiseSuppressionNode::setLevel(const QString& level)
{
    if (m_level == level)
        return;
    m_level = level;
    const int index = FindLevelIndex(level);
    if (index >= 0) {
        VLOG(2) << "Setting noise suppression level to " << level.toStdString() << "=" << index;
        applyLevel(index);
    }
    emit levelChanged();
}

void NoiseSuppressionNode::setEnableAgc(bool enable)
{
    if (m_enableAgc == enable)
        return;
    m_enableAgc = enable;
    applyAgc(enable);
    emit enableAgcChanged();
}

QJsonObject NoiseSuppressionNode::schema() const
{
    static const QJsonObject schema {
        { "level", QJsonObject { { "default", kLevelDefault } } },
        { "enableAgc", QJsonObject { { "default", true } } },
    };
    return schema;
}

void NoiseSuppressionNode::storeToImpl(base::Value::Dict& dict, bool withId) const
{
    AudioNode::storeToImpl(dict, withId);
    dict.Set("level", FindLevelIndex(m_level));
    dict.Set("enableAgc", m_enableAgc);
}

void NoiseSuppressionNode::restoreFromImpl(
    scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict)
{
    AudioNode::restoreFromImpl(std::move(context), dict);
    keptStoredKeys().Remove("level");
    keptStoredKeys().Remove("enableAgc");
    // A restore is no edit: no save request, no binding update.
    const QSignalBlocker blocker(this);
    if (std::optional<int> index = dict.FindInt("level")) {
        if (std::optional<QString> level = LevelIndexToString(*index))
            setLevel(*level);
    }
    if (std::optional<bool> enable = dict.FindBool("enableAgc"))
        setEnableAgc(*enable);
}

} // namespace Orvo
