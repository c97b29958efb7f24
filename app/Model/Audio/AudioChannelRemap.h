// Copyright Orvo Studio authors.
#pragma once

// Which captured channel feeds each of a track's output channels, and
// whether the track plays its first channel on both sides (force mono).
//
// A plain value; main thread only.

#include <map>
#include <string>

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

#include "base/values.h"

namespace Orvo {

class AudioChannelRemap
{
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(bool forceMono READ forceMono WRITE setForceMono)

public:
    void connectOutputTo(int outputIndex, int inputIndex);
    Q_INVOKABLE bool isOutputConnectedTo(int outputIndex, int inputIndex) const;
    Q_INVOKABLE int getConnectionForOutput(int outputIndex) const;
    bool forceMono() const { return m_forceMono; }
    // Keeps only output 0's mapping when it is switched.
    void setForceMono(bool forceMono);
    const std::map<int, int>& connections() const { return m_connections; }

    base::Value::Dict ToDict() const;
    static AudioChannelRemap FromDict(const base::Value::Dict& dict);
    std::string DebugString() const;

    friend bool operator==(const AudioChannelRemap&, const AudioChannelRemap&) = default;

private:
    std::map<int, int> m_connections;
    bool m_forceMono = false;
};

} // namespace Orvo
