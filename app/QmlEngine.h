// Copyright Orvo Studio authors.
#pragma once

// The application's one QML engine. It finds the application's QML modules
// in the compiled-in resources (import path "qrc:/"), gives QML file icons
// ("image://fileIcon/<percent-encoded path>") and installs the application's
// own tooltip ("qrc:/Orvo/UICore/ToolTip.qml") as the one object behind every
// attached `ToolTip` of Qt Quick Controls. It registers no QML types: the
// modules register their own on first import.
//
// The tooltip is part of the built application: failing to make it stops
// the process, as does installing it twice on one engine.
//
// Threading: main thread. Ownership: the caller of Create() owns it (the
// application object); the tooltip and the image provider live and die with
// the engine.

#include <memory>

#include <QtQml/QQmlEngine>

namespace Orvo {

// The engine property in which Qt Quick Controls keeps the shared tooltip of
// the attached ToolTip properties; it makes a default one only while empty.
inline constexpr char kSharedToolTipPropertyName[] = "_q_QQuickToolTip";

class QmlEngine : public QQmlEngine
{
public:
    // A new engine with its shared tooltip installed.
    static std::unique_ptr<QmlEngine> Create();

    QmlEngine();
    ~QmlEngine() override;

    // Once per engine.
    void initializeSharedToolTip();
};

} // namespace Orvo
