// Copyright Orvo Studio authors.
#include "Backend/VideoCaptureSettingsTransaction.h"

namespace Orvo {

VideoCaptureSettingsTransaction::VideoCaptureSettingsTransaction(QObject* parent)
    : QObject(parent)
{
}

VideoCaptureSettingsTransaction::~VideoCaptureSettingsTransaction() = default;

// static
VideoCaptureSettingsTransaction::Snapshot VideoCaptureSettingsTransaction::capture(
    VideoCaptureDevice& device)
{
    return Snapshot { device.format(), device.hasUserSpecifiedFormat(), device.forceDirectShow(),
        device.overridePixelFormatId(), device.colorSpace(), device.colorRange(),
        device.frameEffects()->background()->values() };
}

// static
bool VideoCaptureSettingsTransaction::matches(VideoCaptureDevice& device, const Snapshot& snapshot)
{
    return device.format() == snapshot.format
        && device.hasUserSpecifiedFormat() == snapshot.hasUserSpecifiedFormat
        && device.forceDirectShow() == snapshot.forceDirectShow
        && device.overridePixelFormatId() == snapshot.overridePixelFormat
        && device.colorSpace() == snapshot.colorSpace && device.colorRange() == snapshot.colorRange
        && device.frameEffects()->background()->values() == snapshot.background;
}

// static
void VideoCaptureSettingsTransaction::restore(VideoCaptureDevice& device, const Snapshot& snapshot)
{
    // The switch first: the format is matched against the formats that were
    // in use when the snapshot was taken.
    device.setForceDirectShow(snapshot.forceDirectShow);
    device.setFormat(snapshot.format);
    device.setOverridePixelFormatId(snapshot.overridePixelFormat);
    device.setColorSpace(snapshot.colorSpace);
    device.setColorRange(snapshot.colorRange);
    device.frameEffects()->background()->setValues(snapshot.background);
}

void VideoCaptureSettingsTransaction::track(VideoCaptureDevice* device)
{
    if (!device)
        return;
    for (const Entry& entry : m_entries) {
        if (entry.camera.get() == device)
            return;
    }
    Entry entry { device, capture(*device), {} };
    for (auto signal :
        { &VideoCaptureDevice::formatChanged, &VideoCaptureDevice::forceDirectShowChanged,
            &VideoCaptureDevice::overridePixelFormatChanged, &VideoCaptureDevice::colorSpaceChanged,
            &VideoCaptureDevice::colorRangeChanged, &VideoCaptureDevice::frameEffectsChanged }) {
        entry.connections.emplace_back(
            device, signal, this, &VideoCaptureSettingsTransaction::updateDirty);
    }
    // The camera is gone by the time this runs: it then counts no more.
    entry.connections.emplace_back(device, &QObject::destroyed, this,
        &VideoCaptureSettingsTransaction::updateDirty, Qt::QueuedConnection);
    m_entries.push_back(std::move(entry));
}

void VideoCaptureSettingsTransaction::updateDirty()
{
    bool dirty = false;
    for (const Entry& entry : m_entries) {
        VideoCaptureDevice* camera = entry.camera.get();
        if (camera && !matches(*camera, entry.snapshot)) {
            dirty = true;
            break;
        }
    }
    if (dirty == m_dirty)
        return;
    m_dirty = dirty;
    emit dirtyChanged();
}

void VideoCaptureSettingsTransaction::clear()
{
    m_entries.clear();
    if (!m_dirty)
        return;
    m_dirty = false;
    emit dirtyChanged();
}

void VideoCaptureSettingsTransaction::revertAll()
{
    for (Entry& entry : m_entries) {
        VideoCaptureDevice* camera = entry.camera.get();
        if (camera && !matches(*camera, entry.snapshot))
            restore(*camera, entry.snapshot);
    }
    clear();
}

void VideoCaptureSettingsTransaction::commit() { clear(); }

} // namespace Orvo
