// Copyright Orvo Studio authors.
#include "Model/UserPrefs.h"

#include "Backend/Integrations/UserInfo.h"
#include "LogUtils.h"
#include "base/functional/bind.h"
#include "base/logging.h"
#include "base/rand_util.h"
#include "base/unguessable_token.h"

namespace Orvo {

namespace {

constexpr char kSecureKey[] = "secure";

// Valid passwords, however they arrive, are 8 to 128 bytes of UTF-8.
bool IsValidWebSocketPassword(const QString& password)
{
    const qsizetype length = password.toUtf8().size();
    return length >= 8 && length <= 128;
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
    : m_registry(registry)
    , m_userInfo(new UserInfo(this))
    , m_webSocketPassword(GenerateWebSocketPassword())
    , m_uuid(QString::fromStdString(base::UnguessableToken::Create().ToString()))
{
    // The model outlives no one: it is destroyed with this object, so the
    // pointer it is given stays valid for its whole life.
    m_outputDescriptions = std::make_unique<OutputDescriptionsModel>(base::BindRepeating(
        [](UserPrefs* prefs) { emit prefs->outputDescriptionsChanged(); }, base::Unretained(this)));
    restoreOutputDescriptions(nullptr);
}

void UserPrefs::restoreOutputDescriptions(const base::Value::Dict* stored)
{
    if (stored)
        m_outputDescriptions->fromDict(*stored);
    else
        m_outputDescriptions->fromDict(OutputDescriptionsModel::GetDefaultDict());
}

UserPrefs::~UserPrefs() = default;

base::Value::Dict UserPrefs::toDict() const
{
    base::Value::Dict dict;
    dict.Set("uuid", m_uuid.toStdString());
    dict.Set("appVersion", GetFullVersionString().toStdString());
    dict.Set("version", kVersion);
    dict.Set("horizontalSceneWidth", m_horizontalSceneSize.width());
    dict.Set("horizontalSceneHeight", m_horizontalSceneSize.height());
    dict.Set("horizontalSceneFrameRate", m_horizontalSceneFrameRate);
    dict.SetByDottedPath("userInterface.isEncoderViewVisible", m_isEncoderViewVisible);
    dict.Set("allowWebSocketRemote", m_allowWebSocketRemote);
    dict.SetByDottedPath("output.outputDescriptions", m_outputDescriptions->toDict());
    if (!m_webSocketPassword.isEmpty())
        dict.SetByDottedPath("secure.webSocketPassword", m_webSocketPassword.toStdString());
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
    m_horizontalSceneSize = size;
    emit horizontalSceneSizeChanged();
}

void UserPrefs::setHorizontalSceneFrameRate(double rate)
{
    if (m_horizontalSceneFrameRate == rate)
        return;
    m_horizontalSceneFrameRate = rate;
    emit horizontalSceneFrameRateChanged();
}

void UserPrefs::setIsEncoderViewVisible(bool visible)
{
    if (m_isEncoderViewVisible == visible)
        return;
    m_isEncoderViewVisible = visible;
    emit isEncoderViewVisibleChanged();
}

void UserPrefs::setAllowWebSocketRemote(bool allow)
{
    if (m_allowWebSocketRemote == allow)
        return;
    m_allowWebSocketRemote = allow;
    emit allowWebSocketRemoteChanged();
}

void UserPrefs::setWebSocketPassword(const QString& password)
{
    if (!IsValidWebSocketPassword(password) || m_webSocketPassword == password)
        return;
    m_webSocketPassword = password;
    emit webSocketPasswordChanged();
}

void UserPrefs::setOutputAudioDevice(const AudioDeviceDescription& device)
{
    if (m_outputAudioDevice == device)
        return;
    m_outputAudioDevice = device;
    emit outputAudioDeviceChanged();
}

} // namespace Orvo
