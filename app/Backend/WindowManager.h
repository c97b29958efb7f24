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

#ifndef Q_MOC_RUN
#include <concepts>
#endif

#include <QtCore/QRect>
#include <QtCore/QRectF>
#include <QtCore/QSize>
#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <QtGui/QColor>

#include "Backend/WindowStateHandler.h"
#include "Backend/WindowStateHandlerImpl.h"
#include "base/check.h"

class QWindow;

namespace Orvo {

#ifndef Q_MOC_RUN // moc cannot parse concepts.
template <typename T>
concept WindowStateSupportedType = std::same_as<T, bool> || std::same_as<T, double>
    || std::same_as<T, int> || std::same_as<T, QString> || std::same_as<T, QColor>
    || std::same_as<T, QSize> || std::same_as<T, QSizeF> || std::same_as<T, QRect>
    || std::same_as<T, QRectF>;
#endif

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
