// Copyright Orvo Studio authors.
#pragma once

// The private part of Orvo::GuiApplication: it gives Qt the main thread's
// task-runner event dispatcher when Qt asks for one, and draws icons the same
// in every mode.
//
// Threading: main thread. Ownership: owned by the GuiApplication.

#include <QtGui/private/qguiapplication_p.h>

namespace Orvo {

class GuiApplicationPrivate : public QGuiApplicationPrivate
{
public:
    GuiApplicationPrivate(int& argc, char** argv);
    ~GuiApplicationPrivate() override;

    void createEventDispatcher() override;
    // No greyed disabled or tinted selected variants: the pixmap as it is.
    QPixmap applyQIconStyleHelper(QIcon::Mode mode, const QPixmap& pixmap) const override;

    // The arguments of an application made without any.
    static int NullArgc;
    static char* kNullArgv[];
};

} // namespace Orvo
