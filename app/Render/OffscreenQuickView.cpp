// Copyright Orvo Studio authors.
#include "Render/OffscreenQuickView.h"

#include <atomic>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QThread>
#include <QtGui/private/qguiapplication_p.h>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickRenderControl>
#include <QtQuick/QQuickWindow>
#include <QtQuick/private/qquickanimatorcontroller_p.h>
#include <QtQuick/private/qquickitem_p.h>
#include <QtQuick/private/qquickrendercontrol_p.h>
#include <QtQuick/private/qquickwindow_p.h>

#include "Render/OffscreenRenderContext.h"
#include "SkiaSG/context.h"
#include "base/check.h"
#include "base/check_op.h"
#include "base/synchronization/lock.h"

namespace Orvo {
namespace {

// Views by window, so GetRenderContext() can tell our windows from others.
class ViewRegistry
{
public:
    static ViewRegistry& Get()
    {
        static ViewRegistry* registry = new ViewRegistry;
        return *registry;
    }
    void add(QQuickWindow* window, OffscreenRenderContext* context)
    {
        base::AutoLock hold(m_lock);
        m_contexts[window] = context;
    }
    void remove(QQuickWindow* window)
    {
        base::AutoLock hold(m_lock);
        m_contexts.erase(window);
    }
    OffscreenRenderContext* find(QQuickWindow* window)
    {
        base::AutoLock hold(m_lock);
        auto it = m_contexts.find(window);
        return it == m_contexts.end() ? nullptr : it->second;
    }

private:
    base::Lock m_lock;
    std::map<QQuickWindow*, OffscreenRenderContext*> m_contexts;
};

class OffscreenQuickViewImpl final : public OffscreenQuickView
{
public:
    OffscreenQuickViewImpl()
        : m_sgContext(new SkiaSG::Context(SkiaSG::RendererCore::Immediate, nullptr))
        , m_renderControl(new QQuickRenderControl)
    {
        // Qt 6.4 gives the render control a render context of the process's
        // default back end; ours replaces it before the window takes it.
        QQuickRenderControlPrivate* controlPrivate
            = QQuickRenderControlPrivate::get(m_renderControl);
        delete controlPrivate->rc;
        m_renderContext = new OffscreenRenderContext(m_sgContext);
        controlPrivate->rc = m_renderContext;

        m_window = new QQuickWindow(m_renderControl);
        m_window->setColor(Qt::transparent);
        QGuiApplicationPrivate::window_list.removeOne(m_window);
        m_windowPrivate = QQuickWindowPrivate::get(m_window);
        CHECK_EQ(m_windowPrivate->context, m_renderContext);
        ViewRegistry::Get().add(m_window, m_renderContext);

        // The render control's sceneChanged is Qt's per-item dirty
        // notification (QQuickWindow::maybeUpdate), from whatever thread
        // dirtied the item; renderRequested covers explicit updates.
        QObject::connect(
            m_renderControl, &QQuickRenderControl::sceneChanged, m_renderControl,
            [this] { onItemDirtied(); }, Qt::DirectConnection);
        QObject::connect(
            m_renderControl, &QQuickRenderControl::renderRequested, m_renderControl,
            [this] { onItemDirtied(); }, Qt::DirectConnection);
    }

    ~OffscreenQuickViewImpl() override
    {
        if (!m_cleanedUp)
            cleanup();
        ViewRegistry::Get().remove(m_window);
        CHECK(!QQuickRenderControlPrivate::get(m_renderControl)->window)
            << "Didn't cleanup properly on render thread!";
        delete m_window;
        // Deletes our render context with its private part.
        delete m_renderControl;
        delete m_sgContext;
    }

    void setObserver(Observer* observer) override
    {
        base::AutoLock hold(m_dirtyLock);
        m_observer = observer;
    }

    void setRenderContext(std::shared_ptr<SkiaGpuContext> context) override
    {
        if (m_renderContext->gpuContext())
            m_renderContext->invalidate();
        m_renderContext->setGpuContext(std::move(context));
        if (m_renderContext->gpuContext())
            m_renderContext->initialize(nullptr);
    }

    void setCpuRenderContext() override
    {
        if (m_renderContext->gpuContext()) {
            m_renderContext->invalidate();
            m_renderContext->setGpuContext(nullptr);
        }
        m_renderContext->initialize(nullptr);
    }

    void invalidateRenderContext() override
    {
        m_renderContext->setGpuContext(nullptr);
        m_renderContext->invalidate();
    }

    void beginRender() override
    {
        m_inRender = true;
        emit m_window->beforeFrameBegin();
        // Qt 6.4 does not export the animator controller's frame hooks:
        // Animators run as ordinary animations on the main thread here.
        emit m_window->beforeRendering();
        m_windowPrivate->runAndClearJobs(&m_windowPrivate->beforeRenderingJobs);
    }

    void endRender() override
    {
        m_inRender = false;
        emit m_window->afterRendering();
        m_windowPrivate->runAndClearJobs(&m_windowPrivate->afterRenderingJobs);
        emit m_window->afterFrameEnd();
    }

    QSize size() const override { return m_window->size(); }
    void setSize(const QSize& size) override { m_window->resize(size); }
    void setClearColor(const QColor& color) override { m_window->setColor(color); }

    void prepareRenderThread(QThread* thread) override
    {
        m_cleanedUp = false;
        m_renderContext->moveToThread(thread);
        if (m_windowPrivate->animationController)
            m_windowPrivate->animationController->moveToThread(thread);
        m_renderThreadPrepared.exchange(true);
    }

    void cleanupOnRenderThread() override
    {
        if (m_cleanedUp)
            return;
        cleanup();
    }

    bool isSceneGraphDirty() const override
    {
        base::AutoLock hold(m_dirtyLock);
        return m_sceneGraphDirty;
    }

    void polishItems() override
    {
        m_windowPrivate->polishItems();
        emit m_window->afterAnimating();
    }

    void syncSceneGraph() override
    {
        bool wasSyncing;
        {
            base::AutoLock hold(m_dirtyLock);
            wasSyncing = m_syncing;
            m_syncing = true;
        }
        emit m_window->beforeSynchronizing();
        m_windowPrivate->runAndClearJobs(&m_windowPrivate->beforeSynchronizingJobs);
        CHECK(!m_windowPrivate->renderer) << "!wd_.renderer";
        m_windowPrivate->updateDirtyNodes();
        emit m_window->afterSynchronizing();
        m_windowPrivate->runAndClearJobs(&m_windowPrivate->afterSynchronizingJobs);
        m_renderContext->endSync();

        base::AutoLock hold(m_dirtyLock);
        m_syncing = wasSyncing;
        if (!m_dirtiedDuringSync)
            m_sceneGraphDirty = false;
        m_dirtiedDuringSync = false;
    }

    QQuickItem* getContentItem() const override { return m_window->contentItem(); }
    QQuickWindow* getQuickWindow() const override { return m_window; }
    QSGRenderContext* renderContext() const override { return m_renderContext; }

private:
    void onItemDirtied()
    {
        Observer* observer = nullptr;
        {
            base::AutoLock hold(m_dirtyLock);
            if (m_syncing) {
                m_dirtiedDuringSync = true;
                return;
            }
            const bool wasDirty = m_sceneGraphDirty;
            m_sceneGraphDirty = true;
            if (!wasDirty)
                observer = m_observer;
        }
        // Told outside the lock: the observer posts, it never calls back.
        if (observer)
            observer->onItemTreeDirtied();
    }

    void cleanup()
    {
        m_cleanedUp = true;
        m_renderThreadPrepared.exchange(false);
        bool wasSyncing;
        {
            base::AutoLock hold(m_dirtyLock);
            wasSyncing = m_syncing;
            m_syncing = true;
        }
        m_windowPrivate->cleanupNodesOnShutdown();
        m_renderContext->invalidate();
        m_windowPrivate->animationController.reset();
        QQuickRenderControlPrivate::get(m_renderControl)->window = nullptr;
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        base::AutoLock hold(m_dirtyLock);
        m_syncing = wasSyncing;
    }

    bool m_cleanedUp = false;
    bool m_inRender = false;
    std::atomic<bool> m_renderThreadPrepared { false };
    SkiaSG::Context* const m_sgContext;
    QQuickRenderControl* const m_renderControl;
    OffscreenRenderContext* m_renderContext = nullptr;
    QQuickWindow* m_window = nullptr;
    QQuickWindowPrivate* m_windowPrivate = nullptr;

    // Items become dirty on the main thread, or on the render thread while
    // it synchronises.
    mutable base::Lock m_dirtyLock;
    bool m_syncing = false;
    bool m_dirtiedDuringSync = false;
    bool m_sceneGraphDirty = false;
    Observer* m_observer = nullptr;
};

} // namespace

// static
std::shared_ptr<OffscreenQuickView> OffscreenQuickView::Create()
{
    return std::make_shared<OffscreenQuickViewImpl>();
}

// static
void OffscreenQuickView::MarkAllChildrenDirty(QQuickItem* item)
{
    if (!item)
        return;
    if (item->flags() & QQuickItem::ItemHasContents)
        item->update();
    QQuickItemPrivate::get(item)->dirty(QQuickItemPrivate::ChildrenUpdateMask);
    const QList<QQuickItem*> children = item->childItems();
    for (QQuickItem* child : children)
        MarkAllChildrenDirty(child);
}

SkiaGpuContext* GetRenderContext(QQuickItem* item)
{
    if (!item || !item->window())
        return nullptr;
    OffscreenRenderContext* context = ViewRegistry::Get().find(item->window());
    return context ? context->gpuContext() : nullptr;
}

} // namespace Orvo
