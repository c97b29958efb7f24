// Copyright Orvo Studio authors.
#pragma once

// The user's key binding overrides, in the order they were made, stored in
// the preferences under "keyBindings" as {"items": [{"command", "shortcut",
// "enabled", "osGlobal"}, ...]} (no "version": the stored form has none).
//
// contentChanged() follows every insertion and removal and every change of
// an item's stored properties; the preferences save on it. Other changes
// (the OS-global error, `editable`, `when`, moves) do not announce it.
//
// Threading: main thread only.
// Ownership: owns its items (removal deletes them later); owned by the user
// preferences.

#include <QtCore/QObject>
#include <QtCore/QString>

#include "Model/KeyBinding.h"
#include "base/values.h"
#include "oqk/qt/list_model.h"

namespace Orvo {

class KeyBindingModel : public oqk::ListModel<KeyBinding>
{
    Q_OBJECT

public:
    explicit KeyBindingModel(QObject* parent = nullptr);
    ~KeyBindingModel() override;

    // A new override of `overridenKeyBinding` with `shortcut`: it copies the
    // command name, source, weight, editable, enabled and both OS-global
    // flags, follows the overridden binding's `when` (false once that binding
    // is gone), and is appended. Null, with a warning, without a binding.
    Q_INVOKABLE Orvo::KeyBinding* newOverrideKeyBinding(
        Orvo::KeyBinding* overridenKeyBinding, const QString& shortcut);

    base::Value::Dict toDict() const;
    // Appends the stored items after the present ones; an entry that is not
    // a dictionary is skipped with an error in the log.
    void fromDict(const base::Value::Dict& dict);

signals:
    void contentChanged();

private:
    void ConnectItems(const QModelIndex& parent, int first, int last);
};

} // namespace Orvo
