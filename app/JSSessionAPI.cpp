// Copyright Orvo Studio authors.
#include "JSSessionAPI.h"

#include <utility>

#include <QtCore/QAbstractItemModel>
#include <QtCore/QCoreApplication>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QMetaObject>
#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>

#include "Backend/AudioContextModel.h"
#include "Backend/OutputVideoTrack.h"
#include "Backend/System.h"
#include "JSTimer.h"
#include "Model/Effect.h"
#include "Model/EffectType.h"
#include "Model/ItemTreeModel.h"
#include "Model/Plugin.h"
#include "Model/OutputsController.h"
#include "Model/Scene.h"
#include "Model/SceneObject.h"
#include "Model/ScenesModel.h"
#include "Model/UserPrefs.h"
#include "PluginManager.h"
#include "Session.h"
#include "base/json/json_writer.h"
#include "base/check.h"
#include "base/functional/bind.h"
#include "base/location.h"
#include "base/task/single_thread_task_runner.h"
#include "base/time/time.h"
#include "oqk/qt/qml_utils.h"

namespace Orvo {

namespace {

// The application's first top-level window, or null when it has none.
QWindow* FirstTopLevelWindow()
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    return windows.isEmpty() ? nullptr : windows.first();
}

// The landscape canvas's scenes in list order; the portrait ones are not
// the script's to see.
QList<Scene*> LandscapeScenes()
{
    QList<Scene*> scenes;
    ScenesModel* model = Session::Get().scenes();
    if (!model)
        return scenes;
    for (int row = 0; row < model->count(); ++row) {
        if (Scene* scene = model->get(row))
            scenes.append(scene);
    }
    return scenes;
}

void AppendLayersUnder(const QAbstractItemModel& layers, const QModelIndex& parent, int itemRole,
                       QList<SceneObject*>& into)
{
    for (int row = 0; row < layers.rowCount(parent); ++row) {
        const QModelIndex index = layers.index(row, 0, parent);
        if (auto* layer = qobject_cast<SceneObject*>(index.data(itemRole).value<QObject*>()))
            into.append(layer);
        AppendLayersUnder(layers, index, itemRole, into);
    }
}

} // namespace

JSSessionAPI::JSSessionAPI(QJSEngine* engine, QObject* parent)
    : QObject(parent)
    , m_engine(engine)
{
    CHECK(engine);
    QJSValue global = engine->globalObject();
    global.setProperty(QStringLiteral("Timer"), engine->newQMetaObject<JSTimer>());
    global.setProperty(QStringLiteral("Encoder"),
                       engine->newQMetaObject(&OutputVideoTrack::staticMetaObject));
    global.setProperty(QStringLiteral("Effect"), engine->newQMetaObject(&Effect::staticMetaObject));
    global.setProperty(QStringLiteral("BrightnessContrast"),
        effectKind(static_cast<int>(state::EffectType::BrightnessContrast)));
    // Looked up in the model itself: a session that loaded no plugins (no
    // scene graph) answers unknown kinds, and needs no warning for it.
    if (PluginManager* plugins = Session::Get().pluginManager())
        m_orvoStudioPlugin = plugins->pluginModel()->findByName(QStringLiteral("OrvoStudio"));
}

JSSessionAPI::~JSSessionAPI() = default;

QJSValue JSSessionAPI::effectKind(int type)
{
    if (!m_engine)
        return QJSValue(QJSValue::UndefinedValue);
    const auto kind = static_cast<state::EffectType>(type);
    QJSValue description = m_engine->newObject();
    description.setProperty(QStringLiteral("type"), type);
    description.setProperty(QStringLiteral("typeName"),
        QString::fromUtf8(state::GetEffectTypeName(kind).data(),
            static_cast<qsizetype>(state::GetEffectTypeName(kind).size())));
    description.setProperty(QStringLiteral("displayName"),
        QString::fromUtf8(state::GetEffectDisplayName(kind).data(),
            static_cast<qsizetype>(state::GetEffectDisplayName(kind).size())));
    return description;
}

SceneObject* JSSessionAPI::layerOf(const QJSValue& value, const char* operation)
{
    auto* layer = qobject_cast<SceneObject*>(value.toQObject());
    if (!layer && m_engine) {
        m_engine->throwError(QJSValue::TypeError,
            QStringLiteral("session.%1(): expected a layer").arg(QLatin1String(operation)));
    }
    return layer;
}

QJSValue JSSessionAPI::nativelyOwned(QObject* object)
{
    if (!object || !m_engine)
        return QJSValue(QJSValue::NullValue);
    oqk::ensureQmlEngineOwned(object);
    return m_engine->newQObject(object);
}

QJSValue JSSessionAPI::arrayOf(const QList<QObject*>& objects)
{
    if (!m_engine)
        return QJSValue(QJSValue::UndefinedValue);
    QJSValue array = m_engine->newArray(quint32(objects.size()));
    for (qsizetype i = 0; i < objects.size(); ++i)
        array.setProperty(quint32(i), nativelyOwned(objects.at(i)));
    return array;
}

// static
QList<SceneObject*> JSSessionAPI::LayersDepthFirst(const QAbstractItemModel& layers)
{
    QList<SceneObject*> result;
    const QList<int> itemRoles = layers.roleNames().keys(QByteArrayLiteral("item"));
    if (itemRoles.isEmpty())
        return result;
    AppendLayersUnder(layers, QModelIndex(), itemRoles.first(), result);
    return result;
}

QJSValue JSSessionAPI::addScene() { return nativelyOwned(Session::Get().addScene()); }

void JSSessionAPI::minimize()
{
    QMetaObject::invokeMethod(
        qApp,
        [] {
            if (QWindow* window = FirstTopLevelWindow())
                window->hide();
        },
        Qt::QueuedConnection);
}

void JSSessionAPI::maximize()
{
    QMetaObject::invokeMethod(
        qApp,
        [] {
            if (QWindow* window = FirstTopLevelWindow())
                window->showMaximized();
        },
        Qt::QueuedConnection);
}

void JSSessionAPI::shutdown()
{
    QMetaObject::invokeMethod(qApp, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
}

QJSValue JSSessionAPI::addLayerByName(const QJSValue& name)
{
    const QString wanted = name.toString();
    SceneObjectSource* kind = nullptr;
    if (m_orvoStudioPlugin) {
        // The last kind of that name wins.
        const SceneObjectSourceModel* kinds = m_orvoStudioPlugin->sceneObjectSourcesModel();
        for (int row = 0; row < kinds->count(); ++row) {
            if (kinds->GetItemAt(row)->name() == wanted)
                kind = const_cast<SceneObjectSource*>(kinds->GetItemAt(row));
        }
    }
    if (!kind) {
        if (m_engine)
            m_engine->throwError(QStringLiteral("Didn't find scene object with name: %1").arg(wanted));
        return QJSValue(QJSValue::UndefinedValue);
    }
    scoped_object_ptr<Item> layer(kind->CreateSceneObjectImpl({}, {}));
    Scene* scene = Session::Get().currentScene();
    if (!layer || !scene)
        return QJSValue(QJSValue::NullValue);
    ItemTreeModel::InsertResult inserted = scene->layers()->AppendItem(std::move(layer));
    return nativelyOwned(inserted.item.get());
}

QJSValue JSSessionAPI::effectsModel()
{
    if (!m_engine)
        return QJSValue(QJSValue::UndefinedValue);
    return m_engine->toScriptValue(Session::Get().availableLayerEffects());
}

QJSValue JSSessionAPI::getEffects()
{
    if (!m_engine)
        return QJSValue(QJSValue::UndefinedValue);
    QJSValue kinds = m_engine->newArray(2);
    kinds.setProperty(0, effectKind(static_cast<int>(state::EffectType::BrightnessContrast)));
    kinds.setProperty(1, effectKind(static_cast<int>(state::EffectType::DirectionalBlur)));
    return kinds;
}

void JSSessionAPI::startRecording()
{
    OutputsController* outputs = Session::Get().outputs();
    // The controller reports a refused start to the engine that knows it;
    // holding a wrapper for the call makes that this script's engine, so the
    // script sees the refusal instead of a log line.
    const QJSValue wrapper = nativelyOwned(outputs);
    outputs->startRecording();
}

void JSSessionAPI::stopRecording() { Session::Get().outputs()->stopRecording(); }

void JSSessionAPI::startStreaming()
{
    OutputsController* outputs = Session::Get().outputs();
    // As for recordings: a refused start reaches this script.
    const QJSValue wrapper = nativelyOwned(outputs);
    outputs->startStreaming();
}

void JSSessionAPI::stopStreaming() { Session::Get().outputs()->stopStreaming(); }

bool JSSessionAPI::isRecording() { return Session::Get().outputs()->isRecording(); }

void JSSessionAPI::moveLayer(const QJSValue& value, int step, const char* operation)
{
    SceneObject* layer = layerOf(value, operation);
    if (!layer)
        return;
    Scene* scene = layer->scene();
    ItemTreeModel* layers = scene ? scene->layers() : nullptr;
    const QModelIndex index = layers ? layers->indexOf(layer) : QModelIndex();
    const int row = index.row();
    const int target = row + step;
    // Qt counts a downward destination before the move: one past the row
    // the layer is to take.
    const bool moved = index.isValid() && target >= 0 && target < layers->rowCount(index.parent())
        && layers->MoveItems(index.parent(), row, 1, index.parent(), step < 0 ? target : target + 1);
    if (!moved && m_engine)
        m_engine->throwError(QJSValue::RangeError, QStringLiteral("Out of bounds"));
}

void JSSessionAPI::moveItemUp(const QJSValue& value) { moveLayer(value, -1, "moveItemUp"); }

void JSSessionAPI::moveItemDown(const QJSValue& value) { moveLayer(value, 1, "moveItemDown"); }

QJSValue JSSessionAPI::prefs() { return nativelyOwned(Session::Get().userPrefs()); }

QJSValue JSSessionAPI::scenes()
{
    const QList<Scene*> scenes = LandscapeScenes();
    return arrayOf(QList<QObject*>(scenes.begin(), scenes.end()));
}

QJSValue JSSessionAPI::allSceneObjects()
{
    QList<QObject*> layers;
    for (Scene* scene : LandscapeScenes()) {
        for (SceneObject* layer : LayersDepthFirst(*scene->layers()))
            layers.append(layer);
    }
    return arrayOf(layers);
}

QJSValue JSSessionAPI::allDisplays()
{
    if (!m_engine)
        return QJSValue(QJSValue::UndefinedValue);
    System* system = System::Get();
    // The new query answers later; the script gets what is held now.
    system->refreshCaptureSources();
    return m_engine->toScriptValue(system->getDisplaysForTesting());
}

QJSValue JSSessionAPI::allWindows()
{
    if (!m_engine)
        return QJSValue(QJSValue::UndefinedValue);
    return m_engine->toScriptValue(System::Get()->getWindowsForTesting());
}

QJSValue JSSessionAPI::audioContextModel()
{
    return nativelyOwned(Session::Get().audioContextModel());
}

void JSSessionAPI::callLater(const QJSValue& value, const QJSValue& delay)
{
    // Not a number counts as 0; a negative delay runs as soon as possible.
    double milliseconds = delay.isNumber() ? delay.toNumber() : 0.0;
    if (!(milliseconds > 0))
        milliseconds = 0;
    base::SingleThreadTaskRunner::GetCurrentDefault()->PostDelayedTask(
        FROM_HERE, base::BindOnce(&JSSessionAPI::runLater, m_weakFactory.GetWeakPtr(), value),
        base::Milliseconds(milliseconds));
}

void JSSessionAPI::runLater(QJSValue function)
{
    const QJSValue result = function.call();
    if (result.isError() && m_engine)
        m_engine->throwError(result);
}

void JSSessionAPI::deleteLater(QObject* object)
{
    if (object)
        object->deleteLater();
}

QJSValue JSSessionAPI::toJSON(const QJSValue& value)
{
    SceneObject* layer = layerOf(value, "toJSON");
    if (!layer || !m_engine)
        return QJSValue(QJSValue::UndefinedValue);
    base::Value::Dict stored;
    layer->storeTo(stored, /*withId=*/true);
    const std::optional<std::string> json = base::WriteJson(stored);
    if (!json)
        return QJSValue(QJSValue::UndefinedValue);
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(*json));
    return m_engine->toScriptValue(document.object().toVariantMap());
}

} // namespace Orvo
