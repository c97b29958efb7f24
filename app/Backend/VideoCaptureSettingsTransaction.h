// Copyright Orvo Studio authors.
#pragma once

// OK and Cancel over camera settings that apply live: every edit of the
// camera settings dialog goes straight to the camera; this remembers each
// camera's settings as they were when the dialog first touched it, says
// whether anything differs now, puts every touched camera back on
// revertAll() and forgets on commit(). It covers the camera's own settings
// (format, backend switch, pixel-format override, colour space and range,
// background effects), not which camera a layer uses.
//
// Threading: main thread only.
// Ownership: made by QML; watches its cameras weakly and never owns them.

#include <vector>

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

#include "Backend/BackgroundEffectSettings.h"
#include "Backend/VideoCaptureDevice.h"
#include "oqk/qt/scoped_connection.h"
#include "oqk/qt/weak_qptr.h"

namespace Orvo {

class VideoCaptureSettingsTransaction : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool dirty READ dirty NOTIFY dirtyChanged)

public:
    struct Snapshot
    {
        VideoCaptureFormat format;
        bool hasUserSpecifiedFormat = false;
        bool forceDirectShow = false;
        int overridePixelFormat = 0;
        VideoCaptureDevice::ColorSpace colorSpace = VideoCaptureDevice::ColorSpace::Default;
        VideoCaptureDevice::ColorRange colorRange = VideoCaptureDevice::ColorRange::Default;
        BackgroundEffectSettings::Values background;
    };

    explicit VideoCaptureSettingsTransaction(QObject* parent = nullptr);
    ~VideoCaptureSettingsTransaction() override;

    bool dirty() const { return m_dirty; }

    // Remembers `device`'s settings unless it is tracked already.
    Q_INVOKABLE void track(Orvo::VideoCaptureDevice* device);
    Q_INVOKABLE void revertAll();
    Q_INVOKABLE void commit();

    static Snapshot capture(VideoCaptureDevice& device);
    static bool matches(VideoCaptureDevice& device, const Snapshot& snapshot);
    static void restore(VideoCaptureDevice& device, const Snapshot& snapshot);

signals:
    void dirtyChanged();

private:
    struct Entry
    {
        oqk::weak_qptr<VideoCaptureDevice> camera;
        Snapshot snapshot;
        std::vector<oqk::ScopedConnection> connections;
    };

    void updateDirty();
    void clear();

    std::vector<Entry> m_entries;
    bool m_dirty = false;
};

} // namespace Orvo
