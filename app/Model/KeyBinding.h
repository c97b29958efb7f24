// Copyright Orvo Studio authors.
#pragma once

// A key binding: a chord text (`shortcut`) tied to a command of the command
// registry by its identifier (`commandName`). Default bindings are declared
// by the user interface beside the views they belong to and never stored;
// user overrides live in the KeyBindingModel of the user preferences and
// persist "command", "shortcut", "enabled" and "osGlobal".
//
// `command` follows the registry: it is looked up again whenever
// `commandName` changes and whenever the registry's command list changes, so
// a command registered after the binding is found, and a removed one is
// dropped. It is held weakly: a command the registry deleted reads as null
// even before the registry's own change reaches the binding.
//
// Threading: main thread only.
// Ownership: a default is owned by the QML document that declares it; an
// override by its KeyBindingModel. Borrows its command from the registry.

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QProperty>
#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>

#include "SceneEditor/Keybindings/CommandAction.h"
#include "base/values.h"

namespace Orvo {

class KeyBinding : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString commandName READ commandName WRITE setCommandName NOTIFY commandNameChanged)
    Q_PROPERTY(QString shortcut READ shortcut WRITE setShortcut NOTIFY shortcutChanged)
    Q_PROPERTY(Orvo::CommandAction* command READ command NOTIFY commandChanged)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(bool editable READ editable WRITE setEditable NOTIFY editableChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool defaultOsGlobal READ defaultOsGlobal WRITE setDefaultOsGlobal NOTIFY
            defaultOsGlobalChanged)
    Q_PROPERTY(bool osGlobal READ osGlobal WRITE setOsGlobal NOTIFY osGlobalChanged)
    Q_PROPERTY(QString globalShortcutError READ globalShortcutError WRITE setGlobalShortcutError
            NOTIFY globalShortcutErrorChanged)
    // Bindable so that QML and the overrides can bind them; their signals
    // only let QML bindings that read them follow.
    Q_PROPERTY(QString source READ source WRITE setSource BINDABLE bindableSource NOTIFY sourceChanged)
    Q_PROPERTY(int weight READ weight WRITE setWeight BINDABLE bindableWeight NOTIFY weightChanged)
    Q_PROPERTY(bool when READ when WRITE setWhen BINDABLE bindableWhen NOTIFY whenChanged)

public:
    struct Keys
    {
        static constexpr char kCommand[] = "command";
        static constexpr char kShortcut[] = "shortcut";
        static constexpr char kEnabled[] = "enabled";
        static constexpr char kOsGlobal[] = "osGlobal";
    };

    explicit KeyBinding(QObject* parent = nullptr);
    ~KeyBinding() override;

    QString commandName() const { return m_commandName; }
    void setCommandName(const QString& commandName);
    QString shortcut() const { return m_shortcut; }
    void setShortcut(const QString& shortcut);
    CommandAction* command() const { return m_command.data(); }
    QString text() const { return m_text; }
    bool editable() const { return m_editable; }
    void setEditable(bool editable);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool defaultOsGlobal() const { return m_defaultOsGlobal; }
    void setDefaultOsGlobal(bool defaultOsGlobal);
    bool osGlobal() const { return m_osGlobal; }
    void setOsGlobal(bool osGlobal);
    QString globalShortcutError() const { return m_globalShortcutError; }
    void setGlobalShortcutError(const QString& error);

    QString source() const { return m_source.value(); }
    void setSource(const QString& source) { m_source.setValue(source); }
    QBindable<QString> bindableSource() { return &m_source; }
    int weight() const { return m_weight.value(); }
    void setWeight(int weight) { m_weight.setValue(weight); }
    QBindable<int> bindableWeight() { return &m_weight; }
    bool when() const { return m_when.value(); }
    void setWhen(bool when) { m_when.setValue(when); }
    QBindable<bool> bindableWhen() { return &m_when; }

    // The registered command named `commandName`, or null.
    CommandAction* getAssociatedCommand() const;

    // The stored form: "command", "shortcut", "enabled" and "osGlobal"; a
    // missing or mistyped key leaves that property as it is.
    base::Value::Dict toDict() const;
    void fromDict(const base::Value::Dict& dict);

signals:
    void commandNameChanged();
    void shortcutChanged();
    void commandChanged();
    void textChanged();
    void editableChanged();
    void enabledChanged();
    void defaultOsGlobalChanged();
    void osGlobalChanged();
    void globalShortcutErrorChanged();
    void sourceChanged();
    void weightChanged();
    void whenChanged();
    // The binding is about to be deleted; registries holding it let go.
    // (QObject::destroyed is not visible to QML.)
    void aboutToBeDestroyed();

public slots:
    void updateCommandAction();
    void updateText();

private:
    QString m_commandName;
    QString m_shortcut;
    // Weak: the registry deletes its commands (later) when they leave it.
    QPointer<CommandAction> m_command;
    QString m_text;
    bool m_editable = true;
    bool m_enabled = true;
    bool m_defaultOsGlobal = false;
    bool m_osGlobal = false;
    QString m_globalShortcutError;
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(
        KeyBinding, QString, m_source, QStringLiteral("User"), &KeyBinding::sourceChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(KeyBinding, int, m_weight, 0, &KeyBinding::weightChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(KeyBinding, bool, m_when, true, &KeyBinding::whenChanged)
};

} // namespace Orvo
