// Copyright Orvo Studio authors.
#pragma once

// Reads the schema a widget sends its layer: the properties and signals of
// the state object shared with the widget, the QML source of that object,
// and the controls of the layer's property editor. Entries that do not fit
// are skipped with a warning naming what is wrong; the rest still count.
//
// Property and signal names end up in generated QML source, so each is
// matched as a whole against "^[A-Za-z_]\w*$" (ASCII) and checked against
// the reserved words of QML and JavaScript before it is used: a name cannot
// carry code, line breaks or declarations into the source.
//
// Threading: GUI thread (the values belong to a QJSEngine).

#include <memory>
#include <optional>

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <QtQml/QJSValue>

#include "WidgetProperty.h"

class QObject;
class QQmlEngine;

namespace Orvo::WidgetSchema {

// Why `name` cannot name a property or signal of the state object, or
// nothing when it can.
std::optional<QString> invalidNameReason(const QString& name);

// The schema's "properties": name, type name and default of each entry.
QList<WidgetProperty> propertiesFromSchema(const QJSValue& schema);

// The names of the schema's "signals".
QStringList signalsFromSchema(const QJSValue& schema);

// The schema's "controls", each a value of the WidgetControl family.
QVariantList controlsFromSchema(const QJSValue& schema);

// The QML source of the shared state object: a QtObject with one property
// per entry of `properties` and one signal without parameters per entry of
// `signalNames`. A name that fails invalidNameReason() is left out with a
// warning.
QString stateObjectSource(const QList<WidgetProperty>& properties, const QStringList& signalNames);

// Makes the shared state object from stateObjectSource() on `engine`, with
// every property at its default; null (after a warning) when QML refuses
// the source. The caller owns the object.
std::unique_ptr<QObject> createStateObject(QQmlEngine* engine, const QList<WidgetProperty>& properties,
                                           const QStringList& signalNames);

} // namespace Orvo::WidgetSchema
