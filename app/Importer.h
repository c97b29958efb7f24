// Copyright Orvo Studio authors.
#pragma once

// The running import of an OBS Studio scene collection, as QML sees it
// through the session's `importer`: a status text, the end of the import and
// its cancellation.
//
// Guarantees: importFinished is emitted once; cancelImport() after the end
// does nothing.
//
// The status and the finish/cancel protocol; it imports nothing yet.
//
// Threading: main thread only.
// Ownership: made without a parent by the session's import; the session
// hands it to deferred destruction when the import ends or the session shuts
// down.

#include <QtCore/QObject>
#include <QtCore/QString>

namespace Orvo {

class Importer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)

public:
    Importer();
    ~Importer() override;

    QString status() const { return m_status; }
    bool isFinished() const { return m_finished; }

    Q_INVOKABLE void cancelImport();

signals:
    void statusChanged();
    void importFinished(bool wasCanceled);

private:
    void finish(bool wasCanceled);

    QString m_status;
    bool m_finished = false;
};

} // namespace Orvo
