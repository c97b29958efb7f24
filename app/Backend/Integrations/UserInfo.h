// Copyright Orvo Studio authors.
#pragma once

// The signed-in product account: its tokens, e-mail address and token
// expiry, and whether the user is authenticated.
//
// Guarantees: the user counts as authenticated exactly while an access token
// is held, so clearing the token (a failed refresh, a sign-out) signs the
// user out. Each setter signals only a change; isAuthenticatedChanged comes
// after accessTokenChanged and only when the authenticated state flips.
//
// The values live in memory only and nobody is signed in at start; the
// setters are what the sign-in strategies and the token storage call.
// Nothing signs in, stores the tokens or signs out yet.
//
// Threading: main thread only.
// Ownership: a QObject child of the user preferences.

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QString>

namespace Orvo {

class UserInfo : public QObject
{
    Q_OBJECT
    // The root window's login overlay follows it.
    Q_PROPERTY(bool isAuthenticated READ isAuthenticated NOTIFY isAuthenticatedChanged)

public:
    explicit UserInfo(QObject* parent);
    ~UserInfo() override;

    QString refreshToken() const { return m_refreshToken; }
    QString accessToken() const { return m_accessToken; }
    QString email() const { return m_email; }
    // Invalid while the expiry is unknown.
    QDateTime expirationTime() const { return m_expirationTime; }
    bool isAuthenticated() const { return !m_accessToken.isEmpty(); }

    void setAccessToken(const QString& token);
    void setRefreshToken(const QString& token);
    void setEmail(const QString& email);
    void setExpirationTime(const QDateTime& expirationTime);

signals:
    void accessTokenChanged();
    void expirationTimeChanged();
    void isAuthenticatedChanged();

private:
    QString m_refreshToken;
    QString m_accessToken;
    QString m_email;
    QDateTime m_expirationTime;
};

} // namespace Orvo
