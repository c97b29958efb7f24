// Copyright Orvo Studio authors.
#pragma once

// Exports the open document to a session file and imports one in its place;
// the backup list saves and restores backups through it. The session
// implements it.
//
// Threading: main thread only.
// Ownership: an interface; callers do not own the handler.

#include <QtCore/QUrl>

namespace Orvo {

class ImportExportHandler
{
public:
    // Whether the file was written.
    virtual bool exportToFile(const QUrl& fileUrl) = 0;
    virtual void importFromFile(const QUrl& fileUrl) = 0;

protected:
    virtual ~ImportExportHandler() = default;
};

} // namespace Orvo
