// Copyright Orvo Studio authors.
#pragma once

// The user preferences: the canvas, output, event-server and screenshot
// settings and the signed-in account, kept in "prefs.json" in the
// configuration directory as {"user": {...}}.
//
// The landscape canvas size (1920 by 1080) and frame rate (60), whether the
// encoder view is shown ("userInterface.isEncoderViewVisible"), whether the
// WebSocket remote may listen beyond this machine, the event API password
// and the audio output device (the system default until the user picks one),
// with their change signals, the installation identifier ("uuid"), the
// first-run flag, the version that wrote the file last, the account's user
// information, the output descriptions' dictionary
// ("output.outputDescriptions"), the user's key binding overrides
// ("keyBindings") and the experiment flags ("experiments"). Members of the
// file this class does not read (integrations, the account record) are
// written back as they were read. A file of an earlier format (0 to 6) is
// converted on reading and written in the current one by the next save; a
// format given as anything but a whole number is read as it is, without
// conversion.
//
// Guarantees:
// - Each setter emits its change signal only when the value changes; canvas
//   sizes outside 32 to 8192 pixels and frame rates outside 1 to 240 are
//   refused, from setters and from the file alike.
// - Every change is written 0.6 s after the last of a burst; a change still
//   waiting when the object is destroyed is written then, not lost.
//   prefsSaved() follows a write that reached the file, never a failed one.
// - An unusable file is set aside by the store (kept, never overwritten) and
//   the defaults apply with a new identifier: the identifier is never empty.
// - Secrets (the password) are written only inside the encrypted "secure"
//   member; a stored one that cannot be decrypted this run is written back
//   unchanged, and one found in clear is encrypted by a save made at once.
//
// Threading: main thread only (a sequence with a task runner); the file is
// read during construction and written on the store's own sequence.
// Ownership: made by Create() without a parent; the session holds it. Owns
// its user information (a QObject child), the save timer and the preference
// service. A detached instance (Options) has neither file nor timer.

#include <QtCore/QObject>
#include <QtCore/QStandardPaths>
#include <QtCore/QSize>
#include <QtCore/QString>

#include <memory>

#include "Model/Audio/AudioDeviceDescription.h"
#include "base/files/file_path.h"
#include "base/memory/weak_ptr.h"
#include "base/timer/timer.h"
#include "base/values.h"
#include "oqk/qt/scoped_qptr.h"
#include "streamcore/secure_member_keeper.h"

#include <memory>

#include "Model/KeyBindingModel.h"
#include "Model/OutputDescriptionsModel.h"

Q_MOC_INCLUDE("Backend/Integrations/UserInfo.h")
Q_MOC_INCLUDE("Model/ExperimentalFeatures.h")

class JsonPrefStore;
class PrefService;

namespace Orvo {

class ExperimentalFeatures;
class IntegrationRegistry;
class UserInfo;

class UserPrefs : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Orvo::UserInfo* user READ userInfo CONSTANT)
    Q_PROPERTY(Orvo::ExperimentalFeatures* features READ features CONSTANT)
    Q_PROPERTY(int horizontalSceneWidth READ horizontalSceneWidth NOTIFY horizontalSceneSizeChanged)
    Q_PROPERTY(
        int horizontalSceneHeight READ horizontalSceneHeight NOTIFY horizontalSceneSizeChanged)
    Q_PROPERTY(double horizontalSceneFrameRate READ horizontalSceneFrameRate WRITE
            setHorizontalSceneFrameRate NOTIFY horizontalSceneFrameRateChanged)
    Q_PROPERTY(bool isEncoderViewVisible READ isEncoderViewVisible WRITE setIsEncoderViewVisible
            NOTIFY isEncoderViewVisibleChanged)
    Q_PROPERTY(bool isFirstRun READ isFirstRun CONSTANT)
    Q_PROPERTY(QString screenshotOutputDir READ screenshotOutputDir WRITE setScreenshotOutputDir
            NOTIFY screenshotOutputDirChanged)
    Q_PROPERTY(Orvo::UserPrefs::ScreenshotFormat screenshotFormat READ screenshotFormat WRITE
            setScreenshotFormat NOTIFY screenshotFormatChanged)
    Q_PROPERTY(int screenshotCompression READ screenshotCompression WRITE setScreenshotCompression
            NOTIFY screenshotCompressionChanged)
    Q_PROPERTY(bool allowWebSocketRemote READ allowWebSocketRemote WRITE setAllowWebSocketRemote
            NOTIFY allowWebSocketRemoteChanged)
    Q_PROPERTY(QString webSocketPassword READ webSocketPassword WRITE setWebSocketPassword NOTIFY
            webSocketPasswordChanged)
    Q_PROPERTY(Orvo::KeyBindingModel* keyBindings READ keyBindings CONSTANT)
    Q_PROPERTY(QString lastAppVersion READ lastAppVersion CONSTANT)

public:
    // Keys of the preferences dictionary that other code reads or writes.
    struct Keys
    {
        static constexpr char kName[] = "user";
        static constexpr char kUUID[] = "uuid";
        static constexpr char kVersion[] = "version";
        static constexpr char kAppVersion[] = "appVersion";
        static constexpr char kOutputOutputDescriptions[] = "output.outputDescriptions";
        static constexpr char kWebSocketPassword[] = "secure.webSocketPassword";
        static constexpr char kKeyBindings[] = "keyBindings";
    };
    // A detached instance: no file, no timer; nothing is read or saved.
    struct Options
    {
    };

    // Reads "prefs.json" of the configuration directory.
    static oqk::scoped_qptr<UserPrefs> Create(IntegrationRegistry* registry);

    explicit UserPrefs(IntegrationRegistry* registry);
    // Reads and writes the preferences file at `prefsPath`.
    UserPrefs(IntegrationRegistry* registry, const base::FilePath& prefsPath);
    UserPrefs(IntegrationRegistry* registry, Options options);
    ~UserPrefs() override;

    // The version of the dictionary toDict() writes.
    static constexpr int kVersion = 7;
    // What a first run starts from.
    static base::Value::Dict defaultDict();
    // Bounds of the canvas: a side of 32 to 8192 pixels, 1 to 240 frames a
    // second. Anything else would make renderers and encoders refuse or run
    // out of memory at start.
    static constexpr int kMinSceneSide = 32;
    static constexpr int kMaxSceneSide = 8192;
    static constexpr double kMinFrameRate = 1.0;
    static constexpr double kMaxFrameRate = 240.0;

    // A new event API password: eight characters drawn uniformly from the 57
    // letters and digits that cannot be mistaken for one another.
    static QString GenerateWebSocketPassword();

    UserInfo* userInfo() const { return m_userInfo; }
    // The experiment flags, stored under "experiments".
    ExperimentalFeatures* features() const { return m_features.get(); }

    // Upgrades a preferences dictionary of format `storedVersion` in place,
    // step by step up to the current version; a version below 0 or above 6
    // (a newer program's file included) is left as it is. Changes only
    // `dict`: no model object, file or network is touched.
    void migrate(int storedVersion, base::Value::Dict* dict) const;
    void migrateV0ToV1(base::Value::Dict* dict) const;
    void migrateV1ToV2(base::Value::Dict* dict) const;
    void migrateV2ToV3(base::Value::Dict* dict) const;
    void migrateV3ToV4(base::Value::Dict* dict) const;
    void migrateV4ToV5(base::Value::Dict* dict) const;
    void migrateV5ToV6(base::Value::Dict* dict) const;
    void migrateV6ToV7(base::Value::Dict* dict) const;
    bool isFirstRun() const { return m_isFirstRun; }
    // The version that wrote the preferences file last ("appVersion"), so
    // the previous run's during this run; empty on a first run.
    QString lastAppVersion() const { return m_lastAppVersion; }
    // The installation identifier: 32 upper-case hexadecimal digits.
    QString uuid() const { return m_uuid; }

    // The whole preference dictionary as the file holds it, its "secure"
    // member encrypted; when encryption fails that member is left out.
    base::Value::Dict toDict() const;
    // Applies a preferences dictionary as the file holds it (its "secure"
    // member encrypted or in clear); values out of range are ignored.
    void fromDict(const base::Value::Dict& dict);

    // The output descriptions as stored under "output.outputDescriptions";
    // setting a different one restores the outputs from it and schedules a
    // save.
    base::Value::Dict outputDescriptionsDict() const { return m_outputDescriptions->toDict(); }
    void setOutputDescriptionsDict(base::Value::Dict dict);

    // The key names are the format names the screenshot grabber takes.
    enum class ScreenshotFormat { BMP = 0, JPG = 1, PNG = 2 };
    Q_ENUM(ScreenshotFormat)

    int horizontalSceneWidth() const { return m_horizontalSceneSize.width(); }
    int horizontalSceneHeight() const { return m_horizontalSceneSize.height(); }
    QSize horizontalSceneSize() const { return m_horizontalSceneSize; }
    void setHorizontalSceneSize(const QSize& size);
    double horizontalSceneFrameRate() const { return m_horizontalSceneFrameRate; }
    void setHorizontalSceneFrameRate(double rate);
    bool isEncoderViewVisible() const { return m_isEncoderViewVisible; }
    void setIsEncoderViewVisible(bool visible);
    // Screenshots: the folder ("output.screenshotOutputDir", the Pictures
    // folder by default), the format ("output.screenshotFormat", PNG) and the
    // compression level 0 to 100 ("output.screenshotCompression", 0).
    QString screenshotOutputDir() const { return m_screenshotOutputDir; }
    void setScreenshotOutputDir(const QString& folder);
    ScreenshotFormat screenshotFormat() const { return m_screenshotFormat; }
    void setScreenshotFormat(ScreenshotFormat format);
    int screenshotCompression() const { return m_screenshotCompression; }
    void setScreenshotCompression(int compression);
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
    // The user's overrides of default key bindings, restored before the QML
    // engine starts; every change of them is saved.
    KeyBindingModel* keyBindings() const { return m_keyBindings.get(); }
    // Reads the outputs from the dictionary stored under
    // "output.outputDescriptions", or the defaults when there is none; a
    // damaged dictionary is repaired, never refused.
    void restoreOutputDescriptions(const base::Value::Dict* stored);

signals:
    // The file now holds the preferences of the last save.
    void prefsSaved();
    void horizontalSceneSizeChanged();
    void horizontalSceneFrameRateChanged();
    void isEncoderViewVisibleChanged();
    void screenshotOutputDirChanged();
    void screenshotFormatChanged();
    void screenshotCompressionChanged();
    void allowWebSocketRemoteChanged();
    void webSocketPasswordChanged();
    void outputAudioDeviceChanged();
    // An output or track description changed: a save is due.
    void outputDescriptionsChanged();

private:
    // "prefs.json" of the configuration directory, once the encryption key
    // storage is set up.
    static base::FilePath PrefsPathWithEncryptionReady();
    void resetTimer();
    void onSaveTimerFired();
    void onSaveFinished(bool success);
    void load(const base::FilePath& prefsPath);
    void onOutputDescriptionsChanged();

    IntegrationRegistry* const m_registry;
    // Null in a detached instance.
    std::unique_ptr<base::RetainingOneShotTimer> m_saveTimer;
    scoped_refptr<JsonPrefStore> m_store;
    std::unique_ptr<PrefService> m_prefService;
    // What the file held that this class does not read, written back as it
    // was; its "secure" member is left to the keeper.
    base::Value::Dict m_unread;
    UserInfo* const m_userInfo;
    const std::unique_ptr<ExperimentalFeatures> m_features;
    bool m_isFirstRun = false;
    QString m_lastAppVersion;
    QSize m_horizontalSceneSize { 1920, 1080 };
    double m_horizontalSceneFrameRate = 60.0;
    bool m_isEncoderViewVisible = false;
    QString m_screenshotOutputDir
        = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    ScreenshotFormat m_screenshotFormat = ScreenshotFormat::PNG;
    int m_screenshotCompression = 0;
    bool m_allowWebSocketRemote = false;
    QString m_webSocketPassword;
    AudioDeviceDescription m_outputAudioDevice { media::AudioDeviceDescription(), false };
    QString m_uuid;
    // Made before the file is read; destroyed with this object, so the
    // change callback it is given stays valid for its whole life.
    std::unique_ptr<OutputDescriptionsModel> m_outputDescriptions = std::make_unique<OutputDescriptionsModel>(
        base::BindRepeating([](UserPrefs* prefs) { prefs->onOutputDescriptionsChanged(); }, base::Unretained(this)));
    // Made before the file is read; its changes schedule a save from the end
    // of the construction on.
    const std::unique_ptr<KeyBindingModel> m_keyBindings = std::make_unique<KeyBindingModel>();
    // Writes the "secure" member; the loader will read it through the same
    // keeper, so a stored secret it cannot decrypt is written back as it was.
    mutable streamcore::SecureMemberKeeper m_secureKeeper;
    base::WeakPtrFactory<UserPrefs> m_weakFactory { this };
};

} // namespace Orvo
