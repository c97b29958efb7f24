// Copyright Orvo Studio authors.
#pragma once

// One named command: a Qt Quick action with a dotted identifier (`commandID`,
// "orvo." first, compared exactly), the arguments of the trigger in progress
// (`args`, empty outside triggerWithArgs) and a description of the arguments
// it accepts (`params`, kept and shown, never interpreted here). Keys, menus,
// buttons and control surfaces find it in the CommandRegistry by identifier
// and trigger it; like every action it does nothing while disabled.
//
// Threading: main thread only.
// Ownership: created by the QML document that declares it; once appended to
// the CommandRegistry the registry owns it.

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>
#include <QtQuickTemplates2/private/qquickaction_p.h>

namespace Orvo {

class CommandAction : public QQuickAction
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString commandID READ commandID WRITE setCommandID NOTIFY commandIDChanged REQUIRED)
    Q_PROPERTY(QList<QVariant> args READ args NOTIFY argsChanged)
    Q_PROPERTY(QList<QVariant> params READ params WRITE setParams NOTIFY paramsChanged)

public:
    explicit CommandAction(QObject* parent = nullptr);
    ~CommandAction() override;

    QString commandID() const { return m_commandID; }
    void setCommandID(const QString& commandID);

    QList<QVariant> args() const { return m_args; }
    // Native callers only: QML passes arguments through triggerWithArgs.
    void setArgs(const QList<QVariant>& args);

    QList<QVariant> params() const { return m_params; }
    void setParams(const QList<QVariant>& params);

signals:
    void commandIDChanged();
    void argsChanged();
    void paramsChanged();

public:
    // Runs the command with `args` readable for the duration of the trigger;
    // the previous arguments are back afterwards, also when the command was
    // disabled and nothing ran.
    Q_INVOKABLE void triggerWithArgs(const QList<QVariant>& args);

private:
    QString m_commandID;
    QList<QVariant> m_args;
    QList<QVariant> m_params;
};

} // namespace Orvo
