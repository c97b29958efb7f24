// Copyright Orvo Studio authors.
#pragma once

// The QML value type `error` of module Orvo: what QML sees of the error
// record of both layers (streamcore::Error), wherever a property, argument
// or signal carries one. QML holds it by value; every read from its native
// owner is a fresh copy, and QML cannot write any of its properties.
//
// The wrapper is the record's extension: the engine runs this gadget's
// property reads on the storage of the record itself, so the record must be
// the wrapper's one and only member (checked below).
//
// Building one from QML: the value is made from a message string. This Qt
// has no `new` for value types; QML documents call
// `Orvo.ValueTypeFactory.error(message)` instead. create() lets the engine
// make the value when a string expression is bound or assigned to an
// `error` property. This Qt refuses a bare string literal there when the
// document compiles, and never converts a string passed for an `error`
// argument of a native method: both go through the factory.
//
// Threading: none of its own; values are made and read on the engine's
// thread.

#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtQml/QJSValue>
#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "QmlErrorCategoryEnums.h"
#include "streamcore/error.h"

namespace Orvo {

class ErrorForeignValueType
{
    Q_GADGET
    QML_FOREIGN(streamcore::Error)
    QML_EXTENDED(Orvo::ErrorForeignValueType)
    QML_VALUE_TYPE(error)
    Q_CLASSINFO("QML.CreationMethod", "construct")
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(QmlErrorCategoryEnums::ErrorCategory category READ category CONSTANT)
    Q_PROPERTY(bool isError READ isError CONSTANT)

public:
    // A non-empty message becomes the name of an unspecified error of
    // severity kError. An empty one gives an unspecified record of severity
    // kNone: "no error", which reports isError false.
    Q_INVOKABLE explicit ErrorForeignValueType(const QString& message);
    explicit ErrorForeignValueType(streamcore::Error error);

    // The engine's hook for making an `error` from a QML value: a string is
    // the message above; anything else gives an invalid variant, which the
    // engine reports as a failed conversion.
    static QVariant create(const QJSValue& value);

    QString name() const;
    // Empty when the record has none.
    QString description() const;
    // The record's category number, unchanged, also for numbers without a
    // QML name.
    QmlErrorCategoryEnums::ErrorCategory category() const;
    // Severity kError, kCritical or kFatal.
    bool isError() const;

    const streamcore::Error& error() const { return m_error; }

private:
    streamcore::Error m_error;
};

static_assert(sizeof(ErrorForeignValueType) == sizeof(streamcore::Error),
    "the engine reads the record's storage through this wrapper");

} // namespace Orvo
