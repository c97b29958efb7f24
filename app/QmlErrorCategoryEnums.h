// Copyright Orvo Studio authors.
#pragma once

// The QML enumeration namespace `ErrorCategory` of module Orvo: the names
// through which QML speaks of the categories of error records. Each name
// carries the number of the native category of the same name, so the
// `category` of an `error` value compares equal to its name, and a name
// passed to a native category parameter arrives as that category.
//
// "Already in use" (native 2) has no QML name: QML never raises it, and an
// error of that category read from the native side equals none of the names.
// If the native category table changes, change this one too (the test
// compares every number).
//
// Threading: none; constants only.

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

namespace QmlErrorCategoryEnums {

Q_NAMESPACE
QML_NAMED_ELEMENT(ErrorCategory)

// QML reaches each value both on the namespace
// (`Orvo.ErrorCategory.Unspecified`) and through the enumeration's name
// (`Orvo.ErrorCategory.ErrorCategory.Unspecified`). This Qt offers the second
// form only for scoped enumerations, and registers their values unscoped as
// well, so the enumeration is scoped here.
enum class ErrorCategory {
    MissingResource = 0,
    InsufficientPermissions = 1,
    InvalidConfiguration = 3,
    IncompatibleVersion = 4,
    CrashRecovery = 5,
    Unspecified = 6,
};
Q_ENUM_NS(ErrorCategory)

} // namespace QmlErrorCategoryEnums
