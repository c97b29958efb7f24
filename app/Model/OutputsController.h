// Copyright Orvo Studio authors.
#pragma once

// The session's outputs: the list of every output and the group operations
// that start and stop streaming, recording and clipping, with the state the
// root window's go-live, recording and clip checks read.
//
// Guarantees: a second start of a kind that is already started raises a QML
// error ("Unable to start stream, stream already started." / "Unable to start
// recording, recording already started.") and changes nothing; a clip
// duration that is not finite or negative is reported, never passed on.
//
// Built over the stored output descriptions, it owns one output per
// description (in their order), the audio and video encoders controllers
// that the outputs' tracks share, and the stream router every encoder sends
// its packets to. Starting and stopping a group starts and stops its enabled
// outputs (which activate their tracks' encoders and open their muxers;
// the router maps the tracks of starting and running outputs to them) and
// records the milestone actions; there is
// no enhanced-broadcast configuration, no clip runtime (a clip request is
// only kept, see clipRequestsForTesting()), nor adding or removing outputs.
// Tests set the state through the ...ForTesting calls.
//
// Threading: main thread only.
// Ownership: owned by the session; owns its outputs (QObject children); QML
// sees it natively owned.

#include <QtCore/QAbstractListModel>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <QtCore/QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "Backend/Output.h"

Q_MOC_INCLUDE("Model/AudioEncodersController.h")
Q_MOC_INCLUDE("Model/VideoEncodersController.h")

namespace streamcore {
class AVStreamRouter;
}

namespace Orvo {

class AudioEncodersController;
class OutputDescriptionsModel;
class VideoEncodersController;

class OutputsController : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    Q_PROPERTY(bool isStreaming READ isStreaming NOTIFY isStreamingChanged)
    Q_PROPERTY(bool isRecording READ isRecording NOTIFY isRecordingChanged)
    Q_PROPERTY(bool twitchEnhancedBroadcastModeEnabled READ twitchEnhancedBroadcastModeEnabled
                   NOTIFY twitchEnhancedBroadcastModeEnabledChanged)
    Q_PROPERTY(Orvo::Output* twitchEnhancedBroadcastOutput READ twitchEnhancedBroadcastOutput
                   NOTIFY twitchEnhancedBroadcastOutputChanged)
    Q_PROPERTY(Orvo::Output* recordingOutput READ recordingOutput NOTIFY recordingOutputChanged)
    Q_PROPERTY(Orvo::Output* clippingOutput READ clippingOutput NOTIFY clippingOutputChanged)
    Q_PROPERTY(QString twitchEnhancedBroadcastWarning READ twitchEnhancedBroadcastWarning NOTIFY
                   twitchEnhancedBroadcastWarningChanged)
    Q_PROPERTY(QString lastClipError READ lastClipError NOTIFY lastClipErrorChanged)
    Q_PROPERTY(Orvo::AudioEncodersController* audioEncoders READ audioEncoders CONSTANT)
    Q_PROPERTY(Orvo::VideoEncodersController* videoEncoders READ videoEncoders CONSTANT)

public:
    enum Roles {
        OutputRole = Qt::UserRole + 1,
    };

    // Without descriptions: no outputs until tests add them.
    explicit OutputsController(QObject* parent = nullptr);
    // One output per description, in the same order, sharing the encoders
    // controllers and the stream router this controller owns. The
    // descriptions model (the preferences') must outlive it.
    OutputsController(OutputDescriptionsModel* descriptions,
        scoped_refptr<OutputAudioTrackSourceProvider> audioSources,
        scoped_refptr<OutputVideoTrackSourceProvider> videoSources, QObject* parent = nullptr);
    ~OutputsController() override;

    AudioEncodersController* audioEncoders() const { return m_audioEncoders.get(); }
    VideoEncodersController* videoEncoders() const { return m_videoEncoders.get(); }
    Q_INVOKABLE QList<Orvo::Output*> getAllOutputs() const { return m_outputs; }

    bool isStreaming() const { return m_isStreaming; }
    bool isRecording() const { return m_isRecording; }
    bool twitchEnhancedBroadcastModeEnabled() const { return m_twitchEnhancedBroadcastModeEnabled; }
    Output* twitchEnhancedBroadcastOutput() const { return m_twitchEnhancedBroadcastOutput; }
    Output* recordingOutput() const { return m_recordingOutput; }
    Output* clippingOutput() const { return m_clippingOutput; }
    QString twitchEnhancedBroadcastWarning() const { return m_twitchEnhancedBroadcastWarning; }
    QString lastClipError() const { return m_lastClipError; }

    // The stream outputs whose platform may have its outputs enabled.
    Q_INVOKABLE QVariantList getStreamingOutputs() const;
    Q_INVOKABLE QVariantList getRecordingOutputs() const;
    // An enabled, automatically starting stream output with a stream key.
    Q_INVOKABLE bool streamOutputIsSetToGoLiveWithStream(Orvo::Output* output) const;

    Q_INVOKABLE void startStreaming();
    Q_INVOKABLE void stopStreaming();
    Q_INVOKABLE void startRecording();
    Q_INVOKABLE void stopRecording();
    // Stops every output; the session's shutdown calls it once.
    void shutdown();
    // Seconds of replay to cut; 0 asks for the clipper's default.
    Q_INVOKABLE void createClip(double duration);
    // Logs `text` as a warning and keeps it as the last clip error.
    Q_INVOKABLE void reportClipError(const QString& text);

    // QAbstractListModel: one row per output.
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Test seams, for native tests and for QML tests through the test
    // support module; QML in the application cannot reach them.
    // Adds an output from "id", "outputType" and the fields of
    // Output::setForTesting(); the controller owns it.
    Output* createOutputForTesting(const QVariantMap& fields);
    // Sets "isStreaming", "isRecording", "twitchEnhancedBroadcastModeEnabled",
    // "twitchEnhancedBroadcastOutput", "recordingOutput", "clippingOutput"
    // and "nextStartError" (the message the next start raises; null for
    // none). Any other key is reported and ignored.
    void setForTesting(const QVariantMap& fields);
    // Removes every output and returns the state to its start.
    void resetForTesting();
    // The durations of the clips asked for, oldest first.
    QVariantList clipRequestsForTesting() const { return m_clipRequests; }

signals:
    void isStreamingChanged();
    void isRecordingChanged();
    void twitchEnhancedBroadcastModeEnabledChanged();
    void twitchEnhancedBroadcastOutputChanged();
    void recordingOutputChanged();
    void clippingOutputChanged();
    void twitchEnhancedBroadcastWarningChanged();
    void lastClipErrorChanged();
    void failedToUpdateOutputsConfigFromTwitchIVS(QString error, bool fromTwitch);

private:
    QVariantList outputsOfType(Output::OutputType type) const;
    // Maps every track of a starting or running output to the output, under
    // the track's muxer track id.
    void updateMuxerMapping();
    // Starts the enabled, automatically starting outputs of `type`; stops
    // every running one.
    void startOutputsOfType(Output::OutputType type);
    void stopOutputsOfType(Output::OutputType type);
    // Raises `message` to the calling QML code (logged when none called).
    void raiseError(const QString& message);
    // A pending test failure for a start: raises it and answers true.
    bool takeNextStartError();

    // The router outlives the encoders: a stopping encoder's thread still
    // flushes into it until the encoders controllers have ended it.
    std::unique_ptr<streamcore::AVStreamRouter> m_router;
    // Declared before the outputs: their tracks unregister from these.
    std::unique_ptr<AudioEncodersController> m_audioEncoders;
    std::unique_ptr<VideoEncodersController> m_videoEncoders;
    QList<Output*> m_outputs;
    bool m_isStreaming = false;
    bool m_isRecording = false;
    bool m_twitchEnhancedBroadcastModeEnabled = false;
    QPointer<Output> m_twitchEnhancedBroadcastOutput;
    QPointer<Output> m_recordingOutput;
    QPointer<Output> m_clippingOutput;
    QString m_twitchEnhancedBroadcastWarning;
    QString m_lastClipError;
    QVariantList m_clipRequests;
    bool m_hasNextStartError = false;
    QString m_nextStartError;
};

} // namespace Orvo
