// Copyright Orvo Studio authors.
#pragma once

// The running import of an OBS Studio scene collection, as QML sees it
// through the session's `importer`: a status text, the end of the import
// and its cancellation. Abstract; SceneCollectionImporter is the import.
//
// Guarantees: while an importer is running (from construction until it
// finishes, is cancelled or times out) no usage interaction is recorded
// anywhere in the process.
//
// Threading: main thread only.
// Ownership: made without a parent by the factories; the session hands it
// to deferred destruction when the import ends or another one starts.

#include <optional>

#include <QtCore/QObject>
#include <QtCore/QString>

#include "UserActions.h"
#include "base/memory/scoped_refptr.h"
#include "base/values.h"
#include "oqk/qt/scoped_qptr.h"
#include "streamcore/restore_context.h"

namespace Orvo {

class ImportedAudioTracks;

class Importer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY statusMessageChanged)

public:
    ~Importer() override;

    // Whether the OBS scene-collection folder holds a "*.json" file.
    static bool CanImportOBSSceneCollection();
    // An importer over the newest collection, or null (with an error
    // record on `context`) when there is none or it cannot be read.
    // `audioTracks` (may be null: no tracks are made) must outlive it.
    static oqk::scoped_qptr<Importer> CreateImporterForLastModifiedOBSSceneCollection(
        scoped_refptr<streamcore::RestoreContext> context, ImportedAudioTracks* audioTracks);
    static oqk::scoped_qptr<Importer> CreateImporterOBSSceneCollection(
        scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& collection,
        ImportedAudioTracks* audioTracks);

    QString statusMessage() const { return m_statusMessage; }
    bool wasCanceled() const { return m_wasCanceled; }

    // Starts the import; called once, right after creation.
    virtual void ImportSceneCollection() = 0;
    Q_INVOKABLE virtual void cancelImport() = 0;
    // Stops the import where it is without finishing it: no further step
    // runs and importFinished is not emitted (a newer import replaces it).
    virtual void abandonImport() = 0;

signals:
    void statusMessageChanged();
    void importFinished(bool wasCanceled);

protected:
    Importer();

    // Stores, logs and announces a new status text; the same text again
    // changes nothing.
    void setStatusMessage(const QString& message);
    // Lets usage interactions be recorded again.
    void endInteractionBlock() { m_interactionBlock.reset(); }

    bool m_wasCanceled = false;

private:
    std::optional<ScopedBlockInteractionRecording> m_interactionBlock;
    QString m_statusMessage;
};

} // namespace Orvo
