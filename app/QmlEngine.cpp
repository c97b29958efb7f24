// Copyright Orvo Studio authors.
#include "QmlEngine.h"

namespace Orvo {

// static
std::unique_ptr<QmlEngine> QmlEngine::Create() { return std::make_unique<QmlEngine>(); }

QmlEngine::QmlEngine()
    : QQmlEngine(nullptr)
{
    // Modules are in the resources under their dotted path: Orvo.Shell is
    // qrc:/Orvo/Shell.
    addImportPath(QStringLiteral("qrc:/"));
}

QmlEngine::~QmlEngine() = default;

} // namespace Orvo
