// Copyright Orvo Studio authors.
#pragma once

// The operations of a window-state store (WindowManager.h describes the
// store): placing and tracking windows, and the named UI properties of nine
// simple types. The free functions of WindowManager.h call the current one
// (WindowStateHandlerImpl::GetCurrent()): a replacement installed for
// testing, else the default WindowStateHandlerImpl.
//
// Threading: main thread only.

#include <optional>

#include <QtCore/QObject>
#include <QtCore/QRect>
#include <QtCore/QRectF>
#include <QtCore/QSize>
#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <QtGui/QColor>

class QScreen;
class QWindow;

namespace Orvo {

// Where a window goes when no saved placement applies. Any other value acts
// as kKeepGeometry.
enum class WindowDefault : int {
    kKeepGeometry = 0,
    kMaximized = 1,
    kCentered = 2,
};

class WindowStateHandler : public QObject
{
    Q_OBJECT

public:
    struct StoredWindowState
    {
        QString screenName;
        QRect geometry;
        bool maximized = false;
        double dpiRatio = 1.0;
        // Never persisted; null when the window had no screen.
        QScreen* screen = nullptr;
    };

    using QObject::QObject;

public Q_SLOTS:
    virtual void RegisterWindow(QWindow* window, const QString& name) = 0;
    virtual void ScheduleSave(const QString& name, Orvo::WindowStateHandler::StoredWindowState state) = 0;
    virtual void ScheduleSaveWindowState(QWindow* window, const QString& name) = 0;
    virtual std::optional<Orvo::WindowStateHandler::StoredWindowState> LoadWindowState(const QString& name) = 0;
    virtual void RestoreAndApplyWindowState(QWindow* window, const QString& name, Orvo::WindowDefault fallback) = 0;

    virtual void StoreProperty(const QString& key, bool value) = 0;
    virtual void StoreProperty(const QString& key, double value) = 0;
    virtual void StoreProperty(const QString& key, int value) = 0;
    virtual void StoreProperty(const QString& key, const QString& value) = 0;
    virtual void StoreProperty(const QString& key, const QColor& value) = 0;
    virtual void StoreProperty(const QString& key, const QSize& value) = 0;
    virtual void StoreProperty(const QString& key, const QSizeF& value) = 0;
    virtual void StoreProperty(const QString& key, const QRect& value) = 0;
    virtual void StoreProperty(const QString& key, const QRectF& value) = 0;

    virtual bool LoadProperty(const QString& key, bool* value) const = 0;
    virtual bool LoadProperty(const QString& key, double* value) const = 0;
    virtual bool LoadProperty(const QString& key, int* value) const = 0;
    virtual bool LoadProperty(const QString& key, QString* value) const = 0;
    virtual bool LoadProperty(const QString& key, QColor* value) const = 0;
    virtual bool LoadProperty(const QString& key, QSize* value) const = 0;
    virtual bool LoadProperty(const QString& key, QSizeF* value) const = 0;
    virtual bool LoadProperty(const QString& key, QRect* value) const = 0;
    virtual bool LoadProperty(const QString& key, QRectF* value) const = 0;

    virtual bool HasProperty(const QString& key) const = 0;
    virtual bool ClearProperty(const QString& key) = 0;
};

} // namespace Orvo
