// Copyright Orvo Studio authors.
#include "JSSessionAPI.h"

#include <utility>

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>

#include "JSTimer.h"
#include "Model/Effect.h"
#include "base/check.h"
#include "base/functional/bind.h"
#include "base/location.h"
#include "base/task/single_thread_task_runner.h"
#include "base/time/time.h"

namespace Orvo {

namespace {

// The application's first top-level window, or null when it has none.
QWindow* FirstTopLevelWindow()
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    return windows.isEmpty() ? nullptr : windows.first();
}

} // namespace

JSSessionAPI::JSSessionAPI(QJSEngine* engine, QObject* parent)
    : QObject(parent)
    , m_engine(engine)
{
    CHECK(engine);
    QJSValue global = engine->globalObject();
    global.setProperty(QStringLiteral("Timer"), engine->newQMetaObject<JSTimer>());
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

QJSValue JSSessionAPI::addScene() { return throwMissing("addScene", "the scene list"); }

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

QJSValue JSSessionAPI::effectsModel() { return throwMissing("effectsModel", "the effect catalogue"); }

QJSValue JSSessionAPI::getEffects() { return throwMissing("getEffects", "the effect catalogue"); }

void JSSessionAPI::startRecording() { throwMissing("startRecording", "the outputs controller"); }

void JSSessionAPI::stopRecording() { throwMissing("stopRecording", "the outputs controller"); }

QJSValue JSSessionAPI::isRecording() { return throwMissing("isRecording", "the outputs controller"); }

void JSSessionAPI::moveItemUp(const QJSValue&) { throwMissing("moveItemUp", "the layer model"); }

void JSSessionAPI::moveItemDown(const QJSValue&) { throwMissing("moveItemDown", "the layer model"); }

QJSValue JSSessionAPI::prefs() { return throwMissing("prefs", "the user preferences"); }

QJSValue JSSessionAPI::scenes() { return throwMissing("scenes", "the scene list"); }

QJSValue JSSessionAPI::allSceneObjects() { return throwMissing("allSceneObjects", "the scene list"); }

QJSValue JSSessionAPI::allDisplays() { return throwMissing("allDisplays", "the system service's capture sources"); }

QJSValue JSSessionAPI::allWindows() { return throwMissing("allWindows", "the system service's capture sources"); }

QJSValue JSSessionAPI::audioContextModel() { return throwMissing("audioContextModel", "the audio context model"); }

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
