// Copyright Orvo Studio authors.
#pragma once

// The user preferences: the canvas, output, event-server and screenshot
// settings and the signed-in account.
//
// Least form: the landscape canvas size (1920 by 1080) and frame rate (60),
// whether the encoder view is shown ("userInterface.isEncoderViewVisible")
// and whether the WebSocket remote may listen beyond this machine, with
// their change signals, the first-run flag and the account's user
// information, all in memory; the preference store, its file and the other
// settings join with the app services.
//
// Guarantees: each setter emits its change signal only when the value
// changes.
//
// Threading: main thread only.
// Ownership: made by Create() without a parent; the session holds it. Owns
// its user information (a QObject child).

#include <QtCore/QObject>
#include <QtCore/QSize>

#include "oqk/qt/scoped_qptr.h"

Q_MOC_INCLUDE("Backend/Integrations/UserInfo.h")

namespace Orvo {

class IntegrationRegistry;
class UserInfo;

class UserPrefs : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Orvo::UserInfo* user READ userInfo CONSTANT)
    Q_PROPERTY(int horizontalSceneWidth READ horizontalSceneWidth NOTIFY horizontalSceneSizeChanged)
    Q_PROPERTY(int horizontalSceneHeight READ horizontalSceneHeight NOTIFY horizontalSceneSizeChanged)
    Q_PROPERTY(double horizontalSceneFrameRate READ horizontalSceneFrameRate WRITE
                   setHorizontalSceneFrameRate NOTIFY horizontalSceneFrameRateChanged)
    Q_PROPERTY(bool isEncoderViewVisible READ isEncoderViewVisible WRITE setIsEncoderViewVisible
                   NOTIFY isEncoderViewVisibleChanged)
    Q_PROPERTY(bool isFirstRun READ isFirstRun CONSTANT)
    Q_PROPERTY(bool allowWebSocketRemote READ allowWebSocketRemote WRITE setAllowWebSocketRemote
                   NOTIFY allowWebSocketRemoteChanged)

public:
    static oqk::scoped_qptr<UserPrefs> Create(IntegrationRegistry* registry);

    explicit UserPrefs(IntegrationRegistry* registry);
    ~UserPrefs() override;

    UserInfo* userInfo() const { return m_userInfo; }
    bool isFirstRun() const { return m_isFirstRun; }

    int horizontalSceneWidth() const { return m_horizontalSceneSize.width(); }
    int horizontalSceneHeight() const { return m_horizontalSceneSize.height(); }
    QSize horizontalSceneSize() const { return m_horizontalSceneSize; }
    void setHorizontalSceneSize(const QSize& size);
    double horizontalSceneFrameRate() const { return m_horizontalSceneFrameRate; }
    void setHorizontalSceneFrameRate(double rate);
    bool isEncoderViewVisible() const { return m_isEncoderViewVisible; }
    void setIsEncoderViewVisible(bool visible);
    bool allowWebSocketRemote() const { return m_allowWebSocketRemote; }
    void setAllowWebSocketRemote(bool allow);

signals:
    void horizontalSceneSizeChanged();
    void horizontalSceneFrameRateChanged();
    void isEncoderViewVisibleChanged();
    void allowWebSocketRemoteChanged();

private:
    IntegrationRegistry* const m_registry;
    UserInfo* const m_userInfo;
    bool m_isFirstRun = true;
    QSize m_horizontalSceneSize { 1920, 1080 };
    double m_horizontalSceneFrameRate = 60.0;
    bool m_isEncoderViewVisible = false;
    bool m_allowWebSocketRemote = false;
};

} // namespace Orvo
