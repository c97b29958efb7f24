// Copyright Orvo Studio authors.
#pragma once

// The window-state store over the local state's "uiStore" dictionary
// (WindowManager.h describes the stored form and the guarantees), and the
// current-handler rule every free function of WindowManager.h follows: a
// replacement installed for testing, else a default made on first use.
//
// Threading: main thread only (window signals, the save timer on the main
// task runner, every function here).
// Ownership: the default handler is made on first use and lives until the
// process ends; a replacement installed for testing is borrowed.

#include <map>
#include <optional>
#include <string>

#include <QtCore/QString>

#include "Backend/WindowStateHandler.h"
#include "base/memory/weak_ptr.h"
#include "base/sequence_checker.h"
#include "base/timer/timer.h"
#include "base/values.h"

class PrefService;

namespace Orvo {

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

} // namespace Orvo
