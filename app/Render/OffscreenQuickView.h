// Copyright Orvo Studio authors.
#pragma once

// A Qt Quick window that is never shown and never gets a graphics back end
// of Qt's own: the parent of the canvases' QML root views. Qt Quick still
// synchronises its items into scene-graph nodes, but with the Skia scene
// graph's context and render context, and the offscreen render loop draws
// each captured item's root node itself. The view drives Qt Quick by hand
// (polish, synchronise, begin and end a frame) and tells an observer when
// the item tree becomes dirty.
//
// Guarantees: the observer hears onItemTreeDirtied() once per transition
// from clean to dirty; a change during a synchronisation leaves the view
// dirty without telling it. cleanupOnRenderThread() runs once (again only
// after another prepareRenderThread()); a view destroyed without it cleans
// up itself.
// Threading: created, resized and destroyed on the main thread; items live
// there. polishItems() runs on the main thread; syncSceneGraph() on the
// render thread while the main thread waits; beginRender(), endRender(),
// the render-context calls and cleanupOnRenderThread() on the render thread.
// Ownership: shared (the renderer holds it); owns the window, which owns
// its render control and contexts. The observer is borrowed.

#include <memory>

#include <QtCore/QSize>
#include <QtGui/QColor>

class QQuickItem;
class QQuickWindow;
class QSGRenderContext;
class QThread;
class SkiaGpuContext;

namespace Orvo {

class OffscreenQuickView
{
public:
    class Observer
    {
    public:
        virtual ~Observer() = default;
        // Any thread that dirtied an item (normally the main thread).
        virtual void onItemTreeDirtied() = 0;
    };

    static std::shared_ptr<OffscreenQuickView> Create();
    // Forces `item` and its subtree to be synchronised again.
    static void MarkAllChildrenDirty(QQuickItem* item);

    virtual ~OffscreenQuickView() = default;

    virtual void setObserver(Observer* observer) = 0;
    virtual void setRenderContext(std::shared_ptr<SkiaGpuContext> context) = 0;
    virtual void setCpuRenderContext() = 0;
    virtual void invalidateRenderContext() = 0;
    virtual void beginRender() = 0;
    virtual void endRender() = 0;
    virtual QSize size() const = 0;
    virtual void setSize(const QSize& size) = 0;
    virtual void setClearColor(const QColor& color) = 0;
    virtual void prepareRenderThread(QThread* thread) = 0;
    virtual void cleanupOnRenderThread() = 0;
    virtual bool isSceneGraphDirty() const = 0;
    virtual void polishItems() = 0;
    virtual void syncSceneGraph() = 0;
    virtual QQuickItem* getContentItem() const = 0;
    virtual QQuickWindow* getQuickWindow() const = 0;
    // The Skia render context the captured items' renderers are made from.
    virtual QSGRenderContext* renderContext() const = 0;
};

// For an item shown in an offscreen view, that view's GPU context (null in
// CPU mode); null for a null item, an item without window or in any other
// window.
SkiaGpuContext* GetRenderContext(QQuickItem* item);

} // namespace Orvo
