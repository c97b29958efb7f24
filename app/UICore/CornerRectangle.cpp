// Copyright Orvo Studio authors.
#include "CornerRectangle.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>

namespace Orvo {

namespace {

// The outline of `rect` with the radii clamped to half its shorter side.
QPainterPath RoundedPath(
    const QRectF& rect, qreal topLeft, qreal topRight, qreal bottomLeft, qreal bottomRight)
{
    const qreal limit = std::min(rect.width(), rect.height()) / 2;
    const auto clamp = [limit](qreal radius) { return std::clamp(radius, qreal(0), limit); };
    topLeft = clamp(topLeft);
    topRight = clamp(topRight);
    bottomLeft = clamp(bottomLeft);
    bottomRight = clamp(bottomRight);

    QPainterPath path;
    path.moveTo(rect.left() + topLeft, rect.top());
    path.lineTo(rect.right() - topRight, rect.top());
    path.arcTo(rect.right() - 2 * topRight, rect.top(), 2 * topRight, 2 * topRight, 90, -90);
    path.lineTo(rect.right(), rect.bottom() - bottomRight);
    path.arcTo(rect.right() - 2 * bottomRight, rect.bottom() - 2 * bottomRight, 2 * bottomRight,
        2 * bottomRight, 0, -90);
    path.lineTo(rect.left() + bottomLeft, rect.bottom());
    path.arcTo(
        rect.left(), rect.bottom() - 2 * bottomLeft, 2 * bottomLeft, 2 * bottomLeft, 270, -90);
    path.lineTo(rect.left(), rect.top() + topLeft);
    path.arcTo(rect.left(), rect.top(), 2 * topLeft, 2 * topLeft, 180, -90);
    path.closeSubpath();
    return path;
}

} // namespace

CornerRectangle::CornerRectangle(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &CornerRectangle::colorChanged, this, [this] { update(); });
    connect(this, &CornerRectangle::gradientChanged, this, [this] { update(); });
    connect(this, &CornerRectangle::radiusChanged, this, [this] { update(); });
    connect(this, &CornerRectangle::cornersChanged, this, [this] { update(); });
}

CornerRectangle::~CornerRectangle() = default;

void CornerRectangle::setColor(const QColor& color)
{
    if (m_color == color)
        return;
    m_color = color;
    emit colorChanged();
}

void CornerRectangle::setGradient(QQuickGradient* gradient)
{
    if (m_gradient == gradient)
        return;
    if (m_gradient)
        disconnect(m_gradient, nullptr, this, nullptr);
    m_gradient = gradient;
    if (m_gradient)
        connect(m_gradient, &QQuickGradient::updated, this, [this] { update(); });
    emit gradientChanged();
}

QQuickPen* CornerRectangle::border()
{
    if (!m_border) {
        m_border = new QQuickPen(this);
        connect(m_border, &QQuickPen::widthChanged, this, [this] { update(); });
        connect(m_border, &QQuickPen::colorChanged, this, [this] { update(); });
    }
    return m_border;
}

void CornerRectangle::setRadius(qreal radius)
{
    if (m_radius == radius)
        return;
    m_radius = radius;
    emit radiusChanged();
    emit cornersChanged();
}

qreal CornerRectangle::corner(Corner corner) const
{
    const qreal value = m_corners[static_cast<int>(corner)];
    return value < 0 ? m_radius : value;
}

void CornerRectangle::setCorner(Corner corner, qreal radius)
{
    qreal& value = m_corners[static_cast<int>(corner)];
    if (value == radius)
        return;
    value = radius;
    emit cornersChanged();
}

void CornerRectangle::paint(QPainter* painter)
{
    const qreal borderWidth = m_border && m_border->isValid() ? m_border->width() : 0;
    // The border is drawn inside the item, as Rectangle draws it.
    const QRectF outer(0, 0, width(), height());
    const QRectF rect
        = outer.adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2, -borderWidth / 2);
    const qreal inset = borderWidth / 2;
    const QPainterPath path = RoundedPath(rect, std::max(qreal(0), topLeftRadius() - inset),
        std::max(qreal(0), topRightRadius() - inset),
        std::max(qreal(0), bottomLeftRadius() - inset),
        std::max(qreal(0), bottomRightRadius() - inset));

    painter->setRenderHint(QPainter::Antialiasing, antialiasing());
    if (m_gradient) {
        const bool horizontal = m_gradient->orientation() == QQuickGradient::Horizontal;
        QLinearGradient fill(0, 0, horizontal ? width() : 0, horizontal ? 0 : height());
        fill.setStops(m_gradient->gradientStops());
        painter->setBrush(fill);
    } else {
        painter->setBrush(m_color);
    }
    painter->setPen(borderWidth > 0 ? QPen(m_border->color(), borderWidth) : QPen(Qt::NoPen));
    painter->drawPath(path);
}

} // namespace Orvo
