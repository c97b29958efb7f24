// Copyright Orvo Studio authors.
#pragma once

// Paints the latest frame of a stinger browser inside the scene switcher.
// Stinger browsers produce no frames yet, so the view draws nothing.
//
// Threading: main thread only.

#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

#include "Backend/StingerBrowser.h"

namespace Orvo {

class StingerView : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Orvo::StingerBrowser* stingerBrowser READ stingerBrowser WRITE setStingerBrowser
            NOTIFY stingerBrowserChanged)

public:
    explicit StingerView(QQuickItem* parent = nullptr);
    ~StingerView() override;

    StingerBrowser* stingerBrowser() const { return m_stingerBrowser; }
    void setStingerBrowser(StingerBrowser* browser);

signals:
    void stingerBrowserChanged();

private:
    QPointer<StingerBrowser> m_stingerBrowser;
};

} // namespace Orvo
