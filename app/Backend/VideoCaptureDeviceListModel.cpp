// Copyright Orvo Studio authors.
#include "Backend/VideoCaptureDeviceListModel.h"

#include <set>

#include <QtQml/QJSEngine>

#include "Backend/BackendServiceOwner.h"
#include "Backend/System.h"
#include "base/check.h"

namespace Orvo {

namespace {

VideoCaptureDeviceListModel::CaptureAPI ToRoleCaptureApi(streamcore::VideoCaptureApi api)
{
    using Api = VideoCaptureDeviceDescriptor::VideoCaptureAPI;
    using Role = VideoCaptureDeviceListModel::CaptureAPI;
    switch (static_cast<Api>(api)) {
    case Api::WinMediaFoundation:
    case Api::WinMediaFoundationSensor:
        return Role::WinMediaFoundation;
    case Api::WinDirectShow:
        return Role::WinDirectShow;
    case Api::MacOSXAVFoundation:
    case Api::MacOSXAVDeckLink:
        return Role::MacOS;
    default:
        return Role::Unknown;
    }
}

} // namespace

VideoCaptureDeviceListModel::VideoCaptureDeviceListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

VideoCaptureDeviceListModel::~VideoCaptureDeviceListModel()
{
    m_deviceIndex.clear();
    while (!m_connections.empty())
        m_connections.pop_back();
    while (!m_devices.empty())
        m_devices.pop_back();
}

// static
VideoCaptureDeviceListModel* VideoCaptureDeviceListModel::Get()
{
    if (!BackendServiceOwner::IsRegistered())
        return nullptr;
    return BackendServiceOwner::Get().findChild<VideoCaptureDeviceListModel*>(
        QString(), Qt::FindDirectChildrenOnly);
}

VideoCaptureDevice* VideoCaptureDeviceListModel::deviceAt(size_t row) const
{
    CHECK(row < m_devices.size()) << "index < devices_.size()";
    return m_devices[row].get();
}

int VideoCaptureDeviceListModel::rowCount(const QModelIndex&) const
{
    return static_cast<int>(m_devices.size());
}

QVariant VideoCaptureDeviceListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || static_cast<size_t>(index.row()) >= m_devices.size())
        return {};
    const VideoCaptureDevice* device = m_devices[index.row()].get();
    switch (static_cast<Role>(role)) {
    case Role::Name:
        return device->displayName();
    case Role::DeviceId:
        return device->deviceId();
    case Role::Missing:
        return device->isMissing();
    case Role::DeviceModel:
        return QVariant::fromValue(const_cast<VideoCaptureDevice*>(device));
    case Role::CaptureAPI:
        return static_cast<int>(ToRoleCaptureApi(device->descriptor().capture_api));
    case Role::DirectShowDeviceId:
        return device->directShowDeviceId();
    case Role::ForceDirectShow:
        return device->forceDirectShow();
    }
    return {};
}

QHash<int, QByteArray> VideoCaptureDeviceListModel::roleNames() const
{
    static const QHash<int, QByteArray> names {
        { static_cast<int>(Role::Name), "displayName" },
        { static_cast<int>(Role::DeviceId), "deviceId" },
        { static_cast<int>(Role::Missing), "missing" },
        { static_cast<int>(Role::DeviceModel), "device" },
        { static_cast<int>(Role::CaptureAPI), "captureAPI" },
        { static_cast<int>(Role::DirectShowDeviceId), "directShowDeviceId" },
        { static_cast<int>(Role::ForceDirectShow), "forceDirectShow" },
    };
    return names;
}

void VideoCaptureDeviceListModel::appendDevice(std::unique_ptr<VideoCaptureDevice> device)
{
    const size_t row = m_devices.size();
    CHECK(!m_deviceIndex.contains(device->deviceId()));
    beginInsertRows(QModelIndex(), static_cast<int>(row), static_cast<int>(row));
    m_deviceIndex.insert(device->deviceId(), row);
    m_devices.push_back(std::move(device));
    endInsertRows();
}

void VideoCaptureDeviceListModel::observeDeviceSettings(VideoCaptureDevice* device)
{
    QJSEngine::setObjectOwnership(device, QJSEngine::CppOwnership);
    for (auto signal : { &VideoCaptureDevice::formatChanged,
             &VideoCaptureDevice::forceDirectShowChanged,
             &VideoCaptureDevice::overridePixelFormatChanged, &VideoCaptureDevice::colorSpaceChanged,
             &VideoCaptureDevice::colorRangeChanged, &VideoCaptureDevice::frameEffectsChanged }) {
        m_connections.emplace_back(
            device, signal, this, &VideoCaptureDeviceListModel::settingsChanged);
    }
}

void VideoCaptureDeviceListModel::emitRowChanged(size_t row, Role role)
{
    const QModelIndex changed = index(static_cast<int>(row));
    emit dataChanged(changed, changed, { static_cast<int>(role) });
}

void VideoCaptureDeviceListModel::storeTo(base::Value::Dict& dict) const
{
    base::Value::List devices;
    for (const auto& device : m_devices) {
        if (!device->hasUserSpecifiedSettings())
            continue;
        base::Value::Dict stored;
        device->storeTo(stored);
        devices.Append(std::move(stored));
    }
    if (!devices.empty())
        dict.Set("devices", std::move(devices));
}

void VideoCaptureDeviceListModel::restoreFrom(const base::Value::Dict& dict)
{
    static const base::Value::List kEmpty;
    const base::Value::List* stored = dict.FindList("devices");
    const base::Value::List& entries = stored ? *stored : kEmpty;

    std::set<std::string> storedIds;
    for (const base::Value& entry : entries) {
        if (!entry.is_dict())
            continue;
        if (const std::string* id = entry.GetDict().FindString("deviceId"))
            storedIds.insert(*id);
    }
    for (const auto& device : m_devices) {
        if (!storedIds.contains(device->deviceId().toStdString()))
            device->restoreFrom(base::Value::Dict());
    }

    bool added = false;
    for (const base::Value& entry : entries) {
        if (!entry.is_dict())
            continue;
        auto device = std::make_unique<VideoCaptureDevice>(entry.GetDict());
        const auto found = m_deviceIndex.constFind(device->deviceId());
        if (found != m_deviceIndex.constEnd()) {
            deviceAt(*found)->restoreFrom(entry.GetDict());
            continue;
        }
        VideoCaptureDevice* raw = device.get();
        appendDevice(std::move(device));
        observeDeviceSettings(raw);
        added = true;
    }
    if (added)
        emit countChanged();
}

void VideoCaptureDeviceListModel::registerDeviceProvider(System* provider)
{
    m_deviceProvider = provider;
    if (!provider)
        return;
    if (provider->hasVCDInfoList() && !provider->vcdInfoList().empty())
        updateDevicesImpl(provider->vcdInfoList());
    connect(provider, &System::vcdInfoListChanged, this, &VideoCaptureDeviceListModel::updateDevices);
}

System* VideoCaptureDeviceListModel::deviceProvider() const { return m_deviceProvider; }

void VideoCaptureDeviceListModel::updateDevices()
{
    System* system = m_deviceProvider ? m_deviceProvider.data() : System::Get();
    if (system && system->hasVCDInfoList())
        updateDevicesImpl(system->vcdInfoList());
}

void VideoCaptureDeviceListModel::updateDevicesImpl(
    const std::vector<streamcore::VideoCaptureDeviceInfo>& infos)
{
    const size_t countBefore = m_devices.size();
    std::set<QString> unreported;
    for (const auto& device : m_devices)
        unreported.insert(device->deviceId());

    for (const streamcore::VideoCaptureDeviceInfo& info : infos) {
        const QString id = QString::fromStdString(info.descriptor.device_id);
        unreported.erase(id);
        std::vector<streamcore::VideoCaptureFormat> directShowFormats;
        if (!info.descriptor.direct_show_device_id.empty()) {
            for (const streamcore::VideoCaptureDeviceInfo& twin : infos) {
                if (twin.descriptor.capture_api == streamcore::VideoCaptureApi::kWinDirectShow
                    && twin.descriptor.device_id == info.descriptor.direct_show_device_id) {
                    directShowFormats = twin.supported_formats;
                    break;
                }
            }
        }
        const auto found = m_deviceIndex.constFind(id);
        if (found != m_deviceIndex.constEnd()) {
            const size_t row = *found;
            VideoCaptureDevice* device = deviceAt(row);
            const bool wasMissing = device->isMissing();
            const QString directShowId = device->directShowDeviceId();
            device->updateFromEnumeration(info, directShowFormats);
            if (device->directShowDeviceId() != directShowId)
                emitRowChanged(row, Role::DirectShowDeviceId);
            if (wasMissing)
                emitRowChanged(row, Role::Missing);
            continue;
        }
        auto device = std::make_unique<VideoCaptureDevice>(info);
        device->updateFromEnumeration(info, directShowFormats);
        VideoCaptureDevice* raw = device.get();
        appendDevice(std::move(device));
        observeDeviceSettings(raw);
    }

    for (const QString& id : unreported) {
        const auto found = m_deviceIndex.constFind(id);
        if (found == m_deviceIndex.constEnd())
            continue;
        VideoCaptureDevice* device = deviceAt(*found);
        const bool wasMissing = device->isMissing();
        device->resetDeviceInfo();
        if (!wasMissing)
            emitRowChanged(*found, Role::Missing);
    }

    m_valid = true;
    emit deviceInfoUpdated();
    if (m_devices.size() != countBefore)
        emit countChanged();
}

std::optional<QPointer<VideoCaptureDevice>> VideoCaptureDeviceListModel::findOrCreateDevice(
    const streamcore::VideoCaptureDeviceDescriptor& descriptor)
{
    if (descriptor.device_id.empty())
        return std::nullopt;
    const auto found = m_deviceIndex.constFind(QString::fromStdString(descriptor.device_id));
    if (found != m_deviceIndex.constEnd())
        return QPointer<VideoCaptureDevice>(deviceAt(*found));
    return createMissingDevice(descriptor);
}

QPointer<VideoCaptureDevice> VideoCaptureDeviceListModel::createMissingDevice(
    const streamcore::VideoCaptureDeviceDescriptor& descriptor)
{
    CHECK(!descriptor.device_id.empty()) << "!descriptor.device_id.empty()";
    auto device
        = std::make_unique<VideoCaptureDevice>(descriptor.device_id, descriptor.display_name());
    VideoCaptureDevice* raw = device.get();
    observeDeviceSettings(raw);
    appendDevice(std::move(device));
    emit countChanged();
    return raw;
}

void VideoCaptureDeviceListModel::notifyFrameEffectAvailabilityChanged()
{
    for (const auto& device : m_devices)
        emit device->frameEffectsChanged();
}

} // namespace Orvo
