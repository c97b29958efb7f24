// Copyright Orvo Studio authors.
#include "Model/AudioEncodersController.h"

namespace Orvo {

AudioEncodersController::AudioEncodersController(QObject* parent)
    : QAbstractListModel(parent)
{
    connect(this, &QAbstractItemModel::rowsInserted, this, &AudioEncodersController::countChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &AudioEncodersController::countChanged);
    connect(this, &QAbstractItemModel::layoutChanged, this, &AudioEncodersController::countChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &AudioEncodersController::countChanged);
}

AudioEncodersController::~AudioEncodersController() = default;

void AudioEncodersController::setBitrate(int encoderId, int bitrate)
{
    const int row = RowOf(encoderId);
    if (row < 0 || !GetEncoderIndexById(encoderId).isValid())
        return;
    Entry& entry = EntryAt(row);
    if (!entry.encoder || entry.encoder->CurrentOptions().bitrate == bitrate)
        return;
    AudioEncoderOptions options = entry.encoder->CurrentOptions();
    options.bitrate = bitrate;
    const std::vector<int> matches = GetEncodersWithMatchingOptions(options);
    std::optional<int> mergeCandidate;
    if (!matches.empty() && !EntryAt(matches.front()).encoder)
        mergeCandidate = matches.front();
    entry.encoder->ReconfigureEncoder(std::move(options));
    if (mergeCandidate)
        MergeInto(*mergeCandidate, encoderId);
    const QModelIndex index = GetEncoderIndexById(encoderId);
    emit dataChanged(index, index, { static_cast<int>(Roles::Bitrate) });
}

int AudioEncodersController::rowCount(const QModelIndex&) const { return Count(); }

QVariant AudioEncodersController::data(const QModelIndex& index, int role) const
{
    return EntryData(index, role);
}

QHash<int, QByteArray> AudioEncodersController::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(EncoderIdRole, "encoderId");
    names.insert(StateRole, "state");
    names.insert(ErrorMessageRole, "errorMessage");
    names.insert(HiddenRole, "hidden");
    names.insert(static_cast<int>(Roles::AudioSource), "audioSource");
    names.insert(static_cast<int>(Roles::AudioCodec), "audioCodec");
    names.insert(static_cast<int>(Roles::Bitrate), "bitrate");
    return names;
}

QVariant AudioEncodersController::EncoderOptionsData(const AudioEncoderOptions& options, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return QString();
    case static_cast<int>(Roles::AudioSource):
        return static_cast<int>(options.source);
    case static_cast<int>(Roles::AudioCodec):
        return static_cast<int>(options.codec);
    case static_cast<int>(Roles::Bitrate):
        return options.bitrate;
    default:
        return {};
    }
}

std::unique_ptr<AudioEncoder> AudioEncodersController::CreateEncoder(
    EncoderId id, AudioEncoderOptions options, base::RepeatingClosure onStateChanged)
{
    return std::make_unique<AudioEncoder>(id, std::move(options), std::move(onStateChanged));
}

} // namespace Orvo
