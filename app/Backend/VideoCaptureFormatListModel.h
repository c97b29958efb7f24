// Copyright Orvo Studio authors.
#pragma once

// The formats of one camera for choosing, and the choice being made: a
// frame size with a frame rate, or the camera's automatic default. A plain
// object with properties (not an item model): QML binds `device`, shows
// `formatTree` and, on every formatChanged, writes `format` into the
// device, which stays the owner of the format; when the device's format
// changes, the model reads it back.
//
// Formats are sorted largest area first, then wider, taller, faster.
//
// Threading: main thread only.
// Ownership: made by QML; watches its device weakly.

#include <vector>

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QSize>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

#include "Backend/VideoCaptureDevice.h"
#include "Backend/VideoCaptureFormat.h"
#include "oqk/qt/weak_qptr.h"
#include "streamcore/capture/video/video_capture_format.h"

namespace Orvo {

class VideoCaptureFormatListModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Orvo::VideoCaptureDevice* device READ device WRITE setDevice NOTIFY deviceChanged)
    Q_PROPERTY(QSize frameSize READ frameSize WRITE setFrameSize NOTIFY frameSizeChanged)
    Q_PROPERTY(double frameRate READ frameRate WRITE setFrameRate NOTIFY frameRateChanged)
    Q_PROPERTY(Orvo::VideoCaptureFormat format READ format NOTIFY formatChanged)
    Q_PROPERTY(bool isDefaultFormat READ isDefaultFormat NOTIFY formatChanged)
    Q_PROPERTY(bool hasDefaultFormat READ hasDefaultFormat NOTIFY deviceChanged)
    Q_PROPERTY(QSize defaultFrameSize READ defaultFrameSize NOTIFY deviceChanged)
    Q_PROPERTY(double defaultFrameRate READ defaultFrameRate NOTIFY deviceChanged)
    Q_PROPERTY(QList<QSize> frameSizes READ frameSizes NOTIFY frameSizesChanged)
    Q_PROPERTY(QList<double> frameRates READ frameRates NOTIFY frameRatesChanged)
    Q_PROPERTY(QVariantList formatTree READ formatTree NOTIFY deviceChanged)

public:
    explicit VideoCaptureFormatListModel(QObject* parent = nullptr);
    ~VideoCaptureFormatListModel() override;

    VideoCaptureDevice* device() const { return m_device.get(); }
    void setDevice(VideoCaptureDevice* device);

    QSize frameSize() const { return m_selected.frameSize(); }
    void setFrameSize(const QSize& size);
    double frameRate() const { return m_selected.frameRate(); }
    void setFrameRate(double rate);
    VideoCaptureFormat format() const { return m_selected; }
    bool isDefaultFormat() const { return m_selected.isDefault(); }
    bool hasDefaultFormat() const { return m_defaultFormat.has_value(); }
    QSize defaultFrameSize() const;
    double defaultFrameRate() const;
    QList<QSize> frameSizes() const { return m_frameSizes; }
    QList<double> frameRates() const { return m_frameRates; }
    QVariantList formatTree() const;

    Q_INVOKABLE void selectDefaultFormat();
    Q_INVOKABLE void selectFormat(const QSize& frameSize, double frameRate);

signals:
    void deviceChanged();
    void frameSizeChanged();
    void frameRateChanged();
    void formatChanged();
    void frameRatesChanged();
    void frameSizesChanged();

private:
    void refreshFormats();
    void updateModels();
    void updateFrameRates();

    oqk::weak_qptr<VideoCaptureDevice> m_device;
    std::vector<streamcore::VideoCaptureFormat> m_formats;
    QList<QSize> m_frameSizes;
    QList<double> m_frameRates;
    VideoCaptureFormat m_selected;
    std::optional<VideoCaptureFormat> m_defaultFormat;
};

} // namespace Orvo
