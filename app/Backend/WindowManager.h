// Copyright Orvo Studio authors.
#pragma once

// The window-state store: remembers where each top-level window was and how it
// was shown, and puts it back there on the next start; beside that it keeps a
// small dictionary of named UI properties (nine simple types under dotted
// keys). Both live in the local state's "uiStore" dictionary:
//
//   "uiStore": {
//     "OrvoMainWindow": { "maximized": false, "screen": "HDMI-1", "dpi": 1.0,
//                         "geometry": { "x": 10, "y": 20, "width": 800, "height": 600 } },
//     "_window_properties": { "camera": { "zoom": 1.5 } }
//   }
//
// Guarantees: a window handed to RestoreWindowState() is always shown, by its
// saved placement when that still fits the screens, else by its fallback
// (each rejection of a saved placement logs one warning). Changes are written
// at most once per 250 ms: the first change starts a one-shot timer that a
// burst does not restart, and only the latest state of each window is
// written. Nothing is written when the handler goes away, so changes younger
// than 250 ms at exit are lost. Property reads never touch the destination on
// failure; an empty key or a non-finite double is ignored.
//
// Threading: main thread only (window signals, the save timer on the main
// task runner, every function here).
// Ownership: the default handler is made on first use and lives until the
// process ends; a replacement installed for testing is borrowed.
//
// Example:
//   Orvo::RestoreWindowState(window, "OrvoMainWindow", WindowDefault::kMaximized);
//   Orvo::StoreWindowStateProperty(QStringLiteral("camera.zoom"), 1.5);

#include <map>
#ifndef Q_MOC_RUN
#include <concepts>
#endif
#include <optional>

#include <QtCore/QObject>
#include <QtCore/QRect>
#include <QtCore/QRectF>
#include <QtCore/QSize>
#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <QtGui/QColor>

#include "base/check.h"
#include "base/memory/weak_ptr.h"
#include "base/sequence_checker.h"
#include "base/timer/timer.h"
#include "base/values.h"

class PrefService;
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

#ifndef Q_MOC_RUN // moc cannot parse concepts.
template <typename T>
concept WindowStateSupportedType = std::same_as<T, bool> || std::same_as<T, double>
    || std::same_as<T, int> || std::same_as<T, QString> || std::same_as<T, QColor>
    || std::same_as<T, QSize> || std::same_as<T, QSizeF> || std::same_as<T, QRect>
    || std::same_as<T, QRectF>;
#endif

// The operations of a window-state store; the free functions below call the
// current one (a replacement installed for testing, else the default).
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

// The store over the local state. It lives in this unit with its interface,
// as the free functions and both handler kinds share the current-handler rule.
class WindowStateHandlerImpl : public WindowStateHandler
{
    Q_OBJECT

public:
    // Copies "_window_properties" out of the local state (empty when the
    // local state or that entry is missing).
    WindowStateHandlerImpl();
    ~WindowStateHandlerImpl() override;

    // Installs `handler` (not owned) for every free function until cleared.
    static void SetGlobalWindowStateHandlerForTesting(WindowStateHandler* handler);
    static void ClearGlobalWindowStateHandlerForTesting();
    // The replacement when one is installed, else the default (made now when
    // this is the first use).
    static WindowStateHandler* GetCurrent();

    // The local-state preference service; null when a test said there is none.
    static PrefService* GetPrefsService();
    // Makes GetPrefsService() answer `service` (null: no local state) until
    // ClearPrefsServiceForTesting().
    static void SetPrefsServiceForTesting(PrefService* service);
    static void ClearPrefsServiceForTesting();

    bool IsSaveScheduledForTesting() const { return m_saveTimer.IsRunning(); }

    void RegisterWindow(QWindow* window, const QString& name) override;
    void ScheduleSave(const QString& name, StoredWindowState state) override;
    void ScheduleSaveWindowState(QWindow* window, const QString& name) override;
    std::optional<StoredWindowState> LoadWindowState(const QString& name) override;
    void RestoreAndApplyWindowState(QWindow* window, const QString& name, WindowDefault fallback) override;

    void StoreProperty(const QString& key, bool value) override;
    void StoreProperty(const QString& key, double value) override;
    void StoreProperty(const QString& key, int value) override;
    void StoreProperty(const QString& key, const QString& value) override;
    void StoreProperty(const QString& key, const QColor& value) override;
    void StoreProperty(const QString& key, const QSize& value) override;
    void StoreProperty(const QString& key, const QSizeF& value) override;
    void StoreProperty(const QString& key, const QRect& value) override;
    void StoreProperty(const QString& key, const QRectF& value) override;

    bool LoadProperty(const QString& key, bool* value) const override;
    bool LoadProperty(const QString& key, double* value) const override;
    bool LoadProperty(const QString& key, int* value) const override;
    bool LoadProperty(const QString& key, QString* value) const override;
    bool LoadProperty(const QString& key, QColor* value) const override;
    bool LoadProperty(const QString& key, QSize* value) const override;
    bool LoadProperty(const QString& key, QSizeF* value) const override;
    bool LoadProperty(const QString& key, QRect* value) const override;
    bool LoadProperty(const QString& key, QRectF* value) const override;

    bool HasProperty(const QString& key) const override;
    bool ClearProperty(const QString& key) override;

private:
    void StorePropertyValue(const QString& key, base::Value value);
    const base::Value* FindProperty(const QString& key) const;
    const std::string* FindPropertyText(const QString& key) const;
    void StartSaveTimer();
    void SaveAllStates();

    std::map<QString, StoredWindowState> m_pendingStates;
    base::OneShotTimer m_saveTimer;
    base::Value::Dict m_properties;
    SEQUENCE_CHECKER(m_sequenceChecker);
    base::WeakPtrFactory<WindowStateHandlerImpl> m_weakFactory { this };
};

// Places `window` as it was saved under `name`, else by `fallback`, starts
// tracking it and shows it. A null window stops the process.
void RestoreWindowState(QWindow* window, const QString& name, WindowDefault fallback);
// Schedules a save of `window`'s current placement under `name`. A null
// window stops the process.
void SaveWindowState(QWindow* window, const QString& name);

#ifndef Q_MOC_RUN
template <WindowStateSupportedType T>
void StoreWindowStateProperty(const QString& key, const T& value)
{
    WindowStateHandlerImpl::GetCurrent()->StoreProperty(key, value);
}

// True when a value was read into `value`, which is untouched otherwise. A
// null destination stops the process.
template <WindowStateSupportedType T>
bool LoadWindowStateProperty(const QString& key, T* value)
{
    CHECK(value);
    return WindowStateHandlerImpl::GetCurrent()->LoadProperty(key, value);
}
#endif

bool HasWindowStateProperty(const QString& key);
// True when something was removed. The removal reaches the local state with
// the next save.
bool ClearWindowStateProperty(const QString& key);

} // namespace Orvo
