// Copyright Orvo Studio authors.
#include "CursorOverride.h"

#include <cmath>

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QIcon>
#include <QtGui/QPixmapCache>
#include <QtGui/QTransform>
#include <QtQuick/QQuickItem>

#include "base/check.h"

CursorOverride::CursorOverride(QObject* parent)
    : QObject(parent)
    , m_hiddenNotifier(m_hidden, [this] { showSystemCursor(!m_hidden.value()); })
{
}

CursorOverride::~CursorOverride()
{
    // A hidden cursor must not outlive the object that hid it.
    if (m_systemCursorHidden)
        showSystemCursor(true);
}

void CursorOverride::setHidden(bool hidden)
{
    m_hidden.setValue(hidden);
    showSystemCursor(!hidden);
}

void CursorOverride::showSystemCursor(bool show)
{
    // The system cursor is hidden by a blank application override cursor,
    // which wins over every window's and item's cursor. Hiding twice and
    // showing once shows it again: the property, not a count of calls,
    // decides what the user sees.
    if (!show && !m_systemCursorHidden) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
        m_systemCursorHidden = true;
    } else if (show && m_systemCursorHidden) {
        QGuiApplication::restoreOverrideCursor();
        m_systemCursorHidden = false;
    }
}

void CursorOverride::overrideCursor(Qt::CursorShape cursorShape)
{
    QGuiApplication::setOverrideCursor(QCursor(cursorShape));
}

void CursorOverride::restoreOverrideCursor() { QGuiApplication::restoreOverrideCursor(); }

void CursorOverride::setItemCursor(
    QQuickItem* item, const QUrl& icon, qreal rotation, QPointF hotPoint, int roundToNearest)
{
    CHECK(QThread::currentThread() == QCoreApplication::instance()->thread())
        << "Should only be called on Qt main thread.";
    if (!item)
        return;
    const QPixmap pixmap = CursorPixmap(icon, rotation, roundToNearest);
    item->setCursor(QCursor(pixmap, int(hotPoint.x()), int(hotPoint.y())));
}

void CursorOverride::unsetItemCursor(QQuickItem* item)
{
    if (item)
        item->unsetCursor();
}

void CursorOverride::setCursorPosition(QPointF position) { QCursor::setPos(position.toPoint()); }

// static
qreal CursorOverride::SnappedAngle(qreal rotation, int roundToNearest)
{
    qreal angle = std::fmod(rotation, 360.0);
    if (angle < 0)
        angle += 360;
    if (roundToNearest > 0) {
        angle += roundToNearest / 2.0;
        angle -= std::fmod(angle, qreal(roundToNearest));
    }
    return angle;
}

// static
QString CursorOverride::IconPath(const QUrl& icon)
{
    // QML hands resolved URLs ("qrc:/..."), older code "qrc:///...": both
    // name a resource, which Qt opens as ":/...".
    if (icon.scheme() == QLatin1String("qrc"))
        return QLatin1Char(':') + icon.path();
    if (icon.isLocalFile())
        return icon.toLocalFile();
    return icon.toString();
}

// static
QString CursorOverride::CacheKey(qreal angle, int roundToNearest, const QString& iconPath)
{
    return QString::number(angle, 'f', roundToNearest <= 0 ? 4 : 0) + QLatin1Char('|') + iconPath;
}

// static
QPixmap CursorOverride::CursorPixmap(const QUrl& icon, qreal rotation, int roundToNearest)
{
    const qreal angle = SnappedAngle(rotation, roundToNearest);
    const QString path = IconPath(icon);
    const QString key = CacheKey(angle, roundToNearest, path);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    if (angle == 0) {
        pixmap = QIcon(path).pixmap(QSize(kCursorSize, kCursorSize), QIcon::Normal, QIcon::Off);
    } else {
        QTransform transform;
        transform.rotate(angle, Qt::ZAxis);
        pixmap
            = CursorPixmap(icon, 0, roundToNearest).transformed(transform, Qt::FastTransformation);
    }
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}
