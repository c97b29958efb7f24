// Copyright Orvo Studio authors.
#pragma once

// The base of every persisted model object of a session (scenes and layers
// through Item, transitions, easing curves, audio tracks). It gives each:
// - an identifier in the process-wide registry, by which undo commands,
//   duplicates and references find the live object;
// - a user-visible name (the QObject object name), which can be bound to
//   another object's name;
// - a state watcher whose closures run on every change of a stored
//   property (for objects of a session: a save request);
// - the store and restore chain into and out of a dictionary, with the
//   format version and the two signals through which QML code of a layer
//   kind writes and reads its own keys;
// - restore bookkeeping against a restore context, including restores that
//   the object ends later itself (asyncRestore);
// - a last error with its reporting;
// - deferred destruction that withdraws identifiers at once;
// - the memento undo command, which records the whole stored state before
//   and after a change.
//
// Stored values are outside input: a key of the wrong type is ignored, and
// nothing read from a dictionary stops the process.
//
// Model objects are deleted only through destroySoon(): a deferred delete
// by any other route, asking id() after destroySoon(), and a property to
// save that does not exist are broken invariants that stop the process.
//
// Threading: main thread only.
// Ownership: owns its state watcher; borrows its restore-context provider,
// which must outlive it (the session storage does).

#include <memory>
#include <vector>

#include <QtCore/QObject>
#include <QtCore/QProperty>
#include <QtCore/QString>
#include <QtQml/QJSValue>
#include <QtQml/QQmlListProperty>
#include <QtQml/qqmlregistration.h>

#include "Core/IdentifiedObject.h"
#include "Core/ObjectIDFactory.h"
#include "Core/UndoCommandValueType.h"
#include "ErrorHandler.h"
#include "SignalToRepeatingClosureMapper.h"
#include "base/memory/scoped_refptr.h"
#include "base/unguessable_token.h"
#include "base/values.h"
#include "streamcore/error.h"
#include "streamcore/restore_context.h"

namespace Orvo {

class RestoreContextProvider;
class UndoCommand;

class Object : public QObject, public IdentifiedObject, public ObjectIDFactory<Object>
{
    Q_OBJECT
    Q_INTERFACES(Orvo::IdentifiedObject)
    Q_PROPERTY(QString id READ idString CONSTANT)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged BINDABLE bindableName)
    Q_PROPERTY(QQmlListProperty<QObject> children READ childrenQmlList)
    Q_PROPERTY(bool asyncRestore READ asyncRestore WRITE setAsyncRestore NOTIFY asyncRestoreChanged)
    Q_PROPERTY(bool restoring READ restoring NOTIFY restoringChanged)
    Q_PROPERTY(streamcore::Error lastError READ lastError NOTIFY lastErrorChanged)
    Q_CLASSINFO("DefaultProperty", "children")

public:
    Object(SignalToRepeatingClosureMapper::Ptr stateWatcher, RestoreContextProvider* provider,
        base::UnguessableToken id, QObject* parent);
    // An object of the current session: every change asks the session for a
    // save, and memento undo opens its passes with the session's provider.
    explicit Object(base::UnguessableToken id = {}, QObject* parent = nullptr);
    ~Object() override;

    // The identifier, made on first request. Asking after destroySoon() is
    // a broken invariant.
    base::UnguessableToken id() const override;
    // The object DestroySoon was given is marked destroyed, so it refuses
    // to hand out an identifier again; descendants are not marked, as they
    // are deleted with it.
    void detachIdsForDestroySoon(bool isRoot) override;
    // The identifier as 32 upper-case hexadecimal digits (as stored).
    QString idString() const;
    // The live Object registered under `id`, or null.
    static Object* GetObjectWithId(const base::UnguessableToken& id);

    RestoreContextProvider* restoreContextProvider() const { return m_restoreContextProvider; }

    QString name() const { return objectName(); }
    void setName(const QString& name) { setObjectName(name); }
    QBindable<QString> bindableName() { return bindableObjectName(); }
    // The base of automatic names: the last segment of the class name.
    Q_INVOKABLE virtual QString defaultBaseName() const;
    // Binds the name to `other`'s name followed by `suffix`, until the next
    // setName().
    void makeNameBoundTo(Object* other, const QString& suffix);

    // The store chain: the object's keys, then (for an object of a QML
    // engine) the keys its QML handlers write through saveRequested. Without
    // `withId` the dictionary holds no "id", whoever wrote one.
    void storeTo(base::Value::Dict& dict, bool withId) const;
    // The restore chain; see asyncRestore for when the restore ends.
    void restoreFrom(
        scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict);
    static void storeVersion(base::Value::Dict& dict, int version);
    // The integer "version"; a double is truncated, anything else reads as 1.
    static int restoreVersion(const base::Value::Dict& dict);
    // Compact JSON of the stored form, or empty when it cannot be written.
    Q_INVOKABLE QString serialize(bool withId) const;

    // With asyncRestore the object ends each restore itself with
    // restoreComplete() (or the 10-second time-out ends it).
    bool asyncRestore() const { return m_asyncRestore; }
    void setAsyncRestore(bool asyncRestore);
    bool restoring() const { return m_errorHandler.isRestoring(); }
    Q_INVOKABLE void restoreComplete();
    // Ends a running restore before another is started.
    virtual void cancelRestore();

    // Makes changes of the named properties (with a notify signal or a
    // bindable) request a save. An unknown name is a broken invariant.
    void attachSaveProps(const QList<QString>& propertyNames);
    void requestStore() { notifyStateWatcher(); }

    streamcore::Error lastError() const { return m_lastError; }
    void logError(streamcore::Error error);
    Q_INVOKABLE void logError(const QString& name, const QString& description);
    Q_INVOKABLE void logError(
        const QString& name, const QString& description, streamcore::Error::Category category);
    Q_INVOKABLE void clearLastError();

    Q_INVOKABLE void destroySoon();

    static std::unique_ptr<UndoCommand> CreateMementoUndoCommand(
        Object* object, const QString& description);
    Q_INVOKABLE Orvo::UndoCommandValueType createMementoUndoCommand(const QString& description);

    QQmlListProperty<QObject> childrenQmlList();

signals:
    void nameChanged();
    void lastErrorChanged();
    void restoringChanged();
    void asyncRestoreChanged();
    void saveRequested(QJSValue store) const;
    void restoreRequested(QJSValue store);

protected slots:
    void notifyStateWatcher();

protected:
    virtual void storeToImpl(base::Value::Dict& dict, bool withId) const;
    virtual void restoreFromImpl(
        scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict);
    // Withdraws the identifiers this object answers for; by default its own.
    virtual void onDetachIdRequired();

    bool event(QEvent* event) override;

    SignalToRepeatingClosureMapper* stateWatcher() const { return m_stateWatcher.get(); }
    // The keys of the last restored dictionary that no class of this object
    // reads (a newer build's, a plug-in's); they are written back first on
    // every store. Subclasses remove the keys they read.
    base::Value::Dict& keptStoredKeys() { return m_keptStoredKeys; }
    ErrorHandler& errorHandler() { return m_errorHandler; }

private:
    void endRestore();

    SignalToRepeatingClosureMapper::Ptr m_stateWatcher;
    RestoreContextProvider* const m_restoreContextProvider;
    bool m_asyncRestore = false;
    bool m_destroySoonCalled = false;
    ErrorHandler m_errorHandler;
    streamcore::Error m_lastError;
    std::vector<QPropertyNotifier> m_saveNotifiers;
    base::Value::Dict m_keptStoredKeys;
};

} // namespace Orvo
