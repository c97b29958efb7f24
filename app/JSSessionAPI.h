// Copyright Orvo Studio authors.
#pragma once

// The global `session` of start-up scripts: a small automation surface over
// the session (scenes and layers, recording, preferences, the main window,
// delayed calls, quitting). Constructing it installs the global `Timer`
// (and the enumerations of the model classes that exist) in the engine.
//
// Guarantees: window operations and quitting are queued, so they act after
// the current script function returns. A pending callLater() does nothing
// once this object is gone. Every object handed to a script (scenes, layers,
// preferences, the audio context model) stays natively owned: the script
// engine never deletes it, whatever the script drops. A value that is not a
// layer given to moveItemUp(), moveItemDown() or toJSON() is a type error
// in the script; nothing changes.
//
// The effect kinds have no classes of their own yet: the global
// `BrightnessContrast` and the list of getEffects() describe the kinds
// (type, typeName, displayName) from the effect tables.
//
// Threading: main thread only.
// Ownership: a QObject child of the session, so it lives as long as the
// session; borrows the engine, which may go first (the application deletes
// its QML engine before the session).

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/QJSValue>
#include <QtQml/QJSEngine>

#include "base/memory/weak_ptr.h"

class QAbstractItemModel;

namespace Orvo {

class Plugin;
class SceneObject;

class JSSessionAPI : public QObject
{
    Q_OBJECT

public:
    JSSessionAPI(QJSEngine* engine, QObject* parent);
    ~JSSessionAPI() override;

    Q_INVOKABLE QJSValue addScene();
    Q_INVOKABLE void minimize();
    Q_INVOKABLE void maximize();
    Q_INVOKABLE void shutdown();
    Q_INVOKABLE QJSValue addLayerByName(const QJSValue& name);
    Q_INVOKABLE QJSValue effectsModel();
    Q_INVOKABLE QJSValue getEffects();
    Q_INVOKABLE void startRecording();
    Q_INVOKABLE void stopRecording();
    Q_INVOKABLE void startStreaming();
    Q_INVOKABLE void stopStreaming();
    Q_INVOKABLE bool isRecording();
    Q_INVOKABLE void moveItemUp(const QJSValue& value);
    Q_INVOKABLE void moveItemDown(const QJSValue& value);
    Q_INVOKABLE QJSValue prefs();
    Q_INVOKABLE QJSValue scenes();
    Q_INVOKABLE QJSValue allSceneObjects();
    Q_INVOKABLE QJSValue allDisplays();
    Q_INVOKABLE QJSValue allWindows();
    Q_INVOKABLE QJSValue audioContextModel();
    Q_INVOKABLE void callLater(const QJSValue& value, const QJSValue& delay);
    Q_INVOKABLE void deleteLater(QObject* object);
    Q_INVOKABLE QJSValue toJSON(const QJSValue& value);

    // Every layer of a scene's layer tree that is a layer object: each
    // top-level row followed by all its descendants, depth first, read
    // through the tree's "item" role. Empty when the tree has no such role.
    static QList<SceneObject*> LayersDepthFirst(const QAbstractItemModel& layers);

private:
    // `object` for the script, marked natively owned first; null for null.
    QJSValue nativelyOwned(QObject* object);
    QJSValue arrayOf(const QList<QObject*>& objects);
    // The layer `value` wraps, or null after throwing a type error.
    SceneObject* layerOf(const QJSValue& value, const char* operation);
    // Moves `value`'s layer by `step` rows among its siblings.
    void moveLayer(const QJSValue& value, int step, const char* operation);
    QJSValue effectKind(int type);
    void runLater(QJSValue function);

    QPointer<QJSEngine> m_engine;
    QPointer<Plugin> m_orvoStudioPlugin;
    base::WeakPtrFactory<JSSessionAPI> m_weakFactory { this };
};

} // namespace Orvo
