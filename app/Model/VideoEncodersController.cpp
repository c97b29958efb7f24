// Copyright Orvo Studio authors.
#include "Model/VideoEncodersController.h"

#include "base/json/values_util.h"

namespace Orvo {

VideoEncodersController::VideoEncodersController(QObject* parent)
    : QAbstractListModel(parent)
{
    connect(this, &QAbstractItemModel::rowsInserted, this, &VideoEncodersController::countChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &VideoEncodersController::countChanged);
    connect(this, &QAbstractItemModel::layoutChanged, this, &VideoEncodersController::countChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &VideoEncodersController::countChanged);
}

VideoEncodersController::~VideoEncodersController() = default;

void VideoEncodersController::setTargetBitrate(int encoderId, int targetBitrate)
{
    const int row = RowOf(encoderId);
    if (row < 0 || !GetEncoderIndexById(encoderId).isValid())
        return;
    Entry& entry = EntryAt(row);
    if (!entry.encoder || entry.encoder->CurrentOptions().targetBitrate == targetBitrate)
        return;
    VideoEncoderOptions options = entry.encoder->CurrentOptions();
    options.targetBitrate = targetBitrate;
    const std::vector<int> matches = GetEncodersWithMatchingOptions(options);
    std::optional<int> mergeCandidate;
    if (!matches.empty() && !EntryAt(matches.front()).encoder)
        mergeCandidate = matches.front();
    entry.encoder->ReconfigureEncoder(std::move(options));
    // A copy: a consumer may call back in while it copies the options.
    const std::vector<EncoderConsumer*> consumers = entry.consumers;
    for (EncoderConsumer* consumer : consumers)
        consumer->OnEncoderOptionsReconfigured();
    if (mergeCandidate)
        MergeInto(*mergeCandidate, encoderId);
    const QModelIndex index = GetEncoderIndexById(encoderId);
    emit dataChanged(index, index, { static_cast<int>(Roles::TargetBitrate) });
}

int VideoEncodersController::rowCount(const QModelIndex&) const { return Count(); }

QVariant VideoEncodersController::data(const QModelIndex& index, int role) const
{
    return EntryData(index, role);
}

QHash<int, QByteArray> VideoEncodersController::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(EncoderIdRole, "encoderId");
    names.insert(StateRole, "state");
    names.insert(ErrorMessageRole, "errorMessage");
    names.insert(HiddenRole, "hidden");
    const std::pair<Roles, const char*> optionRoles[] = {
        { Roles::VideoSource, "videoSource" },
        { Roles::ScaledWidth, "scaledWidth" },
        { Roles::ScaledHeight, "scaledHeight" },
        { Roles::OverrideFrameRate, "overrideFrameRate" },
        { Roles::PeakBitrate, "peakBitrate" },
        { Roles::TargetBitrate, "targetBitrate" },
        { Roles::KeyFrameIntervalSeconds, "keyFrameIntervalSeconds" },
        { Roles::Encoder, "encoder" },
        { Roles::LatencyMode, "latencyMode" },
        { Roles::VideoCodec, "videoCodec" },
        { Roles::QualityPreset, "qualityPreset" },
        { Roles::ConsecutiveBFrames, "consecutiveBFrames" },
        { Roles::AdaptiveQuantization, "adaptiveQuantization" },
        { Roles::TuningInfo, "tuningInfo" },
        { Roles::SynchronizerId, "synchronizerId" },
    };
    for (const auto& [role, name] : optionRoles)
        names.insert(static_cast<int>(role), name);
    return names;
}

QVariant VideoEncodersController::EncoderOptionsData(const VideoEncoderOptions& o, int role) const
{
    switch (static_cast<Roles>(role)) {
    case Roles::VideoSource:
        return static_cast<int>(o.source);
    case Roles::ScaledWidth:
        return o.scaledWidth;
    case Roles::ScaledHeight:
        return o.scaledHeight;
    case Roles::OverrideFrameRate:
        return o.overrideFrameRate;
    case Roles::PeakBitrate:
        return o.peakBitrate;
    case Roles::TargetBitrate:
        return o.targetBitrate;
    case Roles::KeyFrameIntervalSeconds:
        return o.keyFrameIntervalSeconds;
    case Roles::Encoder:
        return static_cast<int>(o.encoder);
    case Roles::LatencyMode:
        return static_cast<int>(o.latencyMode);
    case Roles::VideoCodec:
        return static_cast<int>(o.codec);
    case Roles::QualityPreset:
        return static_cast<int>(o.qualityPreset);
    case Roles::ConsecutiveBFrames:
        return o.consecutiveBFrames;
    case Roles::AdaptiveQuantization:
        return o.adaptiveQuantization;
    case Roles::TuningInfo:
        return static_cast<int>(o.tuningInfo);
    case Roles::SynchronizerId:
        return o.synchronizer
            ? QString::fromStdString(base::UnguessableTokenToValue(o.synchronizer->Id()).GetString())
            : QString();
    default:
        break;
    }
    return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
}

std::unique_ptr<VideoEncoder> VideoEncodersController::CreateEncoder(
    EncoderId id, VideoEncoderOptions options, base::RepeatingClosure onStateChanged)
{
    return std::make_unique<VideoEncoder>(id, std::move(options), std::move(onStateChanged));
}

} // namespace Orvo
