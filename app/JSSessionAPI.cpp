// Copyright Orvo Studio authors.
#include "JSSessionAPI.h"

#include <utility>

#include <QtCore/QAbstractItemModel>
#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>

#include "Backend/AudioContextModel.h"
#include "Backend/OutputVideoTrack.h"
#include "Backend/System.h"
#include "JSTimer.h"
#include "Model/Effect.h"
#include "Model/OutputsController.h"
#include "Model/Scene.h"
#include "Model/SceneObject.h"
#include "Model/ScenesModel.h"
#include "Model/UserPrefs.h"
#include "Session.h"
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
}

JSSessionAPI::~JSSessionAPI() = default;

QJSValue JSSessionAPI::throwMissing(const char* operation, const char* missing)
{
    if (m_engine) {
        m_engine->throwError(QStringLiteral("session.%1(): %2 is not available yet")
                                 .arg(QLatin1String(operation), QLatin1String(missing)));
    }
    return QJSValue(QJSValue::UndefinedValue);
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

QJSValue JSSessionAPI::addLayerByName(const QJSValue&)
{
    return throwMissing("addLayerByName", "the built-in plug-in's layer kinds");
}

QJSValue JSSessionAPI::effectsModel()
{
    if (!m_engine)
        return QJSValue(QJSValue::UndefinedValue);
    return m_engine->toScriptValue(Session::Get().availableLayerEffects());
}

QJSValue JSSessionAPI::getEffects() { return throwMissing("getEffects", "the effect kinds"); }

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

bool JSSessionAPI::isRecording() { return Session::Get().outputs()->isRecording(); }

void JSSessionAPI::moveItemUp(const QJSValue&) { throwMissing("moveItemUp", "the layer model"); }

void JSSessionAPI::moveItemDown(const QJSValue&) { throwMissing("moveItemDown", "the layer model"); }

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
        if (const QAbstractItemModel* tree = scene->layers()) {
            for (SceneObject* layer : LayersDepthFirst(*tree))
                layers.append(layer);
        }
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

QJSValue JSSessionAPI::toJSON(const QJSValue&) { return throwMissing("toJSON", "the layer model"); }

} // namespace Orvo
