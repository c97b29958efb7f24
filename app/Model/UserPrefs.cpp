// Copyright Orvo Studio authors.
#include "Model/UserPrefs.h"

#include <QtCore/QMetaEnum>

#include <limits>
#include <optional>
#include <utility>

#include "Backend/Integrations/UserInfo.h"
#include "LogUtils.h"
#include "Model/ExperimentalFeatures.h"
#include "Model/VersionedBackup.h"
#include "base/files/file_util.h"
#include "base/functional/bind.h"
#include "base/logging.h"
#include "base/rand_util.h"
#include "base/unguessable_token.h"
#include "components/prefs/json_pref_store.h"
#include "components/prefs/pref_registry_simple.h"
#include "components/prefs/pref_service.h"
#include "components/prefs/pref_service_factory.h"
#include "streamcore/encrypted_dictionary.h"
#include "streamcore/platform.h"

namespace Orvo {

namespace {

constexpr char kSecureKey[] = "secure";
constexpr char kPrefsFileName[] = "prefs.json";
// Long enough to fold a slider drag or a restored dictionary into one write,
// short enough that a crash loses little.
constexpr base::TimeDelta kSaveDelay = base::Milliseconds(600);

constexpr char kSceneWidthKey[] = "horizontalSceneWidth";
constexpr char kSceneHeightKey[] = "horizontalSceneHeight";
constexpr char kSceneFrameRateKey[] = "horizontalSceneFrameRate";
// Where files of earlier versions kept the canvas; read, and preferred.
constexpr char kOutputSceneWidthKey[] = "output.horizontalSceneWidth";
constexpr char kOutputSceneHeightKey[] = "output.horizontalSceneHeight";
constexpr char kOutputSceneFrameRateKey[] = "output.horizontalSceneFrameRate";
constexpr char kScreenshotOutputDirKey[] = "output.screenshotOutputDir";
constexpr char kScreenshotFormatKey[] = "output.screenshotFormat";
constexpr char kScreenshotCompressionKey[] = "output.screenshotCompression";
constexpr char kEncoderViewKey[] = "userInterface.isEncoderViewVisible";
constexpr char kAllowWebSocketRemoteKey[] = "allowWebSocketRemote";
constexpr char kExperimentsKey[] = "experiments";

// Valid passwords, however they arrive, are 8 to 128 bytes of UTF-8.
bool IsValidWebSocketPassword(const QString& password)
{
    const qsizetype length = password.toUtf8().size();
    return length >= 8 && length <= 128;
}

bool IsValidSceneSize(const QSize& size)
{
    return size.width() >= UserPrefs::kMinSceneSide && size.width() <= UserPrefs::kMaxSceneSide
        && size.height() >= UserPrefs::kMinSceneSide && size.height() <= UserPrefs::kMaxSceneSide;
}

bool IsValidFrameRate(double rate)
{
    // Also false for not-a-number.
    return rate >= UserPrefs::kMinFrameRate && rate <= UserPrefs::kMaxFrameRate;
}

// The stored format version: an integer, or a double holding one exactly
// (some writers store 7 as 7.0); anything else is no version.
std::optional<int> StoredVersion(const base::Value::Dict& dict)
{
    const base::Value* value = dict.Find(UserPrefs::Keys::kVersion);
    if (!value)
        return std::nullopt;
    if (value->is_int())
        return value->GetInt();
    if (value->is_double()) {
        const double number = value->GetDouble();
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()
            && number == static_cast<int>(number))
            return static_cast<int>(number);
    }
    return std::nullopt;
}

// Whether the "secure" member is stored in clear (not the cipher pair).
bool HasClearSecureMember(const base::Value::Dict& dict)
{
    const base::Value::Dict* secure = dict.FindDict(kSecureKey);
    return secure && !secure->empty() && !secure->Find("cipher_text");
}

} // namespace

// static
QString UserPrefs::GenerateWebSocketPassword()
{
    // Upper case without I and O, lower case without l, digits 2 to 9: 57
    // characters, none of which reads like another.
    static constexpr char kAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ"
                                        "abcdefghijkmnopqrstuvwxyz"
                                        "23456789";
    static_assert(sizeof(kAlphabet) - 1 == 57);
    QString password;
    for (int i = 0; i < 8; ++i)
        password += QLatin1Char(kAlphabet[base::RandInt(0, 56)]);
    return password;
}

// static
oqk::scoped_qptr<UserPrefs> UserPrefs::Create(IntegrationRegistry* registry)
{
    return oqk::make_qptr<UserPrefs>(registry);
}

UserPrefs::UserPrefs(IntegrationRegistry* registry)
    : UserPrefs(registry, PrefsPathWithEncryptionReady())
{
}

void UserPrefs::onOutputDescriptionsChanged()
{
    emit outputDescriptionsChanged();
    resetTimer();
}

void UserPrefs::restoreOutputDescriptions(const base::Value::Dict* stored)
{
    if (stored)
        m_outputDescriptions->fromDict(*stored);
    else
        m_outputDescriptions->fromDict(OutputDescriptionsModel::GetDefaultDict());
}

// static
base::FilePath UserPrefs::PrefsPathWithEncryptionReady()
{
    // The key this installation keeps (Secret Service or key file) must be
    // found before the "secure" member is read.
    streamcore::InitializeEncryption(nullptr, std::nullopt);
    return streamcore::Platform::GetDocumentPath().Append(kPrefsFileName);
}

UserPrefs::UserPrefs(IntegrationRegistry* registry, const base::FilePath& prefsPath)
    : m_registry(registry)
    , m_saveTimer(std::make_unique<base::RetainingOneShotTimer>())
    , m_userInfo(new UserInfo(this))
    , m_features(std::make_unique<ExperimentalFeatures>())
{
    connect(m_features.get(), &ExperimentalFeatures::optionsChanged, this, &UserPrefs::resetTimer);
    load(prefsPath);
    connect(m_keyBindings.get(), &KeyBindingModel::contentChanged, this, &UserPrefs::resetTimer);
}

UserPrefs::UserPrefs(IntegrationRegistry* registry, Options)
    : m_registry(registry)
    , m_userInfo(new UserInfo(this))
    , m_features(std::make_unique<ExperimentalFeatures>())
{
    connect(m_features.get(), &ExperimentalFeatures::optionsChanged, this, &UserPrefs::resetTimer);
    restoreOutputDescriptions(nullptr);
}

UserPrefs::~UserPrefs()
{
    // A change made less than the save delay before shutdown still reaches
    // the file: the store writes what it was handed before it goes away.
    if (m_saveTimer && m_saveTimer->IsRunning()) {
        m_saveTimer->Stop();
        onSaveTimerFired();
    }
    m_weakFactory.InvalidateWeakPtrs();
    m_prefService.reset();
    m_store.reset();
}

// static
base::Value::Dict UserPrefs::defaultDict()
{
    base::Value::Dict dict;
    dict.Set(Keys::kVersion, kVersion);
    // The output descriptions fill this with the default outputs.
    dict.SetByDottedPath(Keys::kOutputOutputDescriptions, base::Value::Dict());
    return dict;
}

void UserPrefs::load(const base::FilePath& prefsPath)
{
    const base::FilePath directory = prefsPath.DirName();
    if (!base::DirectoryExists(directory) && !base::CreateDirectory(directory))
        LOG(ERROR) << "Prefs path doesn't exist: " << directory;

    auto registry = base::MakeRefCounted<PrefRegistrySimple>();
    registry->RegisterDictionaryPref(Keys::kName);
    MaybeBackupFile(prefsPath, "prefs-before-");
    LOG(INFO) << "Loading prefs from " << prefsPath;
    m_store = base::MakeRefCounted<JsonPrefStore>(prefsPath);
    PrefServiceFactory factory;
    factory.set_user_prefs(m_store);
    m_prefService = factory.Create(registry);

    switch (m_prefService->GetInitializationStatus()) {
    case PrefService::INITIALIZATION_STATUS_CREATED_NEW_PREF_STORE:
        LOG(INFO) << "Didn't find an existing pref store, creating a new one.";
        fromDict(defaultDict());
        m_isFirstRun = true;
        break;
    case PrefService::INITIALIZATION_STATUS_SUCCESS: {
        LOG(INFO) << "Found existing pref store";
        base::Value::Dict merged = defaultDict();
        merged.Merge(m_prefService->GetDict(Keys::kName).Clone());
        fromDict(merged);
        break;
    }
    default:
        // The store has set an unusable file aside (or runs read-only): the
        // defaults apply, with an identifier of their own.
        LOG(WARNING) << "Preferences in " << prefsPath << " cannot be used; the defaults apply";
        fromDict(defaultDict());
        break;
    }
    if (m_webSocketPassword.isEmpty()) {
        m_webSocketPassword = GenerateWebSocketPassword();
        resetTimer();
    }
}

void UserPrefs::fromDict(const base::Value::Dict& dict)
{
    base::Value::Dict copy = dict.Clone();
    const bool secureInClear = HasClearSecureMember(copy);
    const base::expected<bool, std::string> decrypted = m_secureKeeper.Decrypt(&copy, kSecureKey);
    if (!decrypted.has_value())
        LOG(WARNING) << decrypted.error();
    // A secret found in clear is encrypted by a save made now, not whenever
    // the user next changes something.
    if (secureInClear)
        resetTimer();

    const std::string* uuid = dict.FindString(Keys::kUUID);
    if (uuid && !uuid->empty()) {
        m_uuid = QString::fromStdString(*uuid);
    } else {
        m_uuid = QString::fromStdString(base::UnguessableToken::Create().ToString());
        resetTimer();
    }

    // A version that is no whole number is no version: converting the file
    // as if it were of version 0 would rewrite outputs that are current.
    const std::optional<int> version = StoredVersion(copy);
    if (!version)
        LOG(WARNING) << "Preferences carry no usable format version; read as they are";
    else if (*version != kVersion)
        migrate(*version, &copy);

    if (base::Value::Dict* experiments = copy.FindDict(kExperimentsKey))
        m_features->fromDict(*experiments);

    // The canvas: the keys under "output" were written by earlier versions
    // and win when both are present.
    QSize size = m_horizontalSceneSize;
    const auto findInt = [&copy](const char* key, const char* olderKey) {
        std::optional<int> value = copy.FindIntByDottedPath(olderKey);
        return value ? value : copy.FindIntByDottedPath(key);
    };
    const auto findDouble = [&copy](const char* key, const char* olderKey) {
        std::optional<double> value = copy.FindDoubleByDottedPath(olderKey);
        return value ? value : copy.FindDoubleByDottedPath(key);
    };
    if (const std::optional<int> width = findInt(kSceneWidthKey, kOutputSceneWidthKey))
        size.setWidth(*width);
    if (const std::optional<int> height = findInt(kSceneHeightKey, kOutputSceneHeightKey))
        size.setHeight(*height);
    if (IsValidSceneSize(size))
        setHorizontalSceneSize(size);
    else
        LOG(WARNING) << "Ignoring stored canvas size " << size.width() << "x" << size.height();
    if (const std::optional<double> rate
        = findDouble(kSceneFrameRateKey, kOutputSceneFrameRateKey)) {
        if (IsValidFrameRate(*rate))
            setHorizontalSceneFrameRate(*rate);
        else
            LOG(WARNING) << "Ignoring stored canvas frame rate " << *rate;
    }
    if (const std::optional<bool> visible = copy.FindBoolByDottedPath(kEncoderViewKey))
        setIsEncoderViewVisible(*visible);
    if (const std::string* folder = copy.FindStringByDottedPath(kScreenshotOutputDirKey))
        setScreenshotOutputDir(QString::fromStdString(*folder));
    if (const std::string* format = copy.FindStringByDottedPath(kScreenshotFormatKey)) {
        bool known = false;
        const int value = QMetaEnum::fromType<ScreenshotFormat>().keyToValue(format->c_str(), &known);
        if (known)
            setScreenshotFormat(static_cast<ScreenshotFormat>(value));
        else
            LOG(WARNING) << "Ignoring stored screenshot format " << *format;
    }
    if (const std::optional<int> compression = copy.FindIntByDottedPath(kScreenshotCompressionKey))
        setScreenshotCompression(*compression);
    if (const std::optional<bool> allow = copy.FindBool(kAllowWebSocketRemoteKey))
        setAllowWebSocketRemote(*allow);

    if (const std::string* password = copy.FindStringByDottedPath(Keys::kWebSocketPassword)) {
        const QString stored = QString::fromStdString(*password);
        if (IsValidWebSocketPassword(stored)) {
            m_webSocketPassword = stored;
        } else {
            LOG(WARNING) << "Replacing invalid persisted WebSocket password";
            m_webSocketPassword = GenerateWebSocketPassword();
            resetTimer();
        }
    }

    // A missing or empty dictionary gives the default outputs.
    const base::Value::Dict* descriptions = copy.FindDictByDottedPath(Keys::kOutputOutputDescriptions);
    restoreOutputDescriptions(descriptions && !descriptions->empty() ? descriptions : nullptr);

    if (const std::string* appVersion = copy.FindString(Keys::kAppVersion))
        m_lastAppVersion = QString::fromStdString(*appVersion);

    m_keyBindings->DeleteAll();
    if (const base::Value::Dict* keyBindings = copy.FindDict(Keys::kKeyBindings))
        m_keyBindings->fromDict(*keyBindings);

    // Everything else is written back as it was read; what this class owns
    // is written from its own values.
    m_unread = copy.Clone();
    m_unread.Remove(kSecureKey);
    m_unread.Remove(Keys::kKeyBindings);
    for (const char* key : { kSceneWidthKey, kSceneHeightKey, kSceneFrameRateKey,
             kOutputSceneWidthKey, kOutputSceneHeightKey, kOutputSceneFrameRateKey,
             kScreenshotOutputDirKey, kScreenshotFormatKey, kScreenshotCompressionKey })
        m_unread.RemoveByDottedPath(key);
}

void UserPrefs::setOutputDescriptionsDict(base::Value::Dict dict)
{
    if (m_outputDescriptions->toDict() == dict)
        return;
    restoreOutputDescriptions(&dict);
    resetTimer();
}

void UserPrefs::resetTimer()
{
    if (!m_saveTimer)
        return;
    m_saveTimer->Start(FROM_HERE, kSaveDelay,
        base::BindRepeating(&UserPrefs::onSaveTimerFired, base::Unretained(this)));
}

void UserPrefs::onSaveTimerFired()
{
    CHECK(m_prefService); // Only a file-backed instance has a timer.
    m_prefService->SetDict(Keys::kName, toDict());
    m_store->CommitPendingWriteReportingResult(
        base::BindOnce(&UserPrefs::onSaveFinished, m_weakFactory.GetWeakPtr()));
}

void UserPrefs::onSaveFinished(bool success)
{
    if (!success) {
        LOG(ERROR) << "Preferences could not be written to " << m_store->path();
        return;
    }
    emit prefsSaved();
}

base::Value::Dict UserPrefs::toDict() const
{
    base::Value::Dict dict = m_unread.Clone();
    dict.Set("uuid", m_uuid.toStdString());
    dict.Set(Keys::kAppVersion, GetFullVersionString().toStdString());
    dict.Set(Keys::kVersion, kVersion);
    dict.SetByDottedPath(Keys::kOutputOutputDescriptions, m_outputDescriptions->toDict());
    dict.Set(Keys::kKeyBindings, m_keyBindings->toDict());
    dict.Set(kSceneWidthKey, m_horizontalSceneSize.width());
    dict.Set(kSceneHeightKey, m_horizontalSceneSize.height());
    dict.Set(kSceneFrameRateKey, m_horizontalSceneFrameRate);
    dict.SetByDottedPath(kEncoderViewKey, m_isEncoderViewVisible);
    dict.SetByDottedPath(kScreenshotOutputDirKey, m_screenshotOutputDir.toStdString());
    dict.SetByDottedPath(kScreenshotFormatKey,
        QMetaEnum::fromType<ScreenshotFormat>().valueToKey(static_cast<int>(m_screenshotFormat)));
    dict.SetByDottedPath(kScreenshotCompressionKey, m_screenshotCompression);
    dict.Set(kAllowWebSocketRemoteKey, m_allowWebSocketRemote);
    dict.Set(kExperimentsKey, m_features->toDict());
    if (!m_webSocketPassword.isEmpty())
        dict.SetByDottedPath(Keys::kWebSocketPassword, m_webSocketPassword.toStdString());
    // On failure the keeper has removed the member: the rest is still
    // written, the secrets are not, and never in clear.
    const base::expected<bool, std::string> encrypted = m_secureKeeper.Encrypt(&dict, kSecureKey);
    if (!encrypted.has_value())
        LOG(WARNING) << encrypted.error();
    return dict;
}

void UserPrefs::setHorizontalSceneSize(const QSize& size)
{
    if (m_horizontalSceneSize == size)
        return;
    if (!IsValidSceneSize(size)) {
        LOG(WARNING) << "Ignoring canvas size " << size.width() << "x" << size.height();
        return;
    }
    m_horizontalSceneSize = size;
    resetTimer();
    emit horizontalSceneSizeChanged();
}

void UserPrefs::setHorizontalSceneFrameRate(double rate)
{
    if (m_horizontalSceneFrameRate == rate)
        return;
    if (!IsValidFrameRate(rate)) {
        LOG(WARNING) << "Ignoring canvas frame rate " << rate;
        return;
    }
    m_horizontalSceneFrameRate = rate;
    resetTimer();
    emit horizontalSceneFrameRateChanged();
}

void UserPrefs::setScreenshotOutputDir(const QString& folder)
{
    if (m_screenshotOutputDir == folder)
        return;
    m_screenshotOutputDir = folder;
    resetTimer();
    emit screenshotOutputDirChanged();
}

void UserPrefs::setScreenshotFormat(ScreenshotFormat format)
{
    if (m_screenshotFormat == format)
        return;
    m_screenshotFormat = format;
    resetTimer();
    emit screenshotFormatChanged();
}

void UserPrefs::setScreenshotCompression(int compression)
{
    if (m_screenshotCompression == compression)
        return;
    m_screenshotCompression = compression;
    resetTimer();
    emit screenshotCompressionChanged();
}

void UserPrefs::setIsEncoderViewVisible(bool visible)
{
    if (m_isEncoderViewVisible == visible)
        return;
    m_isEncoderViewVisible = visible;
    resetTimer();
    emit isEncoderViewVisibleChanged();
}

void UserPrefs::setAllowWebSocketRemote(bool allow)
{
    if (m_allowWebSocketRemote == allow)
        return;
    m_allowWebSocketRemote = allow;
    resetTimer();
    emit allowWebSocketRemoteChanged();
}

void UserPrefs::setWebSocketPassword(const QString& password)
{
    if (!IsValidWebSocketPassword(password) || m_webSocketPassword == password)
        return;
    m_webSocketPassword = password;
    resetTimer();
    emit webSocketPasswordChanged();
}

void UserPrefs::setOutputAudioDevice(const AudioDeviceDescription& device)
{
    if (m_outputAudioDevice == device)
        return;
    m_outputAudioDevice = device;
    resetTimer();
    emit outputAudioDeviceChanged();
}

} // namespace Orvo
