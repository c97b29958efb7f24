// Copyright Orvo Studio authors.
#pragma once

// The session's plug-in manager: finds the plug-ins on their search path,
// loads them and answers their layer kinds.
//
// It exists with the session and is told to load once the main window is up;
// loading finds nothing yet, because there is no plug-in search path or
// plug-in format.
//
// Threading: main thread only.
// Ownership: made by Create() without a parent; the session holds it.

#include <QtCore/QObject>

#include "oqk/qt/scoped_qptr.h"

namespace Orvo {

class PluginManager : public QObject
{
    Q_OBJECT

public:
    static oqk::scoped_qptr<PluginManager> Create();

    PluginManager();
    ~PluginManager() override;

    // Loads the plug-ins from their search path; at most once.
    void loadPlugins();
    bool pluginsLoaded() const { return m_pluginsLoaded; }

private:
    bool m_pluginsLoaded = false;
};

} // namespace Orvo
