// Copyright Orvo Studio authors.
#include "Model/Object.h"

#include <cmath>
#include <limits>
#include <utility>

#include <QtCore/QDebug>
#include <QtCore/QEvent>
#include <QtCore/QJsonObject>
#include <QtCore/QMetaProperty>
#include <QtQml/QJSEngine>
#include <QtQml/QQmlEngine>
#include <QtQml/qqml.h>

#include "Core/DestroySoonHelper.h"
#include "Core/ObjectID.h"
#include "Model/MementoUndoCommand.h"
#include "Model/QuickPersistentKeyValueStore.h"
#include "Model/SessionServices.h"
#include "UserActions.h"
#include "base/check.h"
#include "base/functional/bind.h"
#include "base/json/json_writer.h"
#include "base/json/values_util.h"
#include "base/logging.h"

namespace Orvo {

namespace {

using Category = streamcore::Error::Category;
using Severity = streamcore::Error::Severity;

streamcore::Error EmptyError()
{
    streamcore::Error error;
    error.severity = Severity::kNone;
    error.category = Category::kUnspecified;
    return error;
}

QString CategoryText(Category category)
{
    switch (category) {
    case Category::kMissingResource:
        return QStringLiteral("Missing Resource");
    case Category::kInsufficientPermissions:
        return QStringLiteral("Insufficient Permissions");
    case Category::kAlreadyInUse:
        return QStringLiteral("Already In Use");
    case Category::kInvalidConfiguration:
        return QStringLiteral("Invalid Configuration");
    case Category::kIncompatibleVersion:
        return QStringLiteral("Incompatible Version");
    default:
        return QStringLiteral("Unspecified");
    }
}

QString SeverityText(Severity severity)
{
    switch (severity) {
    case Severity::kNone:
        return QStringLiteral("None");
    case Severity::kWarning:
        return QStringLiteral("Warning");
    case Severity::kError:
        return QStringLiteral("Error");
    case Severity::kCritical:
        return QStringLiteral("Critical");
    case Severity::kFatal:
        return QStringLiteral("Fatal");
    }
    return QStringLiteral("Unknown");
}

SignalToRepeatingClosureMapper::Ptr MakeSessionStateWatcher()
{
    // Looked up per change: the object may outlive the session.
    return SignalToRepeatingClosureMapper::Ptr(
        new SignalToRepeatingClosureMapper(base::BindRepeating([] {
            if (SessionServices* services = SessionServices::Get())
                services->requestSave();
        })));
}

// Hands `dict` to the QML handlers of `object` through `emitWith` and
// detaches the store afterwards: a script that kept it must not reach a
// dictionary that is gone.
template <typename Emit>
void EmitWithStore(const QObject* object, base::Value::Dict* dict, Emit emitWith)
{
    QJSEngine* engine = qmlEngine(object);
    if (!engine)
        return;
    QJSValue store = QuickPersistentKeyValueStore::CreateWithJSOwnership(dict, *engine);
    emitWith(store);
    if (auto* held = qobject_cast<QuickPersistentKeyValueStore*>(store.toQObject()))
        held->detach();
}

} // namespace

Object::Object(SignalToRepeatingClosureMapper::Ptr stateWatcher, RestoreContextProvider* provider,
    base::UnguessableToken id, QObject* parent)
    : QObject(parent)
    , ObjectIDFactory<Object>(this)
    , m_stateWatcher(std::move(stateWatcher))
    , m_restoreContextProvider(provider)
    , m_lastError(EmptyError())
{
    CHECK(m_stateWatcher);
    CHECK(!m_stateWatcher->parent());
    if (!id.is_empty())
        RestoreID(id);
    connect(this, &QObject::objectNameChanged, this, &Object::nameChanged);
    connect(
        this, &Object::nameChanged, m_stateWatcher.get(), &SignalToRepeatingClosureMapper::notify);
}

Object::Object(base::UnguessableToken id, QObject* parent)
    : Object(
        MakeSessionStateWatcher(), SessionServices::CurrentRestoreContextProvider(), id, parent)
{
}

Object::~Object()
{
    SessionServices::ReportErrorCategoryChange(m_lastError.category, Category::kUnspecified);
}

base::UnguessableToken Object::id() const
{
    CHECK(!m_destroySoonCalled) << "Attempting to rebind an ID on a destroyed object "
                                << objectName().toStdString();
    return GetID();
}

QString Object::idString() const { return QString::fromStdString(ObjectIDToDebugString(id())); }

// static
Object* Object::GetObjectWithId(const base::UnguessableToken& id) { return LookupByID(id); }

QString Object::defaultBaseName() const
{
    const char* className = metaObject()->className();
    if (!className || !*className)
        return QStringLiteral("Unknown");
    return QString::fromLatin1(className).split(QLatin1Char(':')).last();
}

void Object::makeNameBoundTo(Object* other, const QString& suffix)
{
    CHECK(other);
    QPointer<Object> source(other);
    bindableObjectName().setBinding([source, suffix] {
        return source ? source->bindableObjectName().value() + suffix : suffix;
    });
}

void Object::storeTo(base::Value::Dict& dict, bool withId) const
{
    for (const auto [key, value] : m_keptStoredKeys)
        dict.Set(key, value.Clone());
    storeToImpl(dict, withId);
    if (!withId)
        dict.Remove("id");
    EmitWithStore(this, &dict, [this](const QJSValue& store) { emit saveRequested(store); });
    VLOG(4) << "Stored " << base::WriteJson(dict).value_or("");
}

void Object::storeToImpl(base::Value::Dict& dict, bool withId) const
{
    if (withId)
        dict.Set("id", base::UnguessableTokenToValue(id()));
    if (!const_cast<Object*>(this)->bindableObjectName().hasBinding())
        dict.Set("name", objectName().toStdString());
}

void Object::restoreFrom(
    scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict)
{
    m_errorHandler.beginRestore(context, metaObject()->className());
    m_keptStoredKeys = dict.Clone();
    // The base's own keys. "version" stays: a class that has a format
    // writes its own over it.
    m_keptStoredKeys.Remove("id");
    m_keptStoredKeys.Remove("name");
    restoreFromImpl(context, dict);

    if (QJSEngine* engine = qmlEngine(this)) {
        // The handlers only read; the copy keeps the caller's dictionary
        // const while the store offers its usual interface.
        base::Value::Dict readable = dict.Clone();
        EmitWithStore(
            this, &readable, [this](const QJSValue& store) { emit restoreRequested(store); });
        if (engine->hasError()) {
            m_errorHandler.logError(engine->catchError());
            if (restoring())
                endRestore();
            return;
        }
    }
    if (!m_asyncRestore && restoring())
        endRestore();
}

void Object::restoreFromImpl(
    scoped_refptr<streamcore::RestoreContext>, const base::Value::Dict& dict)
{
    if (const std::string* name = dict.FindString("name"))
        setObjectName(QString::fromStdString(*name));
    if (const base::Value* storedId = dict.Find("id")) {
        std::optional<base::UnguessableToken> token = base::ValueToUnguessableToken(*storedId);
        // Restoring another identifier into an object that has one is our
        // caller's mistake; a file that says so is not: keep the current one.
        if (token && (!HasID() || GetID() == *token))
            RestoreID(*token);
        else if (token)
            LOG(WARNING) << "Ignoring stored id " << ObjectIDToDebugString(*token) << " of "
                         << objectName().toStdString() << ": it already has one";
    }
}

// static
void Object::storeVersion(base::Value::Dict& dict, int version) { dict.Set("version", version); }

// static
int Object::restoreVersion(const base::Value::Dict& dict)
{
    const base::Value* value = dict.Find("version");
    if (value && value->is_int())
        return value->GetInt();
    if (value && value->is_double()) {
        const double truncated = std::trunc(value->GetDouble());
        // NaN and values beyond int fail this test and read as 1.
        if (truncated >= std::numeric_limits<int>::min()
            && truncated <= std::numeric_limits<int>::max())
            return static_cast<int>(truncated);
    }
    return 1;
}

QString Object::serialize(bool withId) const
{
    base::Value::Dict dict;
    storeTo(dict, withId);
    std::optional<std::string> json = base::WriteJson(dict);
    if (!json) {
        qWarning() << "Failed to serialize Object json data.";
        return {};
    }
    return QString::fromStdString(*json);
}

void Object::setAsyncRestore(bool asyncRestore)
{
    if (m_asyncRestore == asyncRestore)
        return;
    m_asyncRestore = asyncRestore;
    emit asyncRestoreChanged();
}

void Object::restoreComplete() { endRestore(); }

void Object::cancelRestore() { endRestore(); }

void Object::endRestore()
{
    if (m_errorHandler.endRestore())
        emit restoringChanged();
}

void Object::attachSaveProps(const QList<QString>& propertyNames)
{
    const QMetaObject* meta = metaObject();
    const int notifierIndex = meta->indexOfSlot("notifyStateWatcher()");
    CHECK(notifierIndex >= 0);
    std::vector<QPropertyNotifier> notifiers;
    for (const QString& name : propertyNames) {
        const int propertyIndex = meta->indexOfProperty(name.toLatin1().constData());
        CHECK(propertyIndex >= 0) << "Invalid propsToSave prop: " << name.toStdString();
        const QMetaProperty property = meta->property(propertyIndex);
        if (property.hasNotifySignal()) {
            QMetaObject::connect(this, property.notifySignalIndex(), this, notifierIndex);
        } else if (property.isBindable()) {
            QUntypedBindable bindable = property.bindable(this);
            CHECK(bindable.isValid()) << "Failed to get QUntypedBindable for property";
            notifiers.push_back(bindable.addNotifier([this] { notifyStateWatcher(); }));
        } else {
            CHECK(false) << "Property is neither bindable nor connectable: " << name.toStdString();
        }
    }
    m_saveNotifiers = std::move(notifiers);
}

void Object::notifyStateWatcher() { m_stateWatcher->notify(); }

void Object::logError(streamcore::Error error)
{
    const bool repeat = m_lastError.IsRepeatError(error);
    const Category previous = m_lastError.category;
    m_lastError = error;
    m_errorHandler.logError(error);
    SessionServices::ReportErrorCategoryChange(previous, error.category);
    if (!repeat && error.severity != Severity::kNone) {
        QJsonObject details {
            { QStringLiteral("name"), QString::fromStdString(error.name) },
            { QStringLiteral("category"), CategoryText(error.category) },
            { QStringLiteral("severity"), SeverityText(error.severity) },
            { QStringLiteral("baseName"), defaultBaseName() },
        };
        if (error.description)
            details.insert(
                QStringLiteral("description"), QString::fromStdString(*error.description));
        RecordInteraction(u"objectErrored", details);
    }
    emit lastErrorChanged();
}

void Object::logError(const QString& name, const QString& description)
{
    logError(name, description, Category::kUnspecified);
}

void Object::logError(const QString& name, const QString& description, Category category)
{
    streamcore::Error error;
    error.name = name.toStdString();
    error.description = description.toStdString();
    error.category = category;
    error.severity = Severity::kError;
    error.object_id = id();
    logError(std::move(error));
}

void Object::clearLastError()
{
    if (m_lastError.severity == Severity::kNone)
        return;
    const Category previous = m_lastError.category;
    m_lastError = EmptyError();
    SessionServices::ReportErrorCategoryChange(previous, Category::kUnspecified);
    emit lastErrorChanged();
}

void Object::destroySoon() { DestroySoonHelper::DestroySoon(this); }

void Object::detachIdsForDestroySoon(bool isRoot)
{
    if (isRoot)
        m_destroySoonCalled = true;
    onDetachIdRequired();
}

void Object::onDetachIdRequired() { DetachID(); }

bool Object::event(QEvent* event)
{
    if (event->type() == QEvent::DeferredDelete) {
        QString debugText;
        QDebug(&debugText) << this;
        CHECK(m_destroySoonCalled)
            << "Object::destroySoon() was not called before deferred delete. "
            << debugText.toStdString();
    }
    return QObject::event(event);
}

// static
std::unique_ptr<UndoCommand> Object::CreateMementoUndoCommand(
    Object* object, const QString& description)
{
    CHECK(object);
    return std::make_unique<MementoUndoCommand>(*object, description);
}

UndoCommandValueType Object::createMementoUndoCommand(const QString& description)
{
    return UndoCommandValueType(CreateMementoUndoCommand(this, description));
}

QQmlListProperty<QObject> Object::childrenQmlList()
{
    return QQmlListProperty<QObject>(
        this, nullptr,
        [](QQmlListProperty<QObject>* list, QObject* child) {
            if (child)
                child->setParent(list->object);
        },
        [](QQmlListProperty<QObject>* list) -> qsizetype {
            return list->object->children().size();
        },
        [](QQmlListProperty<QObject>* list, qsizetype index) -> QObject* {
            const QObjectList& children = list->object->children();
            return index >= 0 && index < children.size() ? children.at(index) : nullptr;
        },
        [](QQmlListProperty<QObject>* list) {
            const QObjectList children = list->object->children();
            for (QObject* child : children) {
                child->setParent(nullptr);
                DestroySoonHelper::DestroySoon(child);
            }
        });
}

} // namespace Orvo
