// Copyright Orvo Studio authors.
#ifndef OQK_QT_QT_LOG_HANDLER_H_
#define OQK_QT_QT_LOG_HANDLER_H_

namespace oqk {

// Routes every Qt message (QML warnings and console.log included) into the
// process log as "<category>: <message>", with the origin file and line Qt
// reports. Qt's levels map to: debug -> verbose level 1, info -> INFO,
// warning -> WARNING, critical -> ERROR, fatal -> FATAL (the process stops
// after the line is written, as Qt's fatal messages do). Every line passes
// sanitize_string() first: no stream key, credential, URL query or user
// information reaches the log through Qt.
// Call once, before the Qt application object exists; any thread may then
// log through Qt.
void InitQtLogHandler();

}  // namespace oqk

#endif  // OQK_QT_QT_LOG_HANDLER_H_
