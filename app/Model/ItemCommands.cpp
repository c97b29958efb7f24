// Copyright Orvo Studio authors.
// The editing operations of Item that the editor's commands and the
// inspector invoke on one selected layer, each one undoable step, and the
// helper with which layers make their QML views. The rest of Item is in
// Item.cpp.

#include <cmath>
#include <numbers>

#include <QtCore/QDebug>
#include <QtQml/QJSEngine>
#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickItem>

#include "Core/UndoSystem.h"
#include "Model/FlipCommand.h"
#include "Model/Item.h"
#include "Model/ProxyQQuickItem.h"
#include "Model/ScopedPropertyUpdateGroup.h"
#include "base/check.h"
#include "oqk/qt/geometry.h"

namespace Orvo {

namespace {

// Hands `command` to the session's undo system, or applies it and drops it
// when there is none.
void RunCommand(std::unique_ptr<UndoCommand> command)
{
    if (UndoSystem* undoSystem = UndoSystem::current()) {
        undoSystem->executeCommand(std::move(command));
        return;
    }
    command->execute();
}

} // namespace

// Editing operations ------------------------------------------------------

void Item::flipHorizontally()
{
    if (!hasImplicitSize() || scaleX() == 0)
        return;
    RunCommand(std::make_unique<FlipCommand>(id(), FlipCommand::Direction::kHorizontal));
}

void Item::flipVertically()
{
    if (!hasImplicitSize() || scaleY() == 0)
        return;
    RunCommand(std::make_unique<FlipCommand>(id(), FlipCommand::Direction::kVertical));
}

void Item::resetTransform()
{
    std::unique_ptr<UndoCommand> memento
        = CreateMementoUndoCommand(this, QStringLiteral("Reset transforms"));
    ScopedPropertyUpdateGroup group;
    setRotation(0);
    setRadii(CornerRadii::MakeEmpty());
    setScaleX(1);
    setScaleY(1);
    if (implicitWidth() > 0)
        setWidth(implicitWidth());
    if (implicitHeight() > 0)
        setHeight(implicitHeight());
    RunCommand(std::move(memento));
}

void Item::resetCrop()
{
    ScopedPropertyUpdateGroup group;
    std::unique_ptr<UndoCommand> memento
        = CreateMementoUndoCommand(this, QStringLiteral("Reset crop"));
    const double oldX = x();
    const double oldY = y();
    const double w = width();
    const double h = height();
    const double iw = implicitWidth();
    const double ih = implicitHeight();
    const double newWidth = iw > 0 ? iw * std::abs(scaleX()) : w;
    const double newHeight = ih > 0 ? ih * std::abs(scaleY()) : h;
    const double x0 = oldX + m_offsetX - (newWidth - w) / 2;
    const double y0 = oldY + m_offsetY - (newHeight - h) / 2;

    // The box turns about its own centre, which moves with the new size:
    // shift it so the content stays where it was on the canvas.
    const QPointF oldCentre(oldX + w / 2, oldY + h / 2);
    const QPointF newCentre(x0 + newWidth / 2, y0 + newHeight / 2);
    const QPointF turned = oqk::rotateVec2AntiClockwiseAroundPoint(
        newCentre, oldCentre, -rotation() * std::numbers::pi / 180 + 2 * std::numbers::pi);
    const double dx = static_cast<float>(turned.x() - newCentre.x());
    const double dy = static_cast<float>(turned.y() - newCentre.y());

    setX(x0 + dx);
    setY(y0 + dy);
    setWidth(newWidth);
    setHeight(newHeight);
    setOffsetX(0);
    setOffsetY(0);
    RunCommand(std::move(memento));
}

// Views -------------------------------------------------------------------

QQuickItem* Item::createViewContainer(QQuickItem*, int, int, bool) { return nullptr; }

QQuickItem* Item::createViewportView(QQuickItem*, const QVariantMap&) { return nullptr; }

QQuickItem* Item::createEditorView(QQuickItem*) { return nullptr; }

QQuickItem* Item::proxyQQuickItem() const { return m_proxyItem.get(); }

// static
QQuickItem* Item::createViewInternal(
    QQuickItem* parent, const QVariantMap& initialProperties, QQmlComponent& component)
{
    CHECK(parent);
    // Qt 6.4 crashes creating from a component in error: report it as a
    // failed creation instead.
    QObject* created
        = component.isError() ? nullptr : component.createWithInitialProperties(initialProperties);
    if (!created) {
        qWarning() << "Failed to create Orvo::Item view:";
        if (component.isError())
            qWarning() << component.errorString();
        return nullptr;
    }
    auto* view = qobject_cast<QQuickItem*>(created);
    if (!view) {
        created->deleteLater();
        qWarning() << "Failed to create Orvo::Item view as a non QQuickItem type was produced. "
                      "All views"
                   << "must inherit from QQuickItem as they are visual objects.";
        return nullptr;
    }
    view->setParent(parent);
    view->setParentItem(parent);
    QJSEngine::setObjectOwnership(view, QJSEngine::CppOwnership);
    return view;
}

} // namespace Orvo
