// Copyright Orvo Studio authors.
#pragma once

// The base of every persisted model object: an identifier, a name, and
// deferred destruction that withdraws the identifier at once.
//
// Identity, name and deferred destruction only. There is no state watcher,
// restore-context provider, store or restore chain, error or memento command
// yet, and the constructor does not take a state watcher or restore-context
// provider.
//
// Model objects are deleted only through destroySoon()
// (DestroySoonHelper::DestroySoon): a deferred delete by any other route stops
// the process, and after destroySoon() the object refuses to hand out an
// identifier.
//
// Threading: main thread only.

#include <QtCore/QObject>
#include <QtCore/QString>

#include "Core/IdentifiedObject.h"
#include "Core/ObjectIDFactory.h"
#include "base/unguessable_token.h"

namespace Orvo {

class Object : public QObject, public IdentifiedObject, public ObjectIDFactory<Object>
{
    Q_OBJECT
    Q_INTERFACES(Orvo::IdentifiedObject)
    Q_PROPERTY(QString id READ idString CONSTANT)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)

public:
    // With a non-empty `id` the object is registered under it at once;
    // otherwise its identifier is made on the first id().
    explicit Object(base::UnguessableToken id = {}, QObject* parent = nullptr);
    ~Object() override;

    base::UnguessableToken id() const override;
    // The object DestroySoon was given is marked destroyed, so it refuses
    // to hand out an identifier again; descendants are not marked, as they
    // are deleted with it.
    void detachIdsForDestroySoon(bool isRoot) override;
    QString idString() const;

    QString name() const { return objectName(); }
    void setName(const QString& name) { setObjectName(name); }

    // The live Object registered under `id`, or null.
    static Object* GetObjectWithId(const base::UnguessableToken& id);

    Q_INVOKABLE void destroySoon();

signals:
    void nameChanged();

protected:
    // Withdraws the identifiers this object is responsible for; by default
    // its own. Subclasses with children extend it.
    virtual void onDetachIdRequired();

    bool event(QEvent* event) override;

private:
    bool m_destroySoonCalled = false;
};

} // namespace Orvo
