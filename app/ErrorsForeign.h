// Copyright Orvo Studio authors.
#pragma once

// Registers the list of error records as an anonymous sequence of `error`
// values in module Orvo: QML reads such a list (the error log's errors, a
// restore pass's errors) as an array with a length and indexed `error`
// elements. It has no QML name; QML meets it only as a property, argument
// or result.
//
#include <QtCore/QObject>
#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "ErrorForeignValueType.h"
#include "streamcore/error.h"

namespace Orvo {

class ErrorsForeign
{
    Q_GADGET
    QML_FOREIGN(streamcore::Errors)
    QML_ANONYMOUS
    QML_SEQUENTIAL_CONTAINER(streamcore::Error)
};

} // namespace Orvo
