// Copyright Orvo Studio authors.
#include "Model/KeyBindingModel.h"

#include <QtCore/QPointer>

#include "base/logging.h"

namespace Orvo {

namespace {
constexpr char kItems[] = "items";
} // namespace

KeyBindingModel::KeyBindingModel(QObject* parent)
    : oqk::ListModel<KeyBinding>(parent)
{
    connect(this, &QAbstractItemModel::rowsInserted, this, &KeyBindingModel::ConnectItems);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &KeyBindingModel::contentChanged);
}

KeyBindingModel::~KeyBindingModel() = default;

void KeyBindingModel::ConnectItems(const QModelIndex&, int first, int last)
{
    for (int row = first; row <= last; ++row) {
        KeyBinding* item = const_cast<KeyBinding*>(GetItemAt(row));
        if (!item)
            continue;
        const auto type = static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::UniqueConnection);
        connect(item, &KeyBinding::commandNameChanged, this, &KeyBindingModel::contentChanged, type);
        connect(item, &KeyBinding::shortcutChanged, this, &KeyBindingModel::contentChanged, type);
        connect(item, &KeyBinding::enabledChanged, this, &KeyBindingModel::contentChanged, type);
        connect(item, &KeyBinding::osGlobalChanged, this, &KeyBindingModel::contentChanged, type);
    }
    emit contentChanged();
}

KeyBinding* KeyBindingModel::newOverrideKeyBinding(KeyBinding* overridenKeyBinding, const QString& shortcut)
{
    if (!overridenKeyBinding) {
        qWarning("No 'overridenKeyBinding' value passed.");
        return nullptr;
    }
    oqk::scoped_qptr<KeyBinding> binding = oqk::wrap_qptr(new KeyBinding());
    binding->setShortcut(shortcut);
    binding->setCommandName(overridenKeyBinding->commandName());
    binding->setSource(overridenKeyBinding->source());
    binding->setWeight(overridenKeyBinding->weight());
    binding->setEditable(overridenKeyBinding->editable());
    binding->setEnabled(overridenKeyBinding->enabled());
    binding->setDefaultOsGlobal(overridenKeyBinding->defaultOsGlobal());
    binding->setOsGlobal(overridenKeyBinding->osGlobal());
    // Guarded: the default may go with its component while the override
    // stays in the preferences.
    QPointer<KeyBinding> overridden(overridenKeyBinding);
    binding->bindableWhen().setBinding([overridden] { return overridden ? overridden->when() : false; });
    KeyBinding* raw = binding.get();
    // A binding does not notice that the object it reads is gone; what it
    // would read then is false. (A default registered later binds it anew.)
    connect(overridenKeyBinding, &QObject::destroyed, raw, [raw] { raw->setWhen(false); });
    return Append(std::move(binding));
}

base::Value::Dict KeyBindingModel::toDict() const
{
    base::Value::List items;
    for (int row = 0; row < count(); ++row)
        items.Append(GetItemAt(row)->toDict());
    base::Value::Dict dict;
    dict.Set(kItems, std::move(items));
    return dict;
}

void KeyBindingModel::fromDict(const base::Value::Dict& dict)
{
    const base::Value::List* items = dict.FindList(kItems);
    if (!items)
        return;
    for (const base::Value& entry : *items) {
        if (!entry.is_dict()) {
            LOG(ERROR) << "Invalid dict in SerializableModel list!";
            continue;
        }
        oqk::scoped_qptr<KeyBinding> binding = oqk::wrap_qptr(new KeyBinding());
        binding->fromDict(entry.GetDict());
        Append(std::move(binding));
    }
}

} // namespace Orvo
