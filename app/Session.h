// Copyright Orvo Studio authors.
#pragma once

// The process-wide hub of the open document: one per process, created by the
// application right after the QML engine and destroyed during its shutdown.
// It owns, or creates on first use, every per-document model and service,
// runs the second stage of start-up on the main thread and tears everything
// down in a fixed order. QML reaches it as the singleton `Session` of `Orvo`.
//
// Guarantees: Create() twice, Get()/Destroy() without an instance and
// deleting a session that was not shut down stop the process. Once
// shutdown() has run, every task the session posted (start-up script, later
// the initial load and token refresh) does nothing.
//
// Least form: the members whose subsystems exist (undo system, identifier,
// error count, developer warning, scene-switcher state, start-up script).
// The per-document models, persistence, event server, sign-in, plug-ins and
// renderers join as their subsystems land; their calls sit in the files
// named after them (SessionEventServer.cpp, ...).
//
// Threading: main thread only.
// Ownership: the instance is owned by the process-wide slot that Create()
// fills and Destroy() empties; QML gets it natively owned. Owns its members;
// the script API is its QObject child.

#include <string_view>

#include <QtCore/QJsonObject>
#include <QtCore/QString>
#include <QtQuick/QQuickItem>

#include "base/functional/callback.h"
#include "base/memory/weak_ptr.h"
#include "base/unguessable_token.h"
#include "oqk/qt/scoped_qptr.h"
#include "streamcore/error.h"

class QJSEngine;
class QQmlEngine;

namespace Orvo {

class Object;
class UndoSystem;

class Session : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(bool isInitialized READ isInitialized NOTIFY isInitializedChanged)
    Q_PROPERTY(Orvo::UndoSystem* undoSystem READ undoSystem CONSTANT)
    Q_PROPERTY(bool showSceneSwitcher READ showSceneSwitcher WRITE setShowSceneSwitcher NOTIFY
                   showSceneSwitcherChanged)
    Q_PROPERTY(QString developerWarning READ developerWarning WRITE setDeveloperWarning NOTIFY
                   developerWarningChanged)
    Q_PROPERTY(bool isRestoreInProgress READ isRestoreInProgress NOTIFY restoreInProgressChanged)
    Q_PROPERTY(bool unsupportedHardware READ unsupportedHardware CONSTANT)
    Q_PROPERTY(int sessionErrorCount READ sessionErrorCount NOTIFY sessionErrorCountChanged)

public:
    // Creates the instance with a new identifier; one must not exist yet.
    static void Create();
    // Runs shutdown(), clears the instance and deletes the session.
    static void Destroy();
    static Session& Get();
    static Session* GetPtr();
    static Session* MaybeGetPtr();
    static bool HasInstance();
    // The QML singleton factory: the instance, natively owned.
    static Session* create(QQmlEngine*, QJSEngine*);

    // Called by model objects and effects whenever their last error changes
    // and when they go: keeps the count of Missing Resource errors.
    static void ApplyMissingResourceCountDelta(streamcore::Error::Category previous,
                                               streamcore::Error::Category next);

    // Receives the name of each start-up and shutdown step as it runs; a null
    // callback removes it. Main thread.
    static void SetStepObserverForTesting(base::RepeatingCallback<void(std::string_view)> observer);

    ~Session() override;

    // Once, from the application's start-up task after the root window exists.
    void initializeOnMainThread();
    // Right after initializeOnMainThread(); nothing under test.
    void initializeAudio();
    // Once, from Destroy().
    void shutdown();
    bool isShutdown() const { return m_isShutdown; }

    // Runs the file named by --exec-script in the application's QML engine
    // with the global `session`; posted 2 s after initializeOnMainThread().
    void execScript();
    // The same for a given engine and file, for whoever owns an engine.
    void runScriptFile(QJSEngine& engine, const QString& path);

    const base::UnguessableToken& identifier() const { return m_identifier; }
    bool isInitialized() const { return m_isInitialized; }
    UndoSystem* undoSystem() const { return m_undoSystem.get(); }
    bool showSceneSwitcher() const { return m_showSceneSwitcher; }
    void setShowSceneSwitcher(bool show);
    QString developerWarning() const { return m_developerWarning; }
    void setDeveloperWarning(const QString& warning);
    bool isRestoreInProgress() const { return m_isRestoreInProgress; }
    bool unsupportedHardware() const;
    int sessionErrorCount() const { return m_sessionErrorCount; }

    Q_INVOKABLE Orvo::Object* getObjectWithId(const QString& id) const;
    Q_INVOKABLE void recordInteraction(const QString& name, const QJsonObject& details = {});

    base::WeakPtr<Session> GetWeakPtr() { return m_weakFactory.GetWeakPtr(); }

signals:
    void isInitializedChanged();
    void sessionErrorCountChanged();
    void developerWarningChanged();
    void showSceneSwitcherChanged();
    void restoreInProgressChanged();

private:
    explicit Session(const base::UnguessableToken& identifier);

    // Logs one start-up or shutdown step and tells the test observer.
    static void Step(std::string_view name);

    // The event server of the session (its own file).
    void initializeEventServer();
    void shutdownEventServer();

    oqk::scoped_qptr<UndoSystem> m_undoSystem;
    bool m_isRestoreInProgress = false;
    bool m_showSceneSwitcher = false;
    QString m_developerWarning;
    bool m_isShutdown = false;
    int m_sessionErrorCount = 0;
    bool m_isInitialized = false;
    const base::UnguessableToken m_identifier;
    base::WeakPtrFactory<Session> m_weakFactory { this };
};

} // namespace Orvo
