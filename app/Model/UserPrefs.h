// Copyright Orvo Studio authors.
#pragma once

// The user preferences: the canvas, output, event-server and screenshot
// settings and the signed-in account.
//
// The landscape canvas size (1920 by 1080) and frame rate (60), whether the
// encoder view is shown ("userInterface.isEncoderViewVisible"), whether the
// WebSocket remote may listen beyond this machine, the event API password
// and the audio output device (the system default until the user picks one),
// with their change signals, the installation identifier ("uuid"), the
// first-run flag and the account's user information, all in memory; toDict()
// writes those values as the preferences file holds them. Nothing is read
// from or written to a preferences file yet (nor the account record's own
// dictionary or the other settings), so every start is a first start: a new
// identifier and a new password.
//
// Guarantees: each setter emits its change signal only when the value
// changes. Secrets (the password) leave toDict() only in the encrypted
// "secure" member, or not at all.
//
// Threading: main thread only.
// Ownership: made by Create() without a parent; the session holds it. Owns
// its user information (a QObject child).

#include <QtCore/QObject>
#include <QtCore/QSize>
#include <QtCore/QString>

#include "Model/Audio/AudioDeviceDescription.h"
#include "base/values.h"
#include "oqk/qt/scoped_qptr.h"
#include "streamcore/secure_member_keeper.h"

#include <memory>

#include "Model/OutputDescriptionsModel.h"

Q_MOC_INCLUDE("Backend/Integrations/UserInfo.h")

namespace Orvo {

class IntegrationRegistry;
class UserInfo;

class UserPrefs : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Orvo::UserInfo* user READ userInfo CONSTANT)
    Q_PROPERTY(int horizontalSceneWidth READ horizontalSceneWidth NOTIFY horizontalSceneSizeChanged)
    Q_PROPERTY(
        int horizontalSceneHeight READ horizontalSceneHeight NOTIFY horizontalSceneSizeChanged)
    Q_PROPERTY(double horizontalSceneFrameRate READ horizontalSceneFrameRate WRITE
            setHorizontalSceneFrameRate NOTIFY horizontalSceneFrameRateChanged)
    Q_PROPERTY(bool isEncoderViewVisible READ isEncoderViewVisible WRITE setIsEncoderViewVisible
            NOTIFY isEncoderViewVisibleChanged)
    Q_PROPERTY(bool isFirstRun READ isFirstRun CONSTANT)
    Q_PROPERTY(bool allowWebSocketRemote READ allowWebSocketRemote WRITE setAllowWebSocketRemote
            NOTIFY allowWebSocketRemoteChanged)
    Q_PROPERTY(QString webSocketPassword READ webSocketPassword WRITE setWebSocketPassword NOTIFY
            webSocketPasswordChanged)

public:
    static oqk::scoped_qptr<UserPrefs> Create(IntegrationRegistry* registry);

    explicit UserPrefs(IntegrationRegistry* registry);
    ~UserPrefs() override;

    // The version of the dictionary toDict() writes.
    static constexpr int kVersion = 7;

    // A new event API password: eight characters drawn uniformly from the 57
    // letters and digits that cannot be mistaken for one another.
    static QString GenerateWebSocketPassword();

    UserInfo* userInfo() const { return m_userInfo; }
    bool isFirstRun() const { return m_isFirstRun; }
    // The installation identifier: 32 upper-case hexadecimal digits.
    QString uuid() const { return m_uuid; }

    // The whole preference dictionary as the file holds it, its "secure"
    // member encrypted; when encryption fails that member is left out.
    base::Value::Dict toDict() const;

    int horizontalSceneWidth() const { return m_horizontalSceneSize.width(); }
    int horizontalSceneHeight() const { return m_horizontalSceneSize.height(); }
    QSize horizontalSceneSize() const { return m_horizontalSceneSize; }
    void setHorizontalSceneSize(const QSize& size);
    double horizontalSceneFrameRate() const { return m_horizontalSceneFrameRate; }
    void setHorizontalSceneFrameRate(double rate);
    bool isEncoderViewVisible() const { return m_isEncoderViewVisible; }
    void setIsEncoderViewVisible(bool visible);
    bool allowWebSocketRemote() const { return m_allowWebSocketRemote; }
    // How close, in canvas units, a dragged layer must come to a guide to
    // snap to it (preference "smartGuide.snappingThreshold"). Answers the
    // default until the preferences file carries the setting.
    double snappingThreshold() const { return kDefaultSnappingThreshold; }
    // Whether lines that are neither horizontal nor vertical may be snapped
    // to ("smartGuide.isRotatedSnappingEnabled"); off until the preferences
    // file carries the setting.
    bool isRotatedSnappingEnabled() const { return false; }
    static constexpr double kDefaultSnappingThreshold = 8;
    void setAllowWebSocketRemote(bool allow);
    QString webSocketPassword() const { return m_webSocketPassword; }
    // Ignored unless the password is 8 to 128 bytes long in UTF-8.
    void setWebSocketPassword(const QString& password);
    // The device the audio engine plays to; the audio model takes it at
    // start, so a change reaches the engine at the next start.
    AudioDeviceDescription outputAudioDevice() const { return m_outputAudioDevice; }
    void setOutputAudioDevice(const AudioDeviceDescription& device);

    // The outputs, stored under "output.outputDescriptions". Until the
    // preferences file is read they are the six default outputs.
    OutputDescriptionsModel* outputDescriptions() const { return m_outputDescriptions.get(); }
    // Reads the outputs from the dictionary stored under
    // "output.outputDescriptions", or the defaults when there is none; a
    // damaged dictionary is repaired, never refused.
    void restoreOutputDescriptions(const base::Value::Dict* stored);

signals:
    void horizontalSceneSizeChanged();
    void horizontalSceneFrameRateChanged();
    void isEncoderViewVisibleChanged();
    void allowWebSocketRemoteChanged();
    void webSocketPasswordChanged();
    void outputAudioDeviceChanged();
    // An output or track description changed: a save is due.
    void outputDescriptionsChanged();

private:
    IntegrationRegistry* const m_registry;
    UserInfo* const m_userInfo;
    bool m_isFirstRun = true;
    QSize m_horizontalSceneSize { 1920, 1080 };
    double m_horizontalSceneFrameRate = 60.0;
    bool m_isEncoderViewVisible = false;
    bool m_allowWebSocketRemote = false;
    QString m_webSocketPassword;
    AudioDeviceDescription m_outputAudioDevice { media::AudioDeviceDescription(), false };
    QString m_uuid;
    std::unique_ptr<OutputDescriptionsModel> m_outputDescriptions;
    // Writes the "secure" member; the loader will read it through the same
    // keeper, so a stored secret it cannot decrypt is written back as it was.
    mutable streamcore::SecureMemberKeeper m_secureKeeper;
};

} // namespace Orvo
