// Copyright Orvo Studio authors.
#pragma once

// The application's version information and the start-up block the start-up
// road writes to the log.
//
// The version object and a start-up block of the version and the system's
// facts. The "appStarted" interaction with the same facts is not recorded
// yet.
//
// Threading: any thread.

#include <QtCore/QJsonObject>
#include <QtCore/QString>

namespace Orvo {

// {"major", "minor", "build", "patch", "revision", "full"}.
QJsonObject GetVersionInfoObject();
// "0.10.7.7-<revision>".
QString GetFullVersionString();
// The version object as indented JSON text.
QString GetVersionInfoAsJsonString();
// A banner, the full version, the operating system, the hardware model, the
// CPU and the physical memory, one per line.
QString GetStartupInfoBlock();

} // namespace Orvo
