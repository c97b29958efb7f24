// Copyright Orvo Studio authors.
#pragma once

// The application's one QML engine: it finds the application's QML modules
// in the compiled-in resources (import path "qrc:/").
//
// Least form: the engine and its import path. The shared tooltip and the
// file-icon image provider come with the QML engine's own work.
//
// Threading: main thread. Ownership: the caller of Create() owns it (the
// application object).

#include <memory>

#include <QtQml/QQmlEngine>

namespace Orvo {

class QmlEngine : public QQmlEngine
{
public:
    static std::unique_ptr<QmlEngine> Create();

    QmlEngine();
    ~QmlEngine() override;
};

} // namespace Orvo
