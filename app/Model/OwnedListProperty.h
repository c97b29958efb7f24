// Copyright Orvo Studio authors.
#pragma once

// The QML list property of an owner that keeps an owned list of T: each of
// the six list operations forwards to the owner's member of that role, so
// QML declarations and native code change the list the same way.
//
//   return MakeOwnedListProperty<Plugin, &PluginManager::appendPlugin,
//       &PluginManager::pluginCount, &PluginManager::plugin, ...>(this);

#include <QtQml/QQmlListProperty>

namespace Orvo {

namespace internal {

template <typename Owner, typename T> Owner* ListOwner(QQmlListProperty<T>* list)
{
    return static_cast<Owner*>(list->object);
}

} // namespace internal

template <typename T, typename Owner, void (Owner::*Append)(T*), int (Owner::*Count)() const,
    T* (Owner::*At)(qsizetype), void (Owner::*Clear)(), void (Owner::*Replace)(qsizetype, T*),
    void (Owner::*RemoveLast)()>
QQmlListProperty<T> MakeOwnedListProperty(Owner* owner)
{
    using List = QQmlListProperty<T>;
    constexpr auto self = &internal::ListOwner<Owner, T>;
    return List(
        owner, nullptr, [](List* list, T* item) { (self(list)->*Append)(item); },
        [](List* list) -> qsizetype { return (self(list)->*Count)(); },
        [](List* list, qsizetype index) { return (self(list)->*At)(index); },
        [](List* list) { (self(list)->*Clear)(); },
        [](List* list, qsizetype index, T* item) { (self(list)->*Replace)(index, item); },
        [](List* list) { (self(list)->*RemoveLast)(); });
}

} // namespace Orvo
