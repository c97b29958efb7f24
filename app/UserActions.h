// Copyright Orvo Studio authors.
#pragma once

// How every part of the application reports what the user does to the usage
// metrics. Recording never fails, never blocks and reports nothing back.
//
// Least form: interactions are shaped into their records here, but no usage
// reporter exists yet to take them; until it does they reach only an observer
// installed by tests. Actions, events and the blocking scope guard come with
// the usage reporting.

#include <QtCore/QJsonObject>
#include <QtCore/QStringView>

#include "base/functional/callback.h"

namespace Orvo {

// Records one named interaction with optional details: the record
// {"name", "timestamp", "details" (only when not empty)}.
void RecordInteraction(QStringView name, QJsonObject details = {});

// Runs `observer` with every interaction record; a null callback removes it.
void SetInteractionObserverForTesting(base::RepeatingCallback<void(const QJsonObject&)> observer);

} // namespace Orvo
