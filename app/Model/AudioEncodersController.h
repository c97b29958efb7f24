// Copyright Orvo Studio authors.
#pragma once

// The shared audio encoders: the provider the outputs' audio tracks register
// with, and the list model of the encoder view (one row per distinct
// options record, with its id, state, error, hidden flag, source, codec and
// bitrate).
//
// Guarantees: setBitrate() keeps the rule that no two entries with equal
// options exist while one of them is inactive: an inactive entry that
// already has the new options is merged into the running one.
//
// Threading: main thread only.
// Ownership: owned by the outputs controller; the outputs' tracks must give
// up their registrations before it goes.

#include <QtCore/QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include "Backend/AudioEncoder.h"
#include "Model/EncodersControllerBase.h"

namespace Orvo {

using AudioEncoderProvider = EncoderProvider<AudioEncoderOptions>;
using ScopedAudioEncoderController = ScopedEncoderController<AudioEncoderOptions>;

class AudioEncodersController : public QAbstractListModel,
                                public EncodersControllerBase<AudioEncoder, AudioEncoderOptions>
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
        AudioSource = 260,
        AudioCodec = 261,
        Bitrate = 262,
    };
    Q_ENUM(Roles)

    explicit AudioEncodersController(QObject* parent = nullptr);
    ~AudioEncodersController() override;

    int count() const { return Count(); }

    Q_INVOKABLE void triggerSyntheticError(int encoderId) override
    {
        EncodersControllerBase::triggerSyntheticError(encoderId);
    }
    // Changes the bitrate of a running encoder's entry: the running encoder
    // takes it (within 500 ms), the row shows it and is matched by it.
    Q_INVOKABLE void setBitrate(int encoderId, int bitrate);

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
    QVariant EncoderOptionsData(const AudioEncoderOptions& options, int role) const override;
    std::unique_ptr<AudioEncoder> CreateEncoder(
        EncoderId id, AudioEncoderOptions options, base::RepeatingClosure onStateChanged) override;
};

} // namespace Orvo
