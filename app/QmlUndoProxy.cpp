// Copyright Orvo Studio authors.
#include "QmlUndoProxy.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QtCore/QByteArray>
#include <QtCore/QDebug>
#include <QtCore/QMetaMethod>
#include <QtCore/QMetaProperty>
#include <QtCore/QPointF>
#include <QtCore/QPointer>
#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/private/qobject_p.h>
#include <QtQml/private/qqmldata_p.h>
#include <QtQml/private/qqmlpropertycache_p.h>

#include "Core/IdentifiedObject.h"
#include "Core/ObjectID.h"
#include "Core/ObjectIDPtr.h"
#include "Core/UndoCommand.h"
#include "Core/UndoSystem.h"
#include "Session.h"
#include "base/check.h"
#include "base/logging.h"
#include "base/no_destructor.h"
#include "base/time/time.h"
#include "base/unguessable_token.h"
#include "oqk/qt/qml_utils.h"
#include "oqk/qt/rtti.h"

namespace Orvo {
namespace {

// Writes closer together than this are one gesture (a slider drag).
constexpr base::TimeDelta kMergeWindow = base::Milliseconds(500);

std::string DebugText(const QObject* object)
{
    QString text;
    QDebug(&text) << object;
    return text.toStdString();
}

// "ObjectIDPtr(id: ...)property:name", as the failure warnings spell it.
std::string TargetText(const base::UnguessableToken& id, const QByteArray& name)
{
    QString text;
    QDebug(&text).nospace().noquote() << ObjectIDPtr<QObject>(id) << "property:" << name;
    return text.toStdString();
}

// One property write made through a proxy, naming its object by identifier
// so that it outlives the object and finds a re-created one again.
class PropertyChangedCommand final : public UndoCommand
{
    OQK_RTTI_DECLARE(PropertyChangedCommand, UndoCommand, 0x3B9D52A1)

public:
    PropertyChangedCommand(
        base::UnguessableToken id, QByteArray name, QVariant oldValue, QVariant newValue)
        : m_id(id)
        , m_name(std::move(name))
        , m_oldValue(std::move(oldValue))
        , m_newValue(std::move(newValue))
    {
    }

    std::string_view commandId() const override { return "PropertyChangedCommand"; }
    QString description() const override
    {
        return QStringLiteral("Changed %1").arg(QString::fromUtf8(m_name));
    }

    bool execute() override
    {
        QObject* object = internal::LookupObjectIDImpl(m_id);
        if (!object) {
            LOG(WARNING) << "Failed to execute property update:" << TargetText(m_id, m_name);
            return false;
        }
        // Whatever the setter makes of it, the object is there: the step
        // belongs to the history.
        object->setProperty(m_name.constData(), m_newValue);
        return true;
    }

    void revert() override
    {
        QObject* object = internal::LookupObjectIDImpl(m_id);
        if (!object) {
            notifyStackCorruption();
            LOG(WARNING) << "Failed to revert property update:" << TargetText(m_id, m_name);
            return;
        }
        object->setProperty(m_name.constData(), m_oldValue);
    }

    bool mergeWith(UndoCommand* next) override
    {
        auto* other = oqk::rtti::cast<PropertyChangedCommand>(next);
        if (!other || other->m_id != m_id)
            return false;
        // Scale handles write scaleX and scaleY in turn during one drag.
        const bool sameProperty = m_name == other->m_name
            || (m_name.startsWith("scale") && other->m_name.startsWith("scale"));
        if (!sameProperty)
            return false;
        if ((other->created() - created()).magnitude() >= kMergeWindow)
            return false;
        // Keep the first old value, take the latest new value and time, so
        // the window slides along with a continuous drag.
        m_newValue = std::move(other->m_newValue);
        setCreated(other->created());
        return true;
    }

private:
    const base::UnguessableToken m_id;
    const QByteArray m_name;
    const QVariant m_oldValue;
    QVariant m_newValue;
};

// Fuzzy comparisons as Qt's qFuzzyCompare and qFuzzyIsNull define them:
// editors and bindings write values that went through arithmetic and text.
bool DoublesEqual(double a, double b)
{
    return std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
}

bool FloatsEqual(float a, float b)
{
    return std::abs(a - b) * 1e5f <= std::min(std::abs(a), std::abs(b));
}

bool CoordinatesEqual(double a, double b)
{
    // Relative comparison cannot work against an exact zero.
    if (a == 0.0 || b == 0.0)
        return std::abs(a - b) <= 1e-12;
    return DoublesEqual(a, b);
}

bool PointsEqual(const QPointF& a, const QPointF& b)
{
    return CoordinatesEqual(a.x(), b.x()) && CoordinatesEqual(a.y(), b.y());
}

// Whether a write left the property as it was; both values come from the
// same property, so the old value's type decides the rule.
bool ValuesEqual(const QVariant& oldValue, const QVariant& newValue)
{
    switch (oldValue.metaType().id()) {
    case QMetaType::Double:
        return DoublesEqual(oldValue.toDouble(), newValue.toDouble());
    case QMetaType::Float:
        return FloatsEqual(oldValue.toFloat(), newValue.toFloat());
    case QMetaType::Int:
        return oldValue.toInt() == newValue.toInt();
    case QMetaType::QPointF:
        return PointsEqual(oldValue.toPointF(), newValue.toPointF());
    case QMetaType::QRectF: {
        const QRectF a = oldValue.toRectF();
        const QRectF b = newValue.toRectF();
        return PointsEqual(a.topLeft(), b.topLeft())
            && PointsEqual(a.bottomRight(), b.bottomRight());
    }
    default:
        return oldValue == newValue;
    }
}

// The process-wide registry of proxies: a flat map (sorted vector) from
// wrapped object to its proxy.
class WrappedObjects
{
public:
    QmlUndoProxy* find(const QObject* object) const
    {
        auto it = lowerBound(object);
        return it != m_entries.end() && it->first == object ? it->second : nullptr;
    }
    void insert(QObject* object, QmlUndoProxy* proxy)
    {
        auto it = lowerBound(object);
        CHECK(it == m_entries.end() || it->first != object);
        m_entries.insert(it, { object, proxy });
    }
    size_t erase(const QObject* object)
    {
        auto it = lowerBound(object);
        if (it == m_entries.end() || it->first != object)
            return 0;
        m_entries.erase(it);
        return 1;
    }

private:
    using Entry = std::pair<QObject*, QmlUndoProxy*>;
    std::vector<Entry>::const_iterator lowerBound(const QObject* object) const
    {
        return std::lower_bound(m_entries.begin(), m_entries.end(), object,
            [](const Entry& entry, const QObject* key) { return entry.first < key; });
    }

    std::vector<Entry> m_entries;
};

WrappedObjects& g_wrapped_objects()
{
    static base::NoDestructor<WrappedObjects> wrappedObjects;
    return *wrappedObjects;
}

// Emits on the proxy (the connection's receiver) the signal of the wrapped
// object that fired, with the same index and arguments. A direct connection
// with the proxy as receiver: it goes with the proxy.
class NotifyRelay final : public QtPrivate::QSlotObjectBase
{
public:
    NotifyRelay(const QMetaObject* signalClass, int localSignalIndex)
        : QSlotObjectBase(&impl)
        , m_signalClass(signalClass)
        , m_localSignalIndex(localSignalIndex)
    {
    }

private:
    static void impl(int which, QSlotObjectBase* base, QObject* receiver, void** args, bool* ret)
    {
        auto* self = static_cast<NotifyRelay*>(base);
        switch (which) {
        case Destroy:
            delete self;
            break;
        case Call:
            QMetaObject::activate(receiver, self->m_signalClass, self->m_localSignalIndex, args);
            break;
        case Compare:
            *ret = false;
            break;
        default:
            break;
        }
    }

    const QMetaObject* const m_signalClass;
    const int m_localSignalIndex;
};

// The proxy's meta-object: the wrapped object's, with every meta-call
// forwarded to the wrapped object and property writes recorded. Qt deletes it
// with the proxy.
class DynamicMetaObject final : public QDynamicMetaObjectData
{
public:
    DynamicMetaObject(QmlUndoProxy* proxy, QObject* object, const QMetaObject* metaObject)
        : m_proxy(proxy)
        , m_object(object)
        , m_metaObject(metaObject)
    {
    }

    QMetaObject* toDynamicMetaObject(QObject*) override
    {
        // Qt's interface is not const-correct; nothing writes through it.
        return const_cast<QMetaObject*>(m_metaObject);
    }

    int metaCall(QObject*, QMetaObject::Call call, int index, void** args) override
    {
        if (call != QMetaObject::WriteProperty)
            return QMetaObject::metacall(m_object, call, index, args);

        const QMetaProperty property = m_metaObject->property(index);
        const QVariant oldValue = property.read(m_object);
        // A setter may destroy its own object, and the proxy and this with it.
        const QPointer<QObject> proxy(m_proxy);
        const int result = QMetaObject::metacall(m_object, call, index, args);
        if (proxy && property.isReadable())
            propertyWritten(property, oldValue);
        return result;
    }

private:
    void propertyWritten(const QMetaProperty& property, const QVariant& oldValue)
    {
        // Read back: the setter may have clamped or refused the value.
        QVariant newValue = property.read(m_object);
        if (ValuesEqual(oldValue, newValue))
            return;
        QByteArray name(property.name());
        // Writes of the size never enter the history.
        if (name == "width" || name == "height")
            return;

        auto* identified = qobject_cast<IdentifiedObject*>(m_object);
        CHECK(identified) << "A wrapped object must be an IdentifiedObject: "
                          << m_metaObject->className();
        const base::UnguessableToken id = identified->id();
        CHECK(!id.is_empty() && internal::LookupObjectIDImpl(id));

        // The write is done: record the command without executing it.
        Session::Get().undoSystem()->pushCommand(std::make_unique<PropertyChangedCommand>(
            id, std::move(name), oldValue, std::move(newValue)));
    }

    QmlUndoProxy* const m_proxy;
    QObject* const m_object;
    const QMetaObject* const m_metaObject;
};

// QML reads and writes an object's properties through its property cache,
// whose entries call the generated static meta-call of the declaring class
// directly, cast to that class. QML makes no shared cache for an object with
// a dynamic meta-object, but its binding code fills one in from the
// meta-object when a binding targets the object (`proxy.opacity =
// Qt.binding(...)`): for the proxy that is the wrapped class's cache, whose
// static calls would run the class's accessors on the proxy itself. So the
// proxy gets a cache of its own up front, the wrapped class's without those
// static calls: every access stays a meta-call on the proxy, which the
// dynamic meta-object forwards; and casts in QML still see the wrapped type.
void InstallPropertyCache(QmlUndoProxy* proxy, const QMetaObject* metaObject)
{
    QQmlPropertyCache::Ptr cache = QQmlPropertyCache::createStandalone(metaObject);
    for (int i = 0; i < cache->propertyCount(); ++i) {
        // The cache and its parents were just made for this proxy alone.
        auto* data = const_cast<QQmlPropertyData*>(cache->property(i));
        if (data && !data->isFunction())
            data->trySetStaticMetaCallFunction(nullptr, 0);
    }
    QQmlData::get(proxy, /*create=*/true)->propertyCache = std::move(cache);
}

} // namespace

// static
QObject* QmlUndoProxy::WrapObject(QObject* object)
{
    if (!object) {
        LOG(ERROR) << "Cannot wrap a null object";
        return nullptr;
    }
    WrappedObjects& wrappedObjects = g_wrapped_objects();
    if (QmlUndoProxy* existing = wrappedObjects.find(object))
        return existing;

    auto* proxy = new QmlUndoProxy;
    // The proxy lives exactly as long as its object.
    QObject::connect(object, &QObject::destroyed, proxy, [object, proxy] {
        LOG(INFO) << "Destroying proxy for " << DebugText(object);
        CHECK(g_wrapped_objects().erase(object) == 1) << "g_wrapped_objects.erase(object) == 1";
        delete proxy;
    });
    oqk::ensureQmlEngineOwned(proxy);

    const QMetaObject* metaObject = object->metaObject();
    auto* dynamicMetaObject = new DynamicMetaObject(proxy, object, metaObject);
    // Listeners on the proxy learn of every change of the object, whoever made
    // it, and read the value again through the proxy.
    for (int i = 0; i < metaObject->propertyCount(); ++i) {
        const QMetaProperty property = metaObject->property(i);
        if (!property.hasNotifySignal())
            continue;
        const QMetaMethod notify = property.notifySignal();
        // Within its class a signal's method index is its signal index:
        // signals come first.
        QObjectPrivate::connect(object, notify.methodIndex(), proxy,
            new NotifyRelay(notify.enclosingMetaObject(), notify.relativeMethodIndex()),
            Qt::DirectConnection);
    }
    QObjectPrivate::get(proxy)->metaObject = dynamicMetaObject;
    InstallPropertyCache(proxy, metaObject);

    wrappedObjects.insert(object, proxy);
    return proxy;
}

} // namespace Orvo
