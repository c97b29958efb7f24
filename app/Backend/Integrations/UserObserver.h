// Copyright Orvo Studio authors.
#pragma once

// Keeps the user-data service in step with the signed-in product account:
// hands it every new access token and refreshes the user's data when one
// arrives.
//
// Guarantees: once attached, the service holds the user's current access
// token; a non-empty new token asks for all data again. Detaching (a null
// service, or the observer going) stops all of this.
//
// Hands over the token and requests refreshes. What arrives with
// OnUserDataUpdated (profile and entitlements) is not written back into the
// user yet: updates are only counted.
//
// Threading: main thread only.
// Ownership: owned by the session; does not own the user information.

#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <optional>

#include "base/functional/callback_helpers.h"
#include "base/memory/scoped_refptr.h"
#include "streamcore/user_data_service.h"

namespace Orvo {

class UserInfo;

class UserObserver : public QObject, public streamcore::UserDataService::Observer
{
    Q_OBJECT

public:
    explicit UserObserver(UserInfo* userInfo);
    ~UserObserver() override;

    void SetUserDataService(scoped_refptr<streamcore::UserDataService> service);
    const scoped_refptr<streamcore::UserDataService>& userDataService() const { return m_service; }
    int userDataUpdates() const { return m_userDataUpdates; }

    // streamcore::UserDataService::Observer:
    void OnUserDataUpdated(const std::optional<streamcore::genapi::User>& user) override;

private:
    void onAccessTokenChanged();

    QPointer<UserInfo> m_userInfo;
    scoped_refptr<streamcore::UserDataService> m_service;
    base::ScopedClosureRunner m_serviceObservation;
    int m_userDataUpdates = 0;
};

} // namespace Orvo
