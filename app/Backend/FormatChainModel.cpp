// Copyright Orvo Studio authors.
#include "Backend/FormatChainModel.h"

#include <QtCore/QStringList>

#include "base/functional/bind.h"

namespace Orvo {

namespace {

constexpr char kPixelFormatColor[] = "#52FFC0";
constexpr char kPixelFormatFadedColor[] = "#298060";
constexpr char kSizeFadedColor[] = "#787880";
constexpr char kRangeColor[] = "#CFAE00";
constexpr char kRangeFadedColor[] = "#675700";
constexpr char kOverrideColor[] = "#CFAE00";
constexpr char kWarningColor[] = "#FB923C";
constexpr char kInfoReasonColor[] = "#909099";
constexpr char kProvenanceColor[] = "#787880";

QString ComponentText(streamcore::FormatChainComponent component)
{
    using C = streamcore::FormatChainComponent;
    switch (component) {
    case C::kProducerParams:
        return QStringLiteral("Requested");
    case C::kDirectShowGraph:
        return QStringLiteral("DirectShow");
    case C::kDirectShowConnection:
        return QStringLiteral("DS connection");
    case C::kMediaFoundationSink:
        return QStringLiteral("Media Foundation");
    case C::kSpout2Source:
        return QStringLiteral("Spout2");
    case C::kAvFoundation:
        return QStringLiteral("AVFoundation");
    case C::kDisplayBackend:
        return QStringLiteral("Display");
    case C::kD3dConversion:
        return QStringLiteral("D3D convert");
    case C::kClientConversion:
        return QStringLiteral("Convert");
    case C::kReceiver:
        return QStringLiteral("Receiver");
    case C::kRenderer:
        return QStringLiteral("Renderer");
    }
    return QString();
}

struct ReasonText
{
    const char* text;
    const char* colour;
};

std::optional<ReasonText> TextOfReason(streamcore::FormatChainReason reason)
{
    static constexpr ReasonText kReasons[] = {
        { "pixel format override", kOverrideColor },
        { "color override", kOverrideColor },
        { "hw accelerated", kInfoReasonColor },
        { "request matched", kInfoReasonColor },
        { "request unsupported", kWarningColor },
        { "decompressor added", kInfoReasonColor },
        { "converter added", kInfoReasonColor },
        { "to I420", kInfoReasonColor },
        { "Y16 to ARGB", kInfoReasonColor },
        { "zero copy", kInfoReasonColor },
        { "no color metadata", kWarningColor },
        { "color space unrepresentable", kWarningColor },
        { "color override ignored", kWarningColor },
        { "rate unsupported", kWarningColor },
    };
    const int value = static_cast<int>(reason);
    if (value < 0 || value >= static_cast<int>(std::size(kReasons)))
        return std::nullopt;
    return kReasons[value];
}

QString RangeText(gfx::ColorSpace::RangeID range)
{
    if (range == gfx::ColorSpace::RangeID::kLimited)
        return QStringLiteral("limited range");
    if (range == gfx::ColorSpace::RangeID::kFull)
        return QStringLiteral("full range");
    return QString();
}

} // namespace

FormatChainModel::FormatChainModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

FormatChainModel::~FormatChainModel() = default;

// static
QString FormatChainModel::Colored(const QString& text, const char* colour)
{
    return QStringLiteral("<font color='%1'>%2</font>")
        .arg(QLatin1String(colour), text.toHtmlEscaped());
}

void FormatChainModel::setSnapshot(streamcore::FormatChainSnapshot snapshot)
{
    if (m_refreshTimer.IsRunning()) {
        m_pending = std::move(snapshot);
        return;
    }
    if (applySnapshot(std::move(snapshot)))
        startRefreshTimer();
}

void FormatChainModel::startRefreshTimer()
{
    m_refreshTimer.Start(FROM_HERE, kRefreshInterval,
        base::BindOnce(&FormatChainModel::applyPendingSnapshot, m_weakFactory.GetWeakPtr()));
}

void FormatChainModel::applyPendingSnapshot()
{
    if (!m_pending)
        return;
    streamcore::FormatChainSnapshot next = std::move(*m_pending);
    m_pending.reset();
    if (applySnapshot(std::move(next)))
        startRefreshTimer();
}

bool FormatChainModel::applySnapshot(streamcore::FormatChainSnapshot snapshot)
{
    if (snapshot == m_snapshot)
        return false;
    const size_t countBefore = m_snapshot.steps.size();
    beginResetModel();
    m_snapshot = std::move(snapshot);
    endResetModel();
    if (m_snapshot.steps.size() != countBefore)
        emit countChanged();
    return true;
}

int FormatChainModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_snapshot.steps.size());
}

QHash<int, QByteArray> FormatChainModel::roleNames() const
{
    return {
        { ComponentNameRole, "componentName" },
        { DetailTextRole, "detailText" },
        { TooltipTextRole, "tooltipText" },
    };
}

QVariant FormatChainModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0
        || static_cast<size_t>(index.row()) >= m_snapshot.steps.size())
        return {};
    const streamcore::FormatChainStep& step = m_snapshot.steps[index.row()];
    switch (role) {
    case ComponentNameRole:
        if (step.kind == streamcore::FormatChainStepKind::kProduced)
            return QStringLiteral("%1 frame").arg(ComponentText(step.component));
        if (step.kind == streamcore::FormatChainStepKind::kDropped)
            return QStringLiteral("Dropped");
        return ComponentText(step.component);
    case TooltipTextRole: {
        QStringList lines;
        if (step.format.color_space.IsValid())
            lines.append(QString::fromStdString(step.format.color_space.ToString()));
        if (!step.format.detail.empty())
            lines.append(QString::fromStdString(step.format.detail));
        return lines.join(QLatin1Char('\n'));
    }
    case DetailTextRole:
        return detailText(index.row());
    default:
        return {};
    }
}

QString FormatChainModel::detailText(int row) const
{
    const streamcore::FormatChainStep& step = m_snapshot.steps[row];
    const streamcore::FormatChainStep* previous = row > 0 ? &m_snapshot.steps[row - 1] : nullptr;
    const streamcore::CaptureFormatDescriptor& format = step.format;
    QStringList parts;

    if (format.pixel_format != media::PIXEL_FORMAT_UNKNOWN) {
        QString name = QString::fromStdString(media::VideoPixelFormatToString(format.pixel_format));
        name.remove(QStringLiteral("PIXEL_FORMAT_"));
        const bool same = previous && previous->format.pixel_format == format.pixel_format;
        parts.append(Colored(name, same ? kPixelFormatFadedColor : kPixelFormatColor));
    }

    if (format.frame_size.width() > 0 && format.frame_size.height() > 0) {
        float inherited = 0;
        for (int i = row - 1; i >= 0; --i) {
            if (m_snapshot.steps[i].format.frame_rate > 0) {
                inherited = m_snapshot.steps[i].format.frame_rate;
                break;
            }
        }
        float shown = 0;
        if (format.frame_rate > 0)
            shown = format.frame_rate;
        else if (format.frame_rate == streamcore::kFormatChainFrameRateUnchanged)
            shown = inherited;
        QString text = QStringLiteral("%1x%2")
                           .arg(format.frame_size.width())
                           .arg(format.frame_size.height());
        if (shown > 0)
            text += QStringLiteral("@") + QString::number(shown, 'f', 2);
        const bool sameSize = previous && previous->format.frame_size == format.frame_size;
        const bool sameRate = format.frame_rate <= 0
            || QString::number(format.frame_rate, 'f', 2) == QString::number(inherited, 'f', 2);
        parts.append(sameSize && sameRate ? Colored(text, kSizeFadedColor) : text.toHtmlEscaped());
    }

    const QString range = RangeText(format.color_space.GetRangeID());
    if (!range.isEmpty()) {
        const bool same = previous
            && previous->format.color_space.GetRangeID() == format.color_space.GetRangeID();
        parts.append(Colored(range, same ? kRangeFadedColor : kRangeColor));
    }

    if (step.drop_reason)
        parts.append(Colored(
            QString::fromStdString(streamcore::ToString(*step.drop_reason)), kWarningColor));

    QStringList reasons;
    for (streamcore::FormatChainReason reason : step.reasons) {
        if (const std::optional<ReasonText> text = TextOfReason(reason))
            reasons.append(Colored(QString::fromLatin1(text->text), text->colour));
    }
    if (!reasons.isEmpty())
        parts.append(reasons.join(QStringLiteral(", ")));

    if (parts.isEmpty()) {
        parts.append(Colored(step.kind == streamcore::FormatChainStepKind::kRequested
                ? QStringLiteral("Default - device chooses")
                : QStringLiteral("nothing reported"),
            kProvenanceColor));
    }
    if (step.provenance == streamcore::FormatChainProvenance::kAssumed)
        parts.append(QStringLiteral("<i>%1</i>")
                         .arg(Colored(QStringLiteral("(assumed)"), kProvenanceColor)));
    else if (step.provenance == streamcore::FormatChainProvenance::kOverridden)
        parts.append(QStringLiteral("<i>%1</i>")
                         .arg(Colored(QStringLiteral("(overridden)"), kProvenanceColor)));
    return parts.join(QString::fromUtf8(" \u00B7 "));
}

} // namespace Orvo
