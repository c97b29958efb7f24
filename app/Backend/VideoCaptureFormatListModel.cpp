// Copyright Orvo Studio authors.
#include "Backend/VideoCaptureFormatListModel.h"

#include <algorithm>
#include <tuple>

#include <QtCore/QVariantMap>

#include "base/logging.h"

namespace Orvo {

namespace {

QSize SizeOf(const streamcore::VideoCaptureFormat& format)
{
    return QSize(format.frame_size.width(), format.frame_size.height());
}

// Largest area first, then wider, taller, faster; pixel formats unordered.
bool ComesBefore(const streamcore::VideoCaptureFormat& a, const streamcore::VideoCaptureFormat& b)
{
    const int64_t areaA = int64_t { a.frame_size.width() } * a.frame_size.height();
    const int64_t areaB = int64_t { b.frame_size.width() } * b.frame_size.height();
    return std::make_tuple(areaA, a.frame_size.width(), a.frame_size.height(), a.frame_rate)
        > std::make_tuple(areaB, b.frame_size.width(), b.frame_size.height(), b.frame_rate);
}

} // namespace

VideoCaptureFormatListModel::VideoCaptureFormatListModel(QObject* parent)
    : QObject(parent)
{
}

VideoCaptureFormatListModel::~VideoCaptureFormatListModel() = default;

void VideoCaptureFormatListModel::setDevice(VideoCaptureDevice* device)
{
    if (m_device.get() == device)
        return;
    if (VideoCaptureDevice* current = m_device.get())
        disconnect(current, nullptr, this, nullptr);
    m_device = device;
    if (device) {
        connect(device, &VideoCaptureDevice::activeCapabilitiesChanged, this,
            &VideoCaptureFormatListModel::refreshFormats);
        connect(device, &VideoCaptureDevice::formatChanged, this,
            &VideoCaptureFormatListModel::refreshFormats);
    }
    refreshFormats();
}

QSize VideoCaptureFormatListModel::defaultFrameSize() const
{
    return m_defaultFormat ? m_defaultFormat->frameSize() : QSize(-1, -1);
}

double VideoCaptureFormatListModel::defaultFrameRate() const
{
    return m_defaultFormat ? m_defaultFormat->frameRate() : 0.0;
}

void VideoCaptureFormatListModel::refreshFormats()
{
    const VideoCaptureFormat before = m_selected;
    if (VideoCaptureDevice* device = m_device.get()) {
        m_formats = device->supportedFormats();
        m_defaultFormat = device->findDefaultFormat();
        std::stable_sort(m_formats.begin(), m_formats.end(), ComesBefore);
        if (m_formats.empty()) {
            m_selected = device->format();
            m_frameSizes.clear();
            emit frameSizesChanged();
            m_frameRates.clear();
            emit frameRatesChanged();
        } else {
            updateModels();
        }
    } else {
        m_frameSizes.clear();
        m_frameRates.clear();
        m_defaultFormat.reset();
    }
    emit deviceChanged();
    if (m_selected.frameSize() != before.frameSize())
        emit frameSizeChanged();
    if (!(m_selected.frameRate() == before.frameRate()))
        emit frameRateChanged();
    if (!(m_selected == before) || m_selected.isDefault() != before.isDefault())
        emit formatChanged();
}

void VideoCaptureFormatListModel::updateModels()
{
    m_selected = m_device->format();
    QList<QSize> sizes;
    QList<double> rates;
    sizes.reserve(8);
    rates.reserve(8);
    VLOG(3) << "Supported formats for device " << m_device->displayName().toStdString();
    for (const streamcore::VideoCaptureFormat& format : m_formats) {
        const QSize size = SizeOf(format);
        VLOG(2) << "Format: " << size.width() << "x" << size.height() << " @ " << format.frame_rate;
        if (sizes.isEmpty() || sizes.last() != size)
            sizes.append(size);
        const double rate = format.frame_rate;
        if (size == m_selected.frameSize() && (rates.isEmpty() || rates.last() != rate))
            rates.append(rate);
    }
    m_frameSizes = sizes;
    emit frameSizesChanged();
    m_frameRates = rates;
    emit frameRatesChanged();
}

void VideoCaptureFormatListModel::updateFrameRates()
{
    QList<double> rates;
    for (const streamcore::VideoCaptureFormat& format : m_formats) {
        if (SizeOf(format) != m_selected.frameSize()) {
            if (!rates.isEmpty())
                break;
            continue;
        }
        const double rate = format.frame_rate;
        if (rates.isEmpty() || rates.last() != rate)
            rates.append(rate);
    }
    if (rates.isEmpty()) {
        LOG(ERROR) << "No valid frame rates found for size " << m_selected.frameSize().width()
                   << "x" << m_selected.frameSize().height() << ".";
        m_selected.setFrameRate(0);
    } else if (!rates.contains(m_selected.frameRate())) {
        m_selected.setFrameRate(rates.first());
    }
    m_frameRates = rates;
    emit frameRatesChanged();
    emit formatChanged();
}

void VideoCaptureFormatListModel::setFrameSize(const QSize& size)
{
    if (size == m_selected.frameSize() && !m_selected.isDefault())
        return;
    m_selected.setFrameSize(QSizeF(size));
    m_selected.setIsDefault(false);
    emit frameSizeChanged();
    updateFrameRates();
}

void VideoCaptureFormatListModel::setFrameRate(double rate)
{
    if (rate == m_selected.frameRate() && !m_selected.isDefault())
        return;
    m_selected.setFrameRate(rate);
    m_selected.setIsDefault(false);
    emit frameRateChanged();
    emit formatChanged();
}

void VideoCaptureFormatListModel::selectFormat(const QSize& frameSize, double frameRate)
{
    if (frameSize == m_selected.frameSize() && frameRate == m_selected.frameRate()
        && !m_selected.isDefault())
        return;
    m_selected.setFrameSize(QSizeF(frameSize));
    m_selected.setFrameRate(frameRate);
    m_selected.setIsDefault(false);
    emit frameSizeChanged();
    emit frameRateChanged();
    updateFrameRates();
}

void VideoCaptureFormatListModel::selectDefaultFormat()
{
    if (!m_defaultFormat)
        return;
    m_selected = *m_defaultFormat;
    emit frameSizeChanged();
    emit frameRateChanged();
    updateFrameRates();
}

QVariantList VideoCaptureFormatListModel::formatTree() const
{
    QVariantList tree;
    QSize groupSize;
    QList<double> groupRates;
    auto flush = [&] {
        if (!groupSize.isValid())
            return;
        QVariantList rates;
        for (double rate : groupRates)
            rates.append(rate);
        tree.append(QVariantMap {
            { QStringLiteral("frameSize"), groupSize }, { QStringLiteral("frameRates"), rates } });
    };
    for (const streamcore::VideoCaptureFormat& format : m_formats) {
        const QSize size = SizeOf(format);
        if (size != groupSize) {
            flush();
            groupSize = size;
            groupRates.clear();
        }
        const double rate = format.frame_rate;
        if (groupRates.isEmpty() || groupRates.last() != rate)
            groupRates.append(rate);
    }
    flush();
    return tree;
}

} // namespace Orvo
