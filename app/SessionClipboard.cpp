// Copyright Orvo Studio authors.
// The session's clipboard flags, which enable the Paste command.
//
// Only the clipboard document of layers and effects is recognised, not
// product links or web addresses. No scene has layers yet, so copy() puts
// nothing on the clipboard and paste() has nowhere to put what it holds;
// both log that.

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include "Model/Scene.h"
#include "Session.h"
#include "base/logging.h"

namespace Orvo {

namespace {

constexpr char kClipboardMimeType[] = "application/json";

// Whether the clipboard holds our document with the given action.
bool ClipboardHoldsDocument(QLatin1StringView action)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    const QMimeData* mime = clipboard->mimeData();
    if (!mime || !mime->hasFormat(QLatin1String(kClipboardMimeType)))
        return false;
    const QJsonDocument document =
        QJsonDocument::fromJson(mime->data(QLatin1String(kClipboardMimeType)));
    if (!document.isObject())
        return false;
    const QJsonObject object = document.object();
    return object.value(QLatin1String("app")) == QLatin1String("orvo")
        && object.value(QLatin1String("action")) == action
        && object.contains(QLatin1String("data"));
}

} // namespace

// static
bool Session::clipboardContainsSceneObjectCheck()
{
    return ClipboardHoldsDocument(QLatin1String("paste-selection"));
}

// static
bool Session::clipboardContainsEffectsCheck()
{
    return ClipboardHoldsDocument(QLatin1String("paste-effect-selection"));
}

void Session::setClipboardContainsSceneObjects(bool contains)
{
    if (m_clipboardContainsSceneObjects == contains)
        return;
    m_clipboardContainsSceneObjects = contains;
    emit clipboardContainsSceneObjectsChanged();
}

void Session::setClipboardContainsEffects(bool contains)
{
    if (m_clipboardContainsEffects == contains)
        return;
    m_clipboardContainsEffects = contains;
    emit clipboardContainsEffectsChanged();
}

void Session::copy(Scene* scene)
{
    if (!scene)
        return;
    VLOG(1) << "Session: the scene has no layer selection to copy";
}

void Session::paste(Scene* scene)
{
    if (!scene)
        return;
    VLOG(1) << "Session: pasting into scenes is unavailable";
}

void Session::onClipboardChanged()
{
    setClipboardContainsSceneObjects(clipboardContainsSceneObjectCheck());
    setClipboardContainsEffects(clipboardContainsEffectsCheck());
}

} // namespace Orvo
