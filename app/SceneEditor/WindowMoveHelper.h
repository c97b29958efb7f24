// Copyright Orvo Studio authors.
#pragma once

// An invisible item that makes a region of a frameless window its title
// bar: a left-button drag hands the window to the window manager's own
// interactive move, and a left double click maximises the window. Items
// declared after it (the bar's buttons) lie above it and keep their clicks.
// Without a window manager (bare X server) the move request does nothing.
//
// Threading: GUI thread only.

#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

class WindowMoveHelper : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool enableDoubleClickToMaximize READ enableDoubleClickToMaximize WRITE
            setEnableDoubleClickToMaximize NOTIFY enableDoubleClickToMaximizeChanged)

public:
    explicit WindowMoveHelper(QQuickItem* parent = nullptr);
    ~WindowMoveHelper() override;

    bool enableDoubleClickToMaximize() const { return m_enableDoubleClickToMaximize; }
    void setEnableDoubleClickToMaximize(bool enable);

signals:
    void enableDoubleClickToMaximizeChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool m_enableDoubleClickToMaximize = true;
};
