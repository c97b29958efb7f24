// Copyright Orvo Studio authors.
#pragma once

// The shared video encoders: the provider the outputs' video tracks register
// with, and the list model of the encoder view (one row per distinct options
// record, with its id, state, error, hidden flag and every setting).
//
// setTargetBitrate() changes a running encoder for all of its consumers at
// once: each is told, and an idle entry that already has the new options is
// merged into the running one.
//
// Threading: main thread only.
// Ownership: owned by the outputs controller; the outputs' tracks must give
// up their registrations before it goes.

#include <QtCore/QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include "Backend/VideoEncoder.h"
#include "Model/EncodersControllerBase.h"

namespace Orvo {

using VideoEncoderProvider = EncoderProvider<VideoEncoderOptions>;
using ScopedVideoEncoderController = ScopedEncoderController<VideoEncoderOptions>;

class VideoEncodersController : public QAbstractListModel,
                                public EncodersControllerBase<VideoEncoder, VideoEncoderOptions>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum class Roles {
        EncoderId = EncoderIdRole,
        State = StateRole,
        ErrorMessage = ErrorMessageRole,
        Hidden = HiddenRole,
        VideoSource = 260,
        ScaledWidth = 261,
        ScaledHeight = 262,
        OverrideFrameRate = 263,
        PeakBitrate = 264,
        TargetBitrate = 265,
        KeyFrameIntervalSeconds = 266,
        Encoder = 267,
        LatencyMode = 268,
        VideoCodec = 269,
        QualityPreset = 270,
        ConsecutiveBFrames = 271,
        AdaptiveQuantization = 272,
        TuningInfo = 273,
        SynchronizerId = 274,
    };
    Q_ENUM(Roles)

    explicit VideoEncodersController(QObject* parent = nullptr);
    ~VideoEncodersController() override;

    int count() const { return Count(); }

    Q_INVOKABLE void triggerSyntheticError(int encoderId) override
    {
        EncodersControllerBase::triggerSyntheticError(encoderId);
    }
    Q_INVOKABLE void setTargetBitrate(int encoderId, int targetBitrate);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QAbstractItemModel* Model() const override { return this; }
    QAbstractItemModel* Model() override { return this; }
    void doBeginInsertRows(const QModelIndex& parent, int first, int last) override
    {
        beginInsertRows(parent, first, last);
    }
    void doEndInsertRows() override { endInsertRows(); }
    void doBeginRemoveRows(const QModelIndex& parent, int first, int last) override
    {
        beginRemoveRows(parent, first, last);
    }
    void doEndRemoveRows() override { endRemoveRows(); }

signals:
    void countChanged();

protected:
    QVariant EncoderOptionsData(const VideoEncoderOptions& options, int role) const override;
    std::unique_ptr<VideoEncoder> CreateEncoder(
        EncoderId id, VideoEncoderOptions options, base::RepeatingClosure onStateChanged) override;
};

} // namespace Orvo
