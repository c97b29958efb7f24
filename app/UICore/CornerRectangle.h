// Copyright Orvo Studio authors.
#pragma once

#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickPaintedItem>
// QQuickGradient and QQuickPen: the Gradient and border types of Rectangle.
#include <QtQuick/private/qquickrectangle_p.h>

namespace Orvo {

// A rectangle whose four corners each take their own radius, with the names
// of Qt Quick's Rectangle: `radius` (the default of every corner), the four
// `...Radius` properties (negative: follow `radius`), `color`, `gradient` (a
// Gradient, vertical or horizontal) and `border` (width and colour). Drawn
// anti-aliased with QPainter; a radius larger than half the shorter side is
// reduced to it.
// Threading: GUI thread, as any item; painting runs where the scene graph
// asks for it.
class CornerRectangle : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QQuickGradient* gradient READ gradient WRITE setGradient NOTIFY gradientChanged)
    Q_PROPERTY(QQuickPen* border READ border CONSTANT)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(qreal topLeftRadius READ topLeftRadius WRITE setTopLeftRadius NOTIFY cornersChanged)
    Q_PROPERTY(
        qreal topRightRadius READ topRightRadius WRITE setTopRightRadius NOTIFY cornersChanged)
    Q_PROPERTY(qreal bottomLeftRadius READ bottomLeftRadius WRITE setBottomLeftRadius NOTIFY
            cornersChanged)
    Q_PROPERTY(qreal bottomRightRadius READ bottomRightRadius WRITE setBottomRightRadius NOTIFY
            cornersChanged)

public:
    explicit CornerRectangle(QQuickItem* parent = nullptr);
    ~CornerRectangle() override;

    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    QQuickGradient* gradient() const { return m_gradient; }
    void setGradient(QQuickGradient* gradient);
    QQuickPen* border();
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    qreal topLeftRadius() const { return corner(Corner::kTopLeft); }
    void setTopLeftRadius(qreal radius) { setCorner(Corner::kTopLeft, radius); }
    qreal topRightRadius() const { return corner(Corner::kTopRight); }
    void setTopRightRadius(qreal radius) { setCorner(Corner::kTopRight, radius); }
    qreal bottomLeftRadius() const { return corner(Corner::kBottomLeft); }
    void setBottomLeftRadius(qreal radius) { setCorner(Corner::kBottomLeft, radius); }
    qreal bottomRightRadius() const { return corner(Corner::kBottomRight); }
    void setBottomRightRadius(qreal radius) { setCorner(Corner::kBottomRight, radius); }

    void paint(QPainter* painter) override;

signals:
    void colorChanged();
    void gradientChanged();
    void radiusChanged();
    void cornersChanged();

private:
    enum class Corner { kTopLeft, kTopRight, kBottomLeft, kBottomRight };

    qreal corner(Corner corner) const;
    void setCorner(Corner corner, qreal radius);

    QColor m_color { Qt::white };
    QPointer<QQuickGradient> m_gradient;
    QQuickPen* m_border = nullptr; // Owned through the QObject tree; made on first use.
    qreal m_radius = 0;
    // Negative: the corner follows `radius`.
    qreal m_corners[4] = { -1, -1, -1, -1 };
};

} // namespace Orvo
