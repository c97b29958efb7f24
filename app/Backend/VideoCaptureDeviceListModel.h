// Copyright Orvo Studio authors.
#pragma once

// The session's list of cameras: one VideoCaptureDevice for every camera
// the system reported during this run, every camera named in the stored
// session and every camera a restored layer asked for, attached or not. A
// camera that goes away stays as a missing row with its settings; when it
// returns the same object and row are used again. Rows are only appended.
//
// It becomes valid once one enumeration was applied (never invalid again);
// `deviceInfoUpdated` follows every applied enumeration.
//
// Threading: main thread only.
// Ownership: a QObject child of the session; owns its devices (native
// ownership for QML); does not own the device provider.

#include <memory>
#include <optional>
#include <vector>

#include <QtCore/QAbstractListModel>
#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>

#include "Backend/VideoCaptureDevice.h"
#include "base/values.h"
#include "oqk/qt/scoped_connection.h"
#include "streamcore/capture/video/video_capture_device_info.h"

namespace Orvo {

class System;

class VideoCaptureDeviceListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum class Role : int {
        Name = Qt::UserRole + 1,
        DeviceId,
        Missing,
        DeviceModel,
        CaptureAPI,
        DirectShowDeviceId,
        ForceDirectShow,
    };
    Q_ENUM(Role)
    enum class CaptureAPI : int { Unknown = 0, WinMediaFoundation = 1, WinDirectShow = 2, MacOS = 3 };
    Q_ENUM(CaptureAPI)

    explicit VideoCaptureDeviceListModel(QObject* parent);
    ~VideoCaptureDeviceListModel() override;

    // The session's list: the direct child of the session that owns the
    // backend services; null when the session has none.
    static VideoCaptureDeviceListModel* Get();

    const std::vector<std::unique_ptr<VideoCaptureDevice>>& items() const { return m_devices; }
    bool isValid() const { return m_valid; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Writes {"devices": [...]} of the cameras with settings of their own;
    // nothing when none has any.
    void storeTo(base::Value::Dict& dict) const;
    void restoreFrom(const base::Value::Dict& dict);

    void registerDeviceProvider(System* provider);
    System* deviceProvider() const;
    void updateDevices();
    void updateDevicesImpl(const std::vector<streamcore::VideoCaptureDeviceInfo>& infos);

    // The camera with the descriptor's id, made as a missing camera when
    // the list has none; empty for an empty id.
    std::optional<QPointer<VideoCaptureDevice>> findOrCreateDevice(
        const streamcore::VideoCaptureDeviceDescriptor& descriptor);

    void notifyFrameEffectAvailabilityChanged();

signals:
    void countChanged();
    void deviceInfoUpdated();
    // A stored per-device setting changed.
    void settingsChanged();

private:
    QPointer<VideoCaptureDevice> createMissingDevice(
        const streamcore::VideoCaptureDeviceDescriptor& descriptor);
    // Appends `device` as the last row and indexes it.
    void appendDevice(std::unique_ptr<VideoCaptureDevice> device);
    void observeDeviceSettings(VideoCaptureDevice* device);
    VideoCaptureDevice* deviceAt(size_t row) const;
    void emitRowChanged(size_t row, Role role);

    bool m_valid = false;
    std::vector<std::unique_ptr<VideoCaptureDevice>> m_devices;
    std::vector<oqk::ScopedConnection> m_connections;
    QHash<QString, size_t> m_deviceIndex;
    QPointer<System> m_deviceProvider;
};

} // namespace Orvo
