// Copyright Orvo Studio authors.
#pragma once

// The server through which agent tools drive the application: it exposes the session's operations to a local client.
//
// The per-engine QML singleton only: no server runs and no operation is offered yet.
//
// Threading: main thread only.
// Ownership: each QML engine makes its own with the default constructor and
// deletes it with itself.

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

namespace Orvo {

class AgentToolsServer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    AgentToolsServer();
    ~AgentToolsServer() override;
};

} // namespace Orvo
