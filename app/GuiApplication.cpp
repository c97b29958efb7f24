// Copyright Orvo Studio authors.
#include "GuiApplication.h"

#include <QtCore/private/qcoreapplication_p.h>
#include <QtGui/QFileOpenEvent>

#include "GuiApplicationPrivate.h"
#include "base/logging.h"
#include "base/strings/redact_for_logging.h"

namespace Orvo {

GuiApplication::GuiApplication(int& argc, char** argv)
    : QGuiApplication(*new GuiApplicationPrivate(argc, argv))
{
    // QGuiApplication's constructor for subclasses leaves the initialisation
    // to them; during it Qt asks the private part for the event dispatcher.
    static_cast<GuiApplicationPrivate*>(QObjectPrivate::get(this))->init();
    QCoreApplicationPrivate::eventDispatcher->startingUp();
}

GuiApplication::GuiApplication()
    : GuiApplication(GuiApplicationPrivate::NullArgc, GuiApplicationPrivate::kNullArgv)
{
}

GuiApplication::~GuiApplication() = default;

// static
int GuiApplication::exec() { return QGuiApplication::exec(); }

bool GuiApplication::event(QEvent* event)
{
    if (event->type() == QEvent::FileOpen) {
        const QUrl url = static_cast<QFileOpenEvent*>(event)->url();
        if (IsSupportedCustomScheme(url)) {
            // Without query and user parts: links may carry sign-in tokens.
            VLOG(1) << "Opening link " << base::RedactUrlForLogging(url.toString().toStdString());
            emit orvoUrlOpenRequested(url);
        }
    }
    return QGuiApplication::event(event);
}

bool IsSupportedCustomScheme(const QUrl& url)
{
    const QString scheme = url.scheme();
    return scheme.compare(QLatin1String("orvo"), Qt::CaseInsensitive) == 0
        || scheme.compare(QLatin1String("qelm"), Qt::CaseInsensitive) == 0;
}

} // namespace Orvo
