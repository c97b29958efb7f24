// Copyright Orvo Studio authors.
#pragma once

// The QML singleton `TestSupport` of module OrvoTestSupport, which only the
// Quick Test runner registers: what QML tests need of the process that the
// application's own modules must not offer, namely driving the application
// state (active or inactive, as the window system reports it), typing into
// windows other than the test's own, making model objects of their own
// without a session and setting the state of those objects.
//
// Threading: main thread only.
// Ownership: one instance per engine, owned by that engine; objects made by
// the factories belong to the calling script.

#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtCore/QVariantList>
#include <QtCore/QVariantMap>
#include <QtGui/QWindow>

#include <memory>
#include <vector>

namespace Orvo {

class OutputDescriptionsModel;

class TestSupport : public QObject
{
    Q_OBJECT

public:
    explicit TestSupport(QObject* parent = nullptr);
    ~TestSupport() override;

    // Sets the application state as a focus change of the window system
    // would, emitting QGuiApplication::applicationStateChanged when it
    // changes.
    Q_INVOKABLE void setApplicationState(int state);

    // Types `sequence` (a StandardKey value or key text such as "Escape")
    // into `window`, as the keyboard would; the test's own key functions
    // reach only the test's window.
    Q_INVOKABLE void keySequence(QWindow* window, const QVariant& sequence);

    // A new outputs controller and virtual camera, for tests that drive the
    // main window's commands without a session.
    Q_INVOKABLE QObject* createOutputsControllerForTesting() const;
    Q_INVOKABLE QObject* createVirtualCameraForTesting() const;
    // An empty model of key binding overrides, as the user preferences hold
    // one, owned by JavaScript.
    Q_INVOKABLE QObject* createKeyBindingModelForTesting() const;
    // An outputs controller over the default outputs of a new installation,
    // with no audio or video sources (an output started there stops with an
    // encoder error). The descriptions live as long as this object.
    Q_INVOKABLE QObject* createOutputsControllerWithDefaultOutputsForTesting();

    // The test seams of an outputs controller (`outputs`) and a virtual
    // camera (`camera`), which the application's QML cannot reach: an output
    // the controller owns, made from `fields`; the controller's state; back
    // to its start; the clips asked for; the camera's state. Anything but an
    // outputs controller or a virtual camera stops the process.
    Q_INVOKABLE QObject* createOutput(QObject* outputs, const QVariantMap& fields) const;
    Q_INVOKABLE void setOutputsState(QObject* outputs, const QVariantMap& fields) const;
    Q_INVOKABLE void resetOutputs(QObject* outputs) const;
    Q_INVOKABLE QVariantList clipRequests(QObject* outputs) const;
    Q_INVOKABLE void setVirtualCameraState(QObject* camera, int state) const;

    // Registers the singleton under "OrvoTestSupport" 1.0.
    static void Register();

private:
    std::vector<std::unique_ptr<OutputDescriptionsModel>> m_outputDescriptions;
};

} // namespace Orvo
